/*
 * Turns a drawing into nested JSON. toJson walks each page and hands every item to ItemJson, whose
 * overloads write a kind tag and all of the item's fields. Every length and position passes
 * through roundForOutput, so the numbers match those the PDF writer prints.
 */
#include "print/drawing.hpp"

#include <cmath>

namespace courtlark::print {
namespace {

// Matches the four decimals the PDF writer prints: 12.34567 becomes 123456.7, rounds to 123457,
// and comes back as 12.3457.
constexpr double kOutputScale = 10000;

Json colorJson(const Color& c) { return Json::array({c.r, c.g, c.b}); }

struct ItemJson {
  Json operator()(const TextItem& t) const {
    return Json{{"kind", "text"},
                {"text", t.text},
                {"x", roundForOutput(t.x)},
                {"top", roundForOutput(t.top)},
                {"font", fontKeyName(t.font)},
                {"size", roundForOutput(t.size)},
                {"color", colorJson(t.color)},
                {"spacing", roundForOutput(t.spacing)}};
  }
  Json operator()(const RuleItem& r) const {
    return Json{{"kind", "rule"},
                {"x", roundForOutput(r.x)},
                {"top", roundForOutput(r.top)},
                {"length", roundForOutput(r.length)},
                {"thickness", roundForOutput(r.thickness)},
                {"color", colorJson(r.color)}};
  }
  Json operator()(const BoxItem& b) const {
    return Json{{"kind", "box"},
                {"x", roundForOutput(b.x)},
                {"top", roundForOutput(b.top)},
                {"width", roundForOutput(b.width)},
                {"height", roundForOutput(b.height)},
                {"radius", roundForOutput(b.radius)},
                {"fill", colorJson(b.fill)},
                {"border", colorJson(b.border)}};
  }
};

}  // namespace

double roundForOutput(double value) {
  const double rounded = std::round(value * kOutputScale) / kOutputScale;
  // A tiny negative such as -0.00001 rounds to -0, which compares equal to 0 and is replaced by
  // +0.
  return rounded == 0 ? 0 : rounded;  // never "-0"
}

Json toJson(const Drawing& drawing) {
  Json pages = Json::array();
  for (const auto& page : drawing.pages) {
    Json items = Json::array();
    // std::visit picks the ItemJson overload that matches the item's alternative.
    for (const auto& item : page.items) items.push_back(std::visit(ItemJson{}, item));
    // Page width and height are written as stored, without rounding.
    pages.push_back(Json{{"width", page.width}, {"height", page.height}, {"items", std::move(items)}});
  }
  return Json{{"pages", std::move(pages)}};
}

}  // namespace courtlark::print
