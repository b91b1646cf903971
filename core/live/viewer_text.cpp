#include "live/viewer_text.hpp"

#include "common/utf8.hpp"

namespace courtlark {

namespace {

bool isViewerSpace(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Blocks where each capital is followed by its small letter, from an even
// (or, where `oddCapitals`, an odd) code point.
struct PairedBlock {
  char32_t first, last;
  bool oddCapitals;
};

constexpr PairedBlock kPairedBlocks[] = {
    {0x100, 0x137, false}, {0x139, 0x148, true},  {0x14A, 0x177, false},   {0x179, 0x17E, true},
    {0x1CD, 0x1DC, true},  {0x1DE, 0x1EF, false}, {0x1F8, 0x21F, false},   {0x222, 0x233, false},
    {0x246, 0x24F, false}, {0x3D8, 0x3EF, false}, {0x460, 0x481, false},   {0x48A, 0x4BF, false},
    {0x4C1, 0x4CE, true},  {0x4D0, 0x52F, false}, {0x1E00, 0x1E95, false}, {0x1EA0, 0x1EFF, false},
};

// Blocks of capitals whose small letters lie a fixed distance away.
struct ShiftedBlock {
  char32_t first, last;
  char32_t offset;
};

constexpr ShiftedBlock kShiftedBlocks[] = {
    {'A', 'Z', 32},     {0xC0, 0xD6, 32},   {0xD8, 0xDE, 32},         {0x388, 0x38A, 37},
    {0x38E, 0x38F, 63}, {0x391, 0x3A1, 32}, {0x3A3, 0x3AB, 32},       {0x400, 0x40F, 80},
    {0x410, 0x42F, 32}, {0x531, 0x556, 48}, {0x10A0, 0x10C5, 0x1C60}, {0xFF21, 0xFF3A, 32},
};

char32_t lowerCodePoint(char32_t c) {
  for (const auto& block : kShiftedBlocks) {
    if (c >= block.first && c <= block.last) return c + block.offset;
  }
  for (const auto& block : kPairedBlocks) {
    if (c >= block.first && c <= block.last) {
      const bool capital = (c % 2 == 1) == block.oddCapitals;
      return capital ? c + 1 : c;
    }
  }
  switch (c) {
    case 0x178:
      return 0xFF;
    case 0x386:
      return 0x3AC;
    case 0x38C:
      return 0x3CC;
    case 0x4C0:
      return 0x4CF;
    case 0x10C7:
      return 0x2D27;
    case 0x10CD:
      return 0x2D2D;
    case 0x1E9E:
      return 0xDF;
    default:
      return c;
  }
}

constexpr char32_t kCapitalIWithDot = 0x130;
constexpr char32_t kCombiningDotAbove = 0x307;
constexpr char32_t kCapitalSigma = 0x3A3;
constexpr char32_t kFinalSigma = 0x3C2;

bool isGreekLetter(char32_t c) {
  return (c >= 0x386 && c <= 0x3FF && c != 0x387) || (c >= 0x1F00 && c <= 0x1FFF);
}

// A capital sigma that ends a Greek word becomes the final form, as
// JavaScript lower-cases it ("ΟΔΟΣ" gives "οδος" with a final ς).
bool endsGreekWord(const std::u32string& text, size_t i) {
  return i > 0 && isGreekLetter(text[i - 1]) &&
         (i + 1 == text.size() || !isGreekLetter(text[i + 1]));
}

}  // namespace

std::string trimViewerText(std::string_view text) {
  if (isAscii(text)) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isViewerSpace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && isViewerSpace(static_cast<unsigned char>(text[last - 1]))) --last;
    return std::string(text.substr(first, last - first));
  }
  const std::u32string wide = decodeUtf8(text);
  size_t first = 0;
  size_t last = wide.size();
  while (first < last && isViewerSpace(wide[first])) ++first;
  while (last > first && isViewerSpace(wide[last - 1])) --last;
  return encodeUtf8(std::u32string_view(wide).substr(first, last - first));
}

std::string lowerViewerText(std::string_view text) {
  if (isAscii(text)) {
    std::string out(text);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
  }
  std::string out;
  out.reserve(text.size());
  const std::u32string wide = decodeUtf8(text);
  for (size_t i = 0; i < wide.size(); ++i) {
    const char32_t c = wide[i];
    if (c == kCapitalIWithDot) {
      // JavaScript keeps the dot: "İ" becomes "i" and a combining dot.
      out += 'i';
      appendUtf8(out, kCombiningDotAbove);
    } else if (c == kCapitalSigma && endsGreekWord(wide, i)) {
      appendUtf8(out, kFinalSigma);
    } else {
      appendUtf8(out, lowerCodePoint(c));
    }
  }
  return out;
}

NameSearch::NameSearch(std::string_view query)
    : trimmed_(trimViewerText(query)), folded_(lowerViewerText(trimmed_)) {
  // Knuth-Morris-Pratt: where to resume after a mismatch past each prefix.
  fallback_.assign(folded_.size(), 0);
  size_t border = 0;
  for (size_t i = 1; i < folded_.size(); ++i) {
    while (border > 0 && folded_[i] != folded_[border]) border = fallback_[border - 1];
    if (folded_[i] == folded_[border]) ++border;
    fallback_[i] = border;
  }
}

bool NameSearch::matches(std::string_view name) const {
  if (folded_.empty()) return true;
  // The name's surrounding space cannot hold any of a trimmed query, so the
  // name needs only lower-casing.
  const std::string folded = lowerViewerText(name);
  size_t matched = 0;
  for (char c : folded) {
    while (matched > 0 && c != folded_[matched]) matched = fallback_[matched - 1];
    if (c == folded_[matched]) ++matched;
    if (matched == folded_.size()) return true;
  }
  return false;
}

}  // namespace courtlark
