/*
 * Supplies the core's number sources in [0, 1): a xoshiro generator seeded once from the system's
 * entropy, or a fixed list replayed in a loop. Each source is a std::function whose state sits
 * behind a shared_ptr, so copies of one source draw from and advance the same sequence.
 */
#include "common/random_source.hpp"

#include <unistd.h>

#include <chrono>
#include <memory>

namespace courtlark {

namespace {

// xoshiro256** — small, fast and the same everywhere.
class Xoshiro256 {
 public:
  explicit Xoshiro256(uint64_t seed) {
    // Each state word is the seed, moved on by a fixed increment, then passed through two
    // xor-shift-and-multiply steps.
    for (auto& word : state_) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }

  double next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    // The top 53 bits times 2^-53 give a multiple of 2^-53 from 0 up to just below 1, never 1
    // itself.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
  }

 private:
  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t state_[4];
};

}  // namespace

bool fillSecureRandom(uint8_t* buffer, size_t size) {
  constexpr size_t kMaxChunk = 256;  // getentropy's limit per call
  while (size > 0) {
    const size_t chunk = size < kMaxChunk ? size : kMaxChunk;
    // A 600-byte request is read as 256, 256 and then 88 bytes; a failing call returns false with
    // the buffer only partly filled.
    if (getentropy(buffer, chunk) != 0) return false;
    buffer += chunk;
    size -= chunk;
  }
  return true;
}

RandomSource defaultRandomSource() {
  uint64_t seed = 0;
  if (!fillSecureRandom(reinterpret_cast<uint8_t*>(&seed), sizeof seed)) {
    // Without system entropy the steady clock's tick count is the seed, so draws still vary from
    // run to run.
    seed = static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
  }
  auto generator = std::make_shared<Xoshiro256>(seed);
  return [generator] { return generator->next(); };
}

RandomSource sequenceRandomSource(std::vector<double> numbers) {
  auto list = std::make_shared<std::vector<double>>(std::move(numbers));
  auto position = std::make_shared<size_t>(0);
  return [list, position]() -> double {
    if (list->empty()) return 0;
    const double value = (*list)[*position % list->size()];
    *position = (*position + 1) % list->size();
    return value;
  };
}

}  // namespace courtlark
