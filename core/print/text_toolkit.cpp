/*
 * Prepares, measures and places text on drawing pages so that each string fits its width and can
 * be drawn with its font. normalized decodes UTF-8 and turns typographic characters into ASCII
 * ones. Measuring and drawing then use either the font's own glyphs or, when any character lacks a
 * glyph, the whole text's ASCII form. fitText collapses white space and cuts a text that is too
 * wide to a prefix plus the ellipsis, measuring each candidate the way measureText does. placeText
 * and placeTextRight fit or normalise before pushing a text item, and placeRule and
 * placeRoundedBox push rule and box items.
 */
#include "print/text_toolkit.hpp"

#include <algorithm>

#include "print/print_texts.hpp"
#include "common/utf8.hpp"
#include "model/display_labels.hpp"

namespace courtlark::print {
namespace {

constexpr char32_t kFirstPrintable = 0x20, kLastPrintable = 0x7E;

// Besides ASCII white space, counts the line and paragraph separators, ideographic space, the
// byte-order mark, the en-quad to hair-space range and a few others. No-break space is absent
// because normalized has already turned it into a plain space.
bool isSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' ||
         c == 0x2028 || c == 0x2029 || c == 0x3000 || c == 0xFEFF ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x1680 || c == 0x202F || c == 0x205F;
}

// The horizontal ellipsis becomes three characters, so the result can be longer than the input.
std::u32string normalized(std::string_view text) {
  std::u32string out;
  for (char32_t c : decodeUtf8(text)) {
    switch (c) {
      case 0x00A0: out.push_back(U' '); break;
      case 0x2013: case 0x2014: case 0x2212: out.push_back(U'-'); break;
      case 0x2018: case 0x2019: out.push_back(U'\''); break;
      case 0x201C: case 0x201D: out.push_back(U'"'); break;
      case 0x2026: out.append(U"..."); break;
      default: out.push_back(c);
    }
  }
  return out;
}

// Replaces characters one for one, tabs and newlines included, so index i still matches the input;
// fitText relies on this.
std::u32string asciiForm(std::u32string text) {
  for (char32_t& c : text) {
    if (c < kFirstPrintable || c > kLastPrintable) c = U'?';
  }
  return text;
}

// An empty text counts as drawable.
bool drawable(const TrueTypeFont& font, std::u32string_view text) {
  return std::all_of(text.begin(), text.end(), [&](char32_t c) { return font.hasGlyph(c); });
}

// Spacing goes between characters, not after the last one: 5 characters at 0.5 add 2.0 points, and
// 0 or 1 character add none.
double spacingOf(size_t characters, double spacing) {
  return characters > 1 ? spacing * static_cast<double>(characters - 1) : 0;
}

double measureCodePoints(const TrueTypeFont& font, const std::u32string& text, double size,
                         double spacing) {
  // A single character without a glyph sends the whole text to its ASCII form, matching what
  // placeText draws.
  const double width = drawable(font, text) ? font.widthOf(text, size)
                                            : font.widthOf(asciiForm(text), size);
  return width + spacingOf(text.size(), spacing);
}

// A space is written only before a later non-space, and only once something precedes it. Leading
// and trailing runs therefore vanish: "  Red   Hawks " becomes "Red Hawks".
std::u32string collapsedAndTrimmed(const std::u32string& text) {
  std::u32string out;
  bool pendingSpace = false;
  for (char32_t c : text) {
    if (isSpace(c)) {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out.push_back(U' ');
    pendingSpace = false;
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string normalizePdfText(std::string_view text) { return encodeUtf8(normalized(text)); }

std::string toPrintableAscii(std::string_view text) {
  return encodeUtf8(asciiForm(normalized(text)));
}

std::string toCapitals(std::string_view text) {
  std::u32string letters = decodeUtf8(text);
  for (char32_t& c : letters) {
    // Shifts a–z and the Latin-1 lower-case letters down by 0x20, so 0xE9 becomes 0xC9. It skips
    // 0xF7, the division sign.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 0x20;
  }
  return encodeUtf8(letters);
}

bool canDraw(const TrueTypeFont& font, std::string_view text) {
  return drawable(font, normalized(text));
}

double measureText(const TrueTypeFont& font, std::string_view text, double size, double spacing) {
  return measureCodePoints(font, normalized(text), size, spacing);
}

std::string fitText(const TrueTypeFont& font, std::string_view text, double size,
                    double maxWidth, double spacing) {
  // When the collapsed text already fits, it is returned whole, with no ellipsis.
  std::u32string fitted = collapsedAndTrimmed(normalized(text));
  if (fitted.empty()) fitted = decodeUtf8(labels::kMissingTeam);
  if (measureCodePoints(font, fitted, size, spacing) <= maxWidth) return encodeUtf8(fitted);

  // Widths of every prefix in font units, in the font's own glyphs while the
  // prefix is drawable and in the ASCII form otherwise, so that each
  // candidate is measured exactly as measureText would measure it.
  const std::u32string ellipsis = decodeUtf8(texts::kEllipsis);
  const auto units = [&](char32_t c) { return static_cast<long>(font.advance(font.glyphFor(c))); };
  long ellipsisUnits = 0;
  for (char32_t c : ellipsis) ellipsisUnits += units(c);
  const size_t count = fitted.size();
  // own[i] and ascii[i] hold the summed advances of the first i characters, in the font's glyphs
  // and in the ASCII form.
  std::vector<long> own(count + 1, 0), ascii(count + 1, 0);
  // A prefix no longer than the run of leading drawable characters is drawable, so it uses own;
  // any longer prefix uses ascii, as measureCodePoints would.
  size_t drawablePrefix = 0;
  while (drawablePrefix < count && font.hasGlyph(fitted[drawablePrefix])) ++drawablePrefix;
  const std::u32string asciiText = asciiForm(fitted);
  for (size_t i = 0; i < count; ++i) {
    own[i + 1] = own[i] + units(fitted[i]);
    ascii[i + 1] = ascii[i] + units(asciiText[i]);
  }
  const double unitsPerEm = font.metrics().unitsPerEm;
  size_t n = count;
  // Shortens from the whole text down and stops at the first prefix that fits with the ellipsis
  // and its spacing. n never goes below 1, so when nothing fits the result is one character plus
  // the ellipsis.
  for (; n > 1; --n) {
    const long prefix = n <= drawablePrefix ? own[n] : ascii[n];
    const double width = static_cast<double>(prefix + ellipsisUnits) * size / unitsPerEm;
    if (width + spacingOf(n + ellipsis.size(), spacing) <= maxWidth) break;
  }
  std::u32string result = fitted.substr(0, n);
  while (!result.empty() && result.back() == U' ') result.pop_back();
  return encodeUtf8(result + ellipsis);
}

double placeText(DrawingPage& page, const PdfFontSet& fonts, std::string_view text, double x,
                 double top, const TextStyle& style, std::optional<double> maxWidth) {
  const TrueTypeFont& font = fonts[style.font];
  std::string placed = maxWidth ? fitText(font, text, style.size, *maxWidth, style.spacing)
                                : normalizePdfText(text);
  TextItem item{placed, x, top, style.font, style.size, style.color, style.spacing};
  // Text the font cannot draw becomes its ASCII form with letter spacing dropped. The returned
  // width is measured on this final text and spacing.
  if (!canDraw(font, placed)) {
    item.text = toPrintableAscii(placed);
    item.spacing = 0;
  }
  const double width = measureText(font, item.text, item.size, item.spacing);
  page.items.push_back(std::move(item));
  return width;
}

double placeTextRight(DrawingPage& page, const PdfFontSet& fonts, std::string_view text,
                      double right, double top, const TextStyle& style,
                      std::optional<double> maxWidth) {
  const TrueTypeFont& font = fonts[style.font];
  const std::string fitted = maxWidth
                                 ? fitText(font, text, style.size, *maxWidth, style.spacing)
                                 : normalizePdfText(text);
  // The left edge comes from the fitted text's width. placeText then gets no width, so the text is
  // not cut a second time.
  const double x = right - measureText(font, fitted, style.size, style.spacing);
  placeText(page, fonts, fitted, x, top, style);
  return x;
}

void placeRule(DrawingPage& page, double top, double x, double length, double thickness,
               Color color) {
  page.items.push_back(RuleItem{x, top, length, thickness, color});
}

void placeRoundedBox(DrawingPage& page, double x, double top, double width, double height,
                     double radius, Color fill, Color border) {
  // Clamps the radius to [0, half the smaller side]: radius 10 on a 12 × 30 box becomes 6, and a
  // negative radius becomes 0.
  const double r = std::max(0.0, std::min({radius, width / 2, height / 2}));
  page.items.push_back(BoxItem{x, top, width, height, r, fill, border});
}

std::string trimText(std::string_view text) { return labels::trimBlanks(text); }

// Empty parts are dropped, so "A /  / B" gives two parts and a blank name gives none. The text
// after the last separator is always taken before the loop stops.
std::vector<std::string> splitNameParts(std::string_view name) {
  std::vector<std::string> parts;
  const std::string_view separator = texts::kPartSeparator;
  size_t start = 0;
  while (true) {
    const size_t at = name.find(separator, start);
    const std::string part =
        trimText(name.substr(start, at == std::string_view::npos ? std::string_view::npos
                                                                 : at - start));
    if (!part.empty()) parts.push_back(part);
    if (at == std::string_view::npos) break;
    start = at + separator.size();
  }
  return parts;
}

}  // namespace courtlark::print
