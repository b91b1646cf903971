// Text on a printed page: normalising, measuring, fitting with "...", and
// placing texts, rules and rounded boxes on a drawing page.
//
// A font that lacks a glyph for any character of a text never fails a
// document: the text is measured and drawn in its printable ASCII form
// instead, every such character shown as "?".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "print/drawing.hpp"
#include "print/font_set.hpp"

namespace courtlark::print {

struct TextStyle {
  FontKey font = FontKey::Body;
  double size = 0;
  Color color;
  double spacing = 0;
};

// Typographic spaces, dashes, quotes and the ellipsis as plain ASCII.
std::string normalizePdfText(std::string_view text);

// The normalised text with every character outside 0x20..0x7E as "?".
std::string toPrintableAscii(std::string_view text);

// Capitals for headings: ASCII and Latin-1 letters; others unchanged.
std::string toCapitals(std::string_view text);

// True when the font has a glyph for every character of the normalised text.
bool canDraw(const TrueTypeFont& font, std::string_view text);

// Width in points at a size, letter spacing between characters included.
double measureText(const TrueTypeFont& font, std::string_view text, double size,
                   double spacing = 0);

// The text, white space collapsed ("TBD" when nothing remains), cut to its
// longest prefix that fits with "..." appended when it is wider than maxWidth.
std::string fitText(const TrueTypeFont& font, std::string_view text, double size,
                    double maxWidth, double spacing = 0);

// Places a text with its left edge at x; gives the placed text's width.
double placeText(DrawingPage& page, const PdfFontSet& fonts, std::string_view text, double x,
                 double top, const TextStyle& style, std::optional<double> maxWidth = {});

// Places a text so that it ends at `right`; gives its left edge.
double placeTextRight(DrawingPage& page, const PdfFontSet& fonts, std::string_view text,
                      double right, double top, const TextStyle& style,
                      std::optional<double> maxWidth = {});

void placeRule(DrawingPage& page, double top, double x, double length, double thickness,
               Color color);

// Corner radius clamped to half the width and half the height.
void placeRoundedBox(DrawingPage& page, double x, double top, double width, double height,
                     double radius, Color fill, Color border);

// Splits a team name at every " / ", parts trimmed, empty parts dropped.
std::vector<std::string> splitNameParts(std::string_view name);

std::string trimText(std::string_view text);

}  // namespace courtlark::print
