// Numbers written as JavaScript writes them (Number::toString, which is also
// what JSON.stringify writes): the fewest digits that read back to the same
// double, plain from 1e-7 up to 1e21 and in exponent form outside, and no
// ".0" on whole numbers. Every text the core writes uses this one form, so
// the page, the backups and the hashed live snapshot agree byte for byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace courtlark {

// Longest text a finite double can take: sign, 17 digits, point, "0.000000"
// or an exponent, with room to spare.
inline constexpr size_t kMaxNumberTextLength = 32;

// Beyond this magnitude a whole double no longer has every integer as a
// neighbour, so its digits are not simply the integer's.
inline constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53

class NumberText {
 public:
  // `value` must be finite; JSON has no form for NaN or the infinities.
  explicit NumberText(double value);

  std::string_view view() const { return {text_, size_}; }

 private:
  // A value that is neither zero nor a whole number below 2^53.
  void writeFraction(double value);

  char text_[kMaxNumberTextLength];
  size_t size_ = 0;
};

}  // namespace courtlark
