#include "common/one_decimal.hpp"

#include <cmath>
#include <cstdint>

namespace courtlark {

namespace {

// A double is mantissa × 2^exponent with a mantissa below 2^53.
constexpr int kMantissaBits = 53;
// Ten times a mantissa stays below 2^57, so it fits in 64 bits with room.
constexpr int kTenfoldMantissaBits = 57;

// The decimal digits of value × 2^doublings: a whole number that may be far
// beyond 64 bits, built in a little-endian digit list.
std::string wholeDigits(uint64_t value, int doublings) {
  std::string reversed;
  for (; value > 0; value /= 10) reversed.push_back(static_cast<char>('0' + value % 10));
  for (int i = 0; i < doublings; ++i) {
    int carry = 0;
    for (char& digit : reversed) {
      const int doubled = (digit - '0') * 2 + carry;
      digit = static_cast<char>('0' + doubled % 10);
      carry = doubled / 10;
    }
    if (carry > 0) reversed.push_back(static_cast<char>('0' + carry));
  }
  return {reversed.rbegin(), reversed.rend()};
}

// The digits of the magnitude in tenths, rounded half up.
std::string tenthsDigits(double magnitude) {
  if (magnitude == 0) return "0";
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, kMantissaBits));
  const int shift = exponent - kMantissaBits;  // magnitude = mantissa × 2^shift
  const uint64_t tenfold = mantissa * 10;
  if (shift >= 0) return wholeDigits(tenfold, shift);
  const int dropped = -shift;  // binary digits below the tenths
  // Below half a tenth: 10 × mantissa < 2^57 <= 2^(dropped - 1).
  if (dropped > kTenfoldMantissaBits) return "0";
  const uint64_t one = 1;
  const uint64_t remainder = tenfold & ((one << dropped) - 1);
  const uint64_t half = one << (dropped - 1);
  const uint64_t tenths = (tenfold >> dropped) + (remainder >= half ? 1 : 0);
  return std::to_string(tenths);
}

}  // namespace

std::optional<std::string> oneDecimalText(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  std::string digits = tenthsDigits(std::fabs(value));
  if (digits.size() < 2) digits.insert(0, "0");
  digits.insert(digits.size() - 1, ".");
  if (value < 0) digits.insert(0, "-");
  return digits;
}

}  // namespace courtlark
