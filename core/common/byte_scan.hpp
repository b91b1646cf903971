// Finding, eight bytes at a time, where a run of text stops being plain
// inside a JSON string: a control character, a quote, a backslash or a byte
// of a multi-byte UTF-8 sequence. Names and ids are nearly always plain, and
// this test is most of the time spent reading and writing them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace courtlark {

namespace byte_scan {

inline constexpr uint64_t kOnes = 0x0101010101010101ull;
inline constexpr uint64_t kHighs = 0x8080808080808080ull;

// A high bit in every byte of `word` that is below n (n at most 128).
inline uint64_t bytesBelow(uint64_t word, uint64_t n) { return (word - kOnes * n) & ~word & kHighs; }
inline uint64_t bytesEqual(uint64_t word, uint64_t c) { return bytesBelow(word ^ (kOnes * c), 1); }

// A high bit in every byte that is not plain; bytes at or above 0x80 count.
inline uint64_t notPlain(uint64_t word) {
  return (word & kHighs) | bytesBelow(word, 0x20) | bytesEqual(word, '"') |
         bytesEqual(word, '\\');
}

}  // namespace byte_scan

// The length of the longest prefix of `text` with only plain bytes.
inline size_t plainJsonStringPrefix(std::string_view text, size_t from = 0) {
  size_t i = from;
  while (i + 8 <= text.size()) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (byte_scan::notPlain(word) != 0) break;
    i += 8;
  }
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80) break;
    ++i;
  }
  return i;
}

}  // namespace courtlark
