// A drawing: the pages of a document as a list of placed items, in points
// from the top-left corner of each page. Layouts produce drawings; the PDF
// writer renders one exactly, so a test of the drawing is a test of the page.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "common/json.hpp"
#include "print/font_set.hpp"

namespace courtlark::print {

struct Color {
  int r = 0, g = 0, b = 0;  // 0..255
  bool operator==(const Color&) const = default;
};

// A text drawn with its baseline `size` below `top`. The text is final:
// normalised, fitted, and drawable by its font.
struct TextItem {
  std::string text;
  double x = 0;
  double top = 0;
  FontKey font = FontKey::Body;
  double size = 0;
  Color color;
  double spacing = 0;  // letter spacing added after every character but the last
};

// A horizontal line whose centre lies `top` below the page's top edge.
struct RuleItem {
  double x = 0;
  double top = 0;
  double length = 0;
  double thickness = 0;
  Color color;
};

// A filled and stroked box with rounded corners.
struct BoxItem {
  double x = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double radius = 0;
  Color fill;
  Color border;
};

using DrawingItem = std::variant<TextItem, RuleItem, BoxItem>;

struct DrawingPage {
  double width = 0;
  double height = 0;
  std::vector<DrawingItem> items;
};

struct Drawing {
  std::string title;
  std::string subject;
  std::vector<DrawingPage> pages;
};

// {pages:[{width, height, items:[…]}]}, numbers to 1/10000 pt as the PDF has them.
Json toJson(const Drawing& drawing);

// The value a position takes in the written document.
double roundForOutput(double value);

}  // namespace courtlark::print
