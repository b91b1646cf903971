/*
 * Classifies and lower-cases code points using hand-written ranges, and builds the text helpers on
 * top of those rules. lowerText and trimText work byte by byte when the text is pure ASCII.
 * Otherwise they decode to UTF-32, work per code point and re-encode, so invalid bytes become
 * U+FFFD only on that path. displayLength always decodes.
 */
#include "import/unicode_text.hpp"

namespace courtlark::import {

bool isSpaceBeyondAscii(char32_t c) {
  return c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool isLetter(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  // Covers the Latin-1 letters and the Latin Extended-A and -B letters, except the multiplication
  // and division signs.
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  struct Range {
    char32_t first, last;
  };
  // The ranges are checked by a linear scan; a code point in no range is not a letter.
  static constexpr Range kLetters[] = {
      {0x250, 0x2AF},   {0x370, 0x373},   {0x376, 0x377},   {0x37B, 0x37D},
      {0x386, 0x386},   {0x388, 0x3FF},   {0x400, 0x481},   {0x48A, 0x52F},
      {0x531, 0x556},   {0x561, 0x587},   {0x5D0, 0x5EA},   {0x620, 0x64A},
      {0x671, 0x6D3},   {0x904, 0x939},   {0x980, 0x9B9},   {0xE01, 0xE30},
      {0x10A0, 0x10FF}, {0x1E00, 0x1FFF}, {0x3041, 0x3096}, {0x30A1, 0x30FA},
      {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
      {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0x20000, 0x2FA1F},
  };
  for (const auto& range : kLetters) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

char32_t toLower(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  // Latin-1 capitals sit 32 below their small letters; 0xD7 is the multiplication sign, which has
  // no small form.
  if ((c >= 0xC0 && c <= 0xDE) && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs capitals with the next code point, except for
    // a stretch that pairs them the other way round.
    if (c == 0x130) return 'i';
    // In this stretch odd code points are the capitals: 0x141 becomes 0x142, and even 0x142 is
    // left as it is.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    // Elsewhere in the block even code points are the capitals: 0x100 becomes 0x101.
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x460 && c <= 0x4FF && c != 0x482 && !(c >= 0x483 && c <= 0x489)) {
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x531 && c <= 0x556) return c + 48;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
  return c;
}

bool isAscii(std::string_view text) {
  for (char c : text) {
    // The cast stops bytes of 0x80 and above from reading as negative where char is signed.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string lowerText(std::string_view text) {
  // ASCII text, the common case, needs no decoding.
  if (isAscii(text)) {
    std::string out(text);
    for (char& ch : out) {
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    }
    return out;
  }
  std::u32string wide = decodeUtf8(text);
  for (char32_t& c : wide) c = toLower(c);
  return encodeUtf8(wide);
}

std::string trimText(std::string_view text) {
  if (isAscii(text)) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isSpace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && isSpace(static_cast<unsigned char>(text[last - 1]))) --last;
    return std::string(text.substr(first, last - first));
  }
  const std::u32string wide = decodeUtf8(text);
  size_t first = 0;
  size_t last = wide.size();
  while (first < last && isSpace(wide[first])) ++first;
  while (last > first && isSpace(wide[last - 1])) --last;
  return encodeUtf8(std::u32string_view(wide).substr(first, last - first));
}

size_t displayLength(std::string_view text) {
  size_t length = 0;
  // A code point of 0x10000 or more takes a surrogate pair in UTF-16, so "ab" followed by one such
  // character has length 4.
  for (char32_t c : decodeUtf8(text)) length += c >= 0x10000 ? 2 : 1;
  return length;
}

}  // namespace courtlark::import
