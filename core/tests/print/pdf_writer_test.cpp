// The content a drawing becomes: positions turned to PDF's bottom-up
// coordinates, colours as fractions, letter spacing, glyph ids and the
// quarter-circle corners of boxes.
#include <gtest/gtest.h>

#include "print/pdf_writer.hpp"
#include "print_fixture.hpp"

namespace courtlark::print {
namespace {

using fixture::fonts;

std::string glyphHex(FontKey key, char32_t c) {
  char hex[5];
  std::snprintf(hex, sizeof hex, "%04X", fonts()[key].glyphFor(c));
  return hex;
}

TEST(PdfWriter, RendersEveryItemWhereTheDrawingPutsIt) {
  Drawing drawing;
  drawing.title = "Caf\u00E9 schedule";
  drawing.subject = "Pool play schedule";
  drawing.pages.push_back({792, 612, {}});
  auto& items = drawing.pages[0].items;
  items.push_back(TextItem{"AB", 30.24, 38.24, FontKey::MonoBold, 6.75, {110, 137, 128}, 0.945});
  items.push_back(RuleItem{30.24, 92.42, 731.52, 1.5, {22, 106, 97}});
  items.push_back(BoxItem{10, 100, 50, 20, 4, {255, 0, 0}, {0, 0, 255}});
  const std::string pdf = writePdf(drawing, fonts());

  const std::vector<std::string> expected = {
      // Text: font 4 (monoBold), baseline 612 - 38.24 - 6.75, glyph ids.
      "/F4 6.75 Tf\n0.4314 0.5373 0.502 rg\n0.945 Tc\n30.24 567.01 Td\n<" +
          glyphHex(FontKey::MonoBold, U'A') + glyphHex(FontKey::MonoBold, U'B') + "> Tj",
      // Rule: a stroked line centred 92.42 below the top.
      "0.0863 0.4157 0.3804 RG\n1.5 w\n30.24 519.58 m\n761.76 519.58 l\nS",
      // Box: fill, border at 0.75, and the top-right corner as a quarter circle
      // with control points 0.5522847498 x 4 from its ends.
      "1 0 0 rg\n0 0 1 RG\n0.75 w\n14 512 m\n56 512 l\n58.2091 512 60 510.2091 60 508 c\n",
      "h\nB\n",
      "/Title <FEFF00430061006600E90020007300630068006500640075006C0065>",
      "/MediaBox [0 0 792 612]",
  };
  for (const auto& piece : expected) EXPECT_NE(pdf.find(piece), std::string::npos) << piece;
  // The ToUnicode map of the drawn font names both characters.
  EXPECT_NE(pdf.find("<" + glyphHex(FontKey::MonoBold, U'A') + "> <0041>"), std::string::npos);
  // Every font is embedded whole.
  for (FontKey key : kAllFontKeys) {
    EXPECT_NE(pdf.find("/Length1 " + std::to_string(fonts()[key].bytes().size())), std::string::npos);
  }
}

}  // namespace
}  // namespace courtlark::print
