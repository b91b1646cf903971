// Every door call on a tournament reads a megabyte of text into records and
// writes a megabyte back, then frees nearly all of it. glibc's malloc, left
// to itself, hands large blocks and the freed top of its heap back to the
// system after such a call, and the next call then faults in every page
// again: on the reference tournament that cost more than the reading and
// writing themselves. Keeping freed memory for reuse (up to the limits
// below) avoids that. Other allocators (WebAssembly's) keep it anyway.
#include "api/door_memory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace courtlark {

namespace {

// Blocks up to this size come from the heap rather than from their own
// mapping; it is the largest glibc's own adjustment would ever choose.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
// The freed top of the heap is kept until it grows past this.
constexpr int kKeptFreeHeapTop = 64 * 1024 * 1024;

}  // namespace

void keepFreedMemoryForTheNextCall() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeHeapTop);
#endif
}

}  // namespace courtlark
