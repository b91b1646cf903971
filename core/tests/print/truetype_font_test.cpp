/*
 * Tests reading the five bundled TrueType fonts: each font's name, metrics and character-to-glyph
 * lookup, widths that show which fonts are monospaced, and the refusal of damaged font bytes with
 * one fixed sentence naming the font.
 */
#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "print/truetype_font.hpp"
#include "print_fixture.hpp"

namespace courtlark::print {
namespace {

using fixture::fonts;

TEST(TrueTypeFont, ReadsTheFiveFonts) {
  struct Case {
    FontKey key;
    std::string name;
    bool fixedPitch;
    bool bold;
  };
  const std::vector<Case> cases = {
      {FontKey::Body, "Inter-Regular", false, false},
      {FontKey::Display, "LibreBaskerville-Regular", false, false},
      {FontKey::DisplayBold, "LibreBaskerville-Bold", false, true},
      {FontKey::Mono, "IBMPlexMono-Regular", true, false},
      {FontKey::MonoBold, "IBMPlexMono-Bold", true, true},
  };
  for (const auto& c : cases) {
    const TrueTypeFont& font = fonts()[c.key];
    const FontMetrics& m = font.metrics();
    EXPECT_EQ(m.postScriptName, c.name);
    EXPECT_EQ(m.fixedPitch, c.fixedPitch) << c.name;
    // Bold here means a weight class of 700 or more.
    EXPECT_EQ(m.weightClass >= 700, c.bold) << c.name;
    EXPECT_GT(m.ascent, 0) << c.name;
    // Descent lies below the baseline, so it is negative.
    EXPECT_LT(m.descent, 0) << c.name;
    EXPECT_GT(m.glyphCount, 200) << c.name;
    EXPECT_LT(m.xMin, m.xMax) << c.name;
    EXPECT_NE(font.glyphFor(U'A'), 0) << c.name;
    EXPECT_NE(font.glyphFor(U'A'), font.glyphFor(U'B')) << c.name;
    EXPECT_NE(font.glyphFor(0x00B7), 0) << c.name;  // the "·" of counts and court labels
    // Glyph 0 means the font has no glyph for the character.
    EXPECT_EQ(font.glyphFor(0x674E), 0) << c.name;  // no CJK
    EXPECT_EQ(font.glyphFor(0x1F3D3), 0) << c.name;
    EXPECT_GT(font.advance(font.glyphFor(U'M')), 0) << c.name;
  }
  // Monospaced: every letter as wide as the next.
  const TrueTypeFont& mono = fonts()[FontKey::Mono];
  EXPECT_EQ(mono.widthOf(U"iiii", 10), mono.widthOf(U"MMMM", 10));
  const TrueTypeFont& body = fonts()[FontKey::Body];
  // The proportional body font draws "i" narrower than "M".
  EXPECT_LT(body.widthOf(U"iiii", 10), body.widthOf(U"MMMM", 10));
}

TEST(TrueTypeFont, RefusesDamagedFilesWithASentence) {
  const std::string real = fonts()[FontKey::Mono].bytes();
  std::string noCmap = real;
  const size_t cmap = noCmap.find("cmap");
  ASSERT_NE(cmap, std::string::npos);
  // Renaming the tag hides the character map table but keeps the file's length.
  noCmap.replace(cmap, 4, "cmaq");
  std::string badTable = real;
  badTable[12 + 8] = '\x7F';  // first table's offset far past the end
  // Empty bytes, text that is not a font, a header alone and a truncated file, plus the two
  // damaged copies.
  const std::vector<std::string> damaged = {"",
                                            "not a font at all",
                                            real.substr(0, 12),
                                            real.substr(0, real.size() / 3),
                                            noCmap,
                                            badTable};
  for (const auto& bytes : damaged) {
    try {
      TrueTypeFont::parse(bytes, "mono");
      // Reaching this line means parse accepted bad bytes.
      ADD_FAILURE() << "read " << bytes.size() << " bytes";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), "The PDF font mono is not a readable TrueType font.");
    }
  }
}

}  // namespace
}  // namespace courtlark::print
