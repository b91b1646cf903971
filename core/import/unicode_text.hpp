// The few Unicode facts the import needs: UTF-8 decoding and encoding, which
// characters are white space, letters or digits, and lower case. Cells come
// from any registration system, so names in other alphabets must survive
// every text form; invalid UTF-8 bytes are read as U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/utf8.hpp"

namespace courtlark::import {

using courtlark::appendUtf8;
using courtlark::decodeUtf8;
using courtlark::encodeUtf8;

// White space as JavaScript's \s knows it (ASCII, no-break and the Unicode
// spaces, line and paragraph separators, the byte-order mark).
bool isSpaceBeyondAscii(char32_t c);
inline bool isSpace(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return isSpaceBeyondAscii(c);
}
// Letters of the common alphabets (Latin, Greek, Cyrillic, Armenian, Hebrew,
// Arabic, the Indic scripts, Thai, Georgian, Hangul, kana and CJK).
bool isLetter(char32_t c);
bool isDigit(char32_t c);
char32_t toLower(char32_t c);

// Whether every byte is ASCII: such text needs no decoding.
bool isAscii(std::string_view text);

std::string lowerText(std::string_view text);
// Removes white space at both ends.
std::string trimText(std::string_view text);
// Length as the page counts it (UTF-16 code units).
size_t displayLength(std::string_view text);

}  // namespace courtlark::import
