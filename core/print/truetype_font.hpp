// A TrueType font file read for what a PDF needs: which glyph draws each
// character (cmap formats 4 and 12), how wide each glyph is (hmtx), and the
// descriptive numbers of the font descriptor (head, hhea, maxp, OS/2, post,
// name). The file's bytes are kept whole, because documents embed the font
// unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace courtlark::print {

struct FontMetrics {
  std::string postScriptName;
  int unitsPerEm = 1000;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // head bounding box, font units
  int ascent = 0;                              // hhea, font units
  int descent = 0;                             // hhea, negative, font units
  int capHeight = 0;                           // OS/2 version 2 and later, else ascent
  int weightClass = 400;                       // OS/2
  double italicAngle = 0;                      // post
  bool fixedPitch = false;                     // post
  int glyphCount = 0;                          // maxp
};

class TrueTypeFont {
 public:
  // Fails with a sentence naming `label` when the bytes are not a TrueType
  // font with every table listed above.
  static std::shared_ptr<const TrueTypeFont> parse(std::string bytes, const std::string& label);

  const FontMetrics& metrics() const { return metrics_; }
  const std::string& bytes() const { return bytes_; }

  // The glyph for a character, 0 (the missing glyph) when the font has none.
  uint16_t glyphFor(char32_t codePoint) const;
  bool hasGlyph(char32_t codePoint) const { return glyphFor(codePoint) != 0; }

  // Advance width of a glyph in font units.
  int advance(uint16_t glyph) const;

  // Width of one line of text at a size, in points.
  double widthOf(std::u32string_view text, double size) const;

 private:
  struct Group {
    char32_t first;
    char32_t last;
    uint32_t firstGlyph;
  };

  TrueTypeFont() = default;

  std::string bytes_;
  FontMetrics metrics_;
  std::vector<uint16_t> bmpGlyphs_;     // indexed by code point below 0x10000
  std::vector<Group> supplementary_;    // sorted groups above 0xFFFF
  std::vector<uint16_t> advances_;      // one per long horizontal metric
};

}  // namespace courtlark::print
