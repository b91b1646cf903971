// The digits come from the C library's correctly rounded printf and strtod
// rather than from std::to_chars, whose floating-point form the WebAssembly
// build's standard library does not have. nlohmann's writer says how many
// digits are enough; fewer are tried until they no longer read back to the
// same double, and of the fewest the nearest decimal is taken, as JavaScript
// takes it.
#include "common/javascript_number.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "common/json.hpp"

namespace courtlark {

namespace {

// Significant digits that always suffice for a double to read back.
constexpr int kMaxSignificantDigits = 17;
// Where the decimal point may sit, counted from the first digit, for the
// plain form: ECMAScript writes 1e21 and 1e-7 with exponents.
constexpr int kPlainMostIntegerDigits = 21;
constexpr int kPlainSmallestPoint = -5;
// How many texts of fractions a thread remembers before it starts again:
// the standings draws of a large tournament, with room to spare.
constexpr size_t kRememberedNumberTexts = 16384;
// Room for a candidate as printf writes it or as strtod reads it.
constexpr size_t kCandidateTextLength = 48;

// A positive decimal 0.d1d2...dk × 10^point, its digits without trailing
// zeros once chosen.
struct Decimal {
  char digits[kMaxSignificantDigits];
  int count = 0;
  int point = 0;
};

// The k-digit decimal nearest to value, halves to even, as printf rounds.
Decimal nearestWithDigits(double value, int count) {
  char text[kCandidateTextLength];
  std::snprintf(text, sizeof text, "%.*e", count - 1, value);
  Decimal d;
  const char* c = text;
  // The decimal point is whatever the locale makes it: take digits only.
  for (; *c != '\0' && *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9' && d.count < kMaxSignificantDigits) d.digits[d.count++] = *c;
  }
  d.point = (*c == 'e' ? std::atoi(c + 1) : 0) + 1;
  return d;
}

// Written as digits and an exponent, with no decimal point, strtod reads the
// candidate the same way whatever the locale.
bool readsBackAs(const Decimal& d, double value) {
  char text[kCandidateTextLength];
  std::memcpy(text, d.digits, static_cast<size_t>(d.count));
  std::snprintf(text + d.count, sizeof text - static_cast<size_t>(d.count), "e%d",
                d.point - d.count);
  return std::strtod(text, nullptr) == value;
}

// The next decimal of as many digits above d: 0.999 becomes 0.100 × 10.
Decimal nextUp(Decimal d) {
  int i = d.count - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits[0] = '1';
    ++d.point;
  }
  return d;
}

// The next decimal of as many digits below d: 0.100 becomes 0.999 / 10.
Decimal nextDown(Decimal d) {
  int i = d.count - 1;
  while (i > 0 && d.digits[i] == '0') d.digits[i--] = '9';
  --d.digits[i];
  if (d.digits[0] == '0') {
    std::memmove(d.digits, d.digits + 1, static_cast<size_t>(d.count - 1));
    d.digits[d.count - 1] = '9';
    --d.point;
  }
  return d;
}

// Whether some decimal of `count` digits reads back to value; if so, the
// nearest such one in `out`.
bool digitsThatReadBack(double value, int count, bool powerOfTwo, Decimal& out) {
  const Decimal nearest = nearestWithDigits(value, count);
  if (readsBackAs(nearest, value)) {
    out = nearest;
    return true;
  }
  // A power of two has its lower neighbour twice as near as its upper one,
  // so the nearest decimal may fall out below while the next one above
  // still reads back. Elsewhere the neighbours are even, and a nearest
  // decimal that misses means every decimal of that length misses.
  if (!powerOfTwo) return false;
  for (const Decimal& other : {nextUp(nearest), nextDown(nearest)}) {
    if (readsBackAs(other, value)) {
      out = other;
      return true;
    }
  }
  return false;
}

// How many significant digits nlohmann's writer (Grisu2) gives: digits that
// read back, and nearly always the fewest, so the search starts there.
int grisuDigitCount(double value) {
  const std::string text = Json(value).dump();
  int count = 0;
  int trailingZeros = 0;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9' || (c == '0' && count == 0)) continue;
    ++count;
    trailingZeros = c == '0' ? trailingZeros + 1 : 0;
  }
  return std::clamp(count - trailingZeros, 1, kMaxSignificantDigits);
}

// The fewest digits that read back to value (positive, finite); among
// decimals of that length, the nearest. Every decimal of k digits is also
// one of k + 1, so once a length has none that reads back, no shorter one
// has: the search walks down from a length known to work until one fails.
Decimal shortestDigits(double value) {
  int binaryExponent = 0;
  const bool powerOfTwo = std::frexp(value, &binaryExponent) == 0.5;
  int count = grisuDigitCount(value);
  Decimal found;
  if (!digitsThatReadBack(value, count, powerOfTwo, found)) {
    // Never expected; seventeen digits always read back.
    count = kMaxSignificantDigits;
    found = nearestWithDigits(value, count);
  }
  Decimal shorter;
  while (count > 1 && digitsThatReadBack(value, count - 1, powerOfTwo, shorter)) {
    found = shorter;
    --count;
  }
  while (found.count > 1 && found.digits[found.count - 1] == '0') --found.count;
  return found;
}

}  // namespace

NumberText::NumberText(double value) {
  char* const end = text_ + kMaxNumberTextLength;
  // -0 is written as 0, as JSON.stringify does.
  if (value == 0) {
    text_[size_++] = '0';
    return;
  }
  if (std::fabs(value) < kLargestExactWhole && std::trunc(value) == value) {
    size_ = static_cast<size_t>(std::to_chars(text_, end, static_cast<int64_t>(value)).ptr - text_);
    return;
  }
  // A tournament is written again on every save with the same fractions in
  // it (the standings draws): their texts are remembered, a bounded number.
  thread_local std::unordered_map<uint64_t, NumberText> written;
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  if (const auto known = written.find(bits); known != written.end()) {
    *this = known->second;
    return;
  }
  writeFraction(value);
  if (written.size() >= kRememberedNumberTexts) written.clear();
  written.emplace(bits, *this);
}

void NumberText::writeFraction(double value) {
  char* const end = text_ + kMaxNumberTextLength;
  auto put = [this](char c) { text_[size_++] = c; };
  auto putDigits = [&](const char* from, int count) {
    for (int i = 0; i < count; ++i) put(from[i]);
  };
  if (value < 0) {
    put('-');
    value = -value;
  }
  const Decimal d = shortestDigits(value);
  const int k = d.count;
  const int n = d.point;
  if (k <= n && n <= kPlainMostIntegerDigits) {
    putDigits(d.digits, k);
    for (int i = k; i < n; ++i) put('0');
  } else if (0 < n && n <= kPlainMostIntegerDigits) {
    putDigits(d.digits, n);
    put('.');
    putDigits(d.digits + n, k - n);
  } else if (kPlainSmallestPoint <= n && n <= 0) {
    put('0');
    put('.');
    for (int i = n; i < 0; ++i) put('0');
    putDigits(d.digits, k);
  } else {
    put(d.digits[0]);
    if (k > 1) {
      put('.');
      putDigits(d.digits + 1, k - 1);
    }
    put('e');
    put(n - 1 >= 0 ? '+' : '-');
    size_ = static_cast<size_t>(std::to_chars(text_ + size_, end, std::abs(n - 1)).ptr - text_);
  }
}

}  // namespace courtlark
