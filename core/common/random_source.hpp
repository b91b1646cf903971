// Random numbers for every draw of the core (pool assignment, round order,
// tie-break draws). A source gives numbers in [0, 1). Tests and the door pass
// a fixed sequence so that a draw can be repeated exactly; standard library
// distributions are never used because they differ between libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace courtlark {

using RandomSource = std::function<double()>;

// A generator seeded once per call from the system's entropy.
RandomSource defaultRandomSource();

// The numbers in order, then again from the start. An empty list gives 0.
RandomSource sequenceRandomSource(std::vector<double> numbers);

// Fills the buffer from the operating system's cryptographic source (the
// browser's crypto in the WebAssembly build). False when none answers.
bool fillSecureRandom(uint8_t* buffer, size_t size);

}  // namespace courtlark
