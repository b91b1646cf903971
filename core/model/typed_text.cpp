#include "model/typed_text.hpp"

#include <cstdlib>
#include <limits>

namespace courtlark {

namespace {

// The byte length of the white space starting at `at`, or 0.
size_t spaceAt(std::string_view text, size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  const std::string_view rest = text.substr(at);
  auto starts = [&](std::string_view bytes) { return rest.substr(0, bytes.size()) == bytes; };
  if (starts("\xC2\xA0")) return 2;  // U+00A0
  for (std::string_view three : {"\xEF\xBB\xBF", "\xE1\x9A\x80", "\xE3\x80\x80", "\xE2\x81\x9F"}) {
    if (starts(three)) return 3;  // U+FEFF, U+1680, U+3000, U+205F
  }
  if (starts("\xE2\x80") && rest.size() >= 3) {
    const auto third = static_cast<unsigned char>(rest[2]);
    // U+2000..U+200A, U+2028, U+2029, U+202F
    if ((third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF) {
      return 3;
    }
  }
  return 0;
}

// The byte length of the white space ending at `end`, or 0. Every space is
// one to three bytes long.
size_t spaceEndingAt(std::string_view text, size_t end) {
  for (size_t length = 1; length <= 3 && length <= end; ++length) {
    if (spaceAt(text, end - length) == length) return length;
  }
  return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text is a decimal number: digits with an optional fraction
// (at least one digit in all) and an optional exponent.
bool isDecimal(std::string_view text) {
  size_t at = 0;
  size_t digits = 0;
  while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const size_t exponentStart = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    if (at == exponentStart) return false;
  }
  return at == text.size();
}

}  // namespace

std::string trimTyped(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end) {
    const size_t width = spaceAt(text, begin);
    if (width == 0) break;
    begin += width;
  }
  while (end > begin) {
    const size_t width = spaceEndingAt(text.substr(0, end), end);
    if (width == 0) break;
    end -= width;
  }
  return std::string(text.substr(begin, end - begin));
}

std::optional<double> typedNumber(std::string_view text) {
  const std::string number = trimTyped(text);
  if (number.empty()) return std::nullopt;
  std::string_view unsignedPart = number;
  const bool negative = unsignedPart.front() == '-';
  if (negative || unsignedPart.front() == '+') unsignedPart.remove_prefix(1);
  if (unsignedPart == "Infinity") {
    const double infinity = std::numeric_limits<double>::infinity();
    return negative ? -infinity : infinity;
  }
  if (!isDecimal(unsignedPart)) return std::nullopt;
  // The text is checked above, so strtod reads all of it; past the range
  // of a double it gives the infinity a page's Number would.
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace courtlark
