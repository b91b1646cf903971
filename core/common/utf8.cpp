/*
 * Decodes UTF-8 bytes to code points and encodes code points back to UTF-8. decodeOne checks one
 * sequence for lead byte, continuation bytes, overlong form, surrogates and the U+10FFFF limit;
 * decoding and validation share it, and only their handling of a bad sequence differs.
 */
#include "common/utf8.hpp"

namespace courtlark {

namespace {

// The code point that starts at text[i] and the number of bytes it takes, or
// a length of 0 when the bytes there are not well-formed UTF-8 (overlong
// forms, surrogates and values past U+10FFFF included).
int decodeOne(std::string_view text, size_t i, char32_t& value) {
  const auto lead = static_cast<unsigned char>(text[i]);
  int length = 0;
  if (lead < 0x80) {
    value = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // The least value each length may encode; C0 80 decodes to 0, which is below 0x80 and is
  // rejected as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  // Every code point consumes at least one byte, so the byte count bounds the output's length.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t value = 0;
    const int length = decodeOne(text, i, value);
    if (length == 0) {
      out.push_back(kReplacementCharacter);
      // Only one byte is skipped, so each bad byte yields its own U+FFFD: a trailing E2 82 gives
      // two, because 82 cannot start a sequence.
      i += 1;
      continue;
    }
    out.push_back(value);
    i += length;
  }
  return out;
}

bool isValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    char32_t value = 0;
    const int length = decodeOne(text, i, value);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void appendUtf8(std::string& out, char32_t c) {
  // The code point's size picks the byte count; U+00E9 is written as C3 A9.
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string encodeUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints) appendUtf8(out, c);
  return out;
}

}  // namespace courtlark
