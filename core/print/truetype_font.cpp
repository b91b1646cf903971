/*
 * Parses a TrueType file held in memory into the lookup tables that text layout needs. Every read
 * goes through Reader, which checks bounds before reading and throws a Failure naming the font.
 * parse finds the tables through tableOffsets, reads metrics from head, hhea, maxp, OS/2 and post,
 * and takes the PostScript name from name. It loads advances from hmtx and flattens the cmap into
 * a 65,536-entry BMP table plus sorted groups above 0xFFFF. glyphFor, advance and widthOf answer
 * from those tables alone.
 */
#include "print/truetype_font.hpp"

#include <algorithm>
#include <map>

#include "common/failure.hpp"
#include "print/print_texts.hpp"

namespace courtlark::print {
namespace {

// Big-endian reads that fail instead of reading past the end of the file.
class Reader {
 public:
  // Holds references, not copies, so the bytes and the label must outlive the reader.
  Reader(const std::string& bytes, const std::string& label) : bytes_(bytes), label_(label) {}

  uint8_t u8(size_t at) const {
    need(at, 1);
    return static_cast<uint8_t>(bytes_[at]);
  }
  uint16_t u16(size_t at) const {
    need(at, 2);
    return static_cast<uint16_t>((u8(at) << 8) | u8(at + 1));
  }
  int16_t s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
  uint32_t u32(size_t at) const {
    need(at, 4);
    return (static_cast<uint32_t>(u16(at)) << 16) | u16(at + 2);
  }
  // Tests at > size first so that size − at cannot wrap around. A read ending exactly at the last
  // byte passes.
  void need(size_t at, size_t count) const {
    if (at > bytes_.size() || count > bytes_.size() - at) fail();
  }
  [[noreturn]] void fail() const { throw Failure(texts::fontUnreadable(label_)); }
  size_t size() const { return bytes_.size(); }

 private:
  const std::string& bytes_;
  const std::string& label_;
};

constexpr uint32_t kTrueTypeVersion = 0x00010000;
constexpr uint32_t kAppleTrueType = 0x74727565;  // "true"
constexpr uint32_t kLastBmpCodePoint = 0xFFFF;
constexpr uint16_t kPlatformUnicode = 0, kPlatformWindows = 3;
constexpr uint16_t kWindowsBmp = 1, kWindowsFull = 10;
constexpr uint16_t kNamePostScript = 6;

// The directory is a 12-byte header followed by 16-byte records of tag, checksum, offset and
// length. Each table must lie wholly inside the file, a repeated tag keeps its last offset, and a
// missing required table fails the parse.
std::map<std::string, size_t> tableOffsets(const Reader& r) {
  const uint32_t version = r.u32(0);
  // Accepts 0x00010000 and "true", the two TrueType-outline sfnt versions.
  if (version != kTrueTypeVersion && version != kAppleTrueType) r.fail();
  const uint16_t count = r.u16(4);
  std::map<std::string, size_t> tables;
  for (uint16_t i = 0; i < count; ++i) {
    const size_t record = 12 + 16 * static_cast<size_t>(i);
    r.need(record, 16);
    std::string tag;
    for (int k = 0; k < 4; ++k) tag.push_back(static_cast<char>(r.u8(record + k)));
    const uint32_t offset = r.u32(record + 8);
    const uint32_t length = r.u32(record + 12);
    r.need(offset, length);
    tables[tag] = offset;
  }
  for (const char* required : {"cmap", "head", "hhea", "hmtx", "maxp", "post", "name", "glyf"}) {
    if (!tables.count(required)) r.fail();
  }
  return tables;
}

// Scans 12-byte name records for name ID 6 and takes the first one that yields a non-empty string.
// Unicode and Windows records are UTF-16 big-endian, so only the low byte of each pair is read,
// starting at offset 1. The name is "Font" when no record yields one.
std::string postScriptName(const Reader& r, size_t name) {
  const uint16_t count = r.u16(name + 2);
  const size_t strings = name + r.u16(name + 4);
  for (uint16_t i = 0; i < count; ++i) {
    const size_t record = name + 6 + 12 * static_cast<size_t>(i);
    if (r.u16(record + 6) != kNamePostScript) continue;
    const uint16_t platform = r.u16(record);
    const uint16_t length = r.u16(record + 8);
    const size_t at = strings + r.u16(record + 10);
    r.need(at, length);
    std::string text;
    const bool wide = platform == kPlatformWindows || platform == kPlatformUnicode;
    for (size_t k = wide ? 1 : 0; k < length; k += wide ? 2 : 1) {
      const char c = static_cast<char>(r.u8(at + k));
      // PostScript names are printable ASCII without PDF delimiters.
      if (c > 0x20 && c < 0x7F && std::string_view("[](){}<>/%#").find(c) == std::string::npos) {
        text.push_back(c);
      }
    }
    if (!text.empty()) return text;
  }
  return "Font";
}

}  // namespace

std::shared_ptr<const TrueTypeFont> TrueTypeFont::parse(std::string bytes,
                                                        const std::string& label) {
  // The constructor is private, so new is used rather than make_shared. The bytes are moved in
  // before the Reader is built, so the Reader refers to the font's own copy.
  std::shared_ptr<TrueTypeFont> font(new TrueTypeFont());
  font->bytes_ = std::move(bytes);
  const Reader r(font->bytes_, label);
  const auto tables = tableOffsets(r);
  FontMetrics& m = font->metrics_;

  const size_t head = tables.at("head");
  m.unitsPerEm = r.u16(head + 18);
  // unitsPerEm divides every width; the 16..16384 range keeps it from being zero.
  if (m.unitsPerEm < 16 || m.unitsPerEm > 16384) r.fail();
  m.xMin = r.s16(head + 36);
  m.yMin = r.s16(head + 38);
  m.xMax = r.s16(head + 40);
  m.yMax = r.s16(head + 42);

  const size_t hhea = tables.at("hhea");
  m.ascent = r.s16(hhea + 4);
  m.descent = r.s16(hhea + 6);
  const uint16_t longMetrics = r.u16(hhea + 34);

  m.glyphCount = r.u16(tables.at("maxp") + 4);
  // advance() falls back to the last entry, so at least one long metric is required, and no more
  // than there are glyphs.
  if (longMetrics == 0 || longMetrics > m.glyphCount) r.fail();
  const size_t hmtx = tables.at("hmtx");
  r.need(hmtx, 4 * static_cast<size_t>(longMetrics));
  font->advances_.reserve(longMetrics);
  for (uint16_t g = 0; g < longMetrics; ++g) font->advances_.push_back(r.u16(hmtx + 4 * g));

  // capHeight stays at the ascent unless OS/2 is version 2 or later, which is when sCapHeight at
  // offset 88 exists.
  m.capHeight = m.ascent;
  if (tables.count("OS/2")) {
    const size_t os2 = tables.at("OS/2");
    m.weightClass = r.u16(os2 + 4);
    if (r.u16(os2) >= 2) m.capHeight = r.s16(os2 + 88);
  }
  const size_t post = tables.at("post");
  // A 16.16 fixed-point value: 0xFFF40000 reads as −786432 / 65536 = −12.0.
  m.italicAngle = static_cast<double>(static_cast<int32_t>(r.u32(post + 4))) / 65536.0;
  m.fixedPitch = r.u32(post + 12) != 0;
  m.postScriptName = postScriptName(r, tables.at("name"));

  // Character map: the Windows full-repertoire subtable (format 12) when the
  // font has one, else the BMP subtable (format 4).
  const size_t cmap = tables.at("cmap");
  const uint16_t subtables = r.u16(cmap + 2);
  size_t format4 = 0, format12 = 0;
  // Keeps the first Unicode subtable of format 4 and the first of format 12; other platforms,
  // encodings and formats are ignored.
  for (uint16_t i = 0; i < subtables; ++i) {
    const size_t record = cmap + 4 + 8 * static_cast<size_t>(i);
    const uint16_t platform = r.u16(record);
    const uint16_t encoding = r.u16(record + 2);
    const size_t at = cmap + r.u32(record + 4);
    const uint16_t format = r.u16(at);
    const bool unicode = platform == kPlatformUnicode ||
                         (platform == kPlatformWindows &&
                          (encoding == kWindowsBmp || encoding == kWindowsFull));
    if (!unicode) continue;
    if (format == 4 && !format4) format4 = at;
    if (format == 12 && !format12) format12 = at;
  }
  if (!format4 && !format12) r.fail();
  // Every BMP code point starts at glyph 0, so characters left unmapped report no glyph.
  font->bmpGlyphs_.assign(kLastBmpCodePoint + 1, 0);
  const auto validGlyph = [&](uint32_t glyph) { return glyph < static_cast<uint32_t>(m.glyphCount); };
  if (format12) {
    // Groups of 12 bytes start at offset 16. A group crossing 0xFFFF is split, with its glyph
    // shifted to match: 0xFFF0..0x10010 from glyph 100 fills 0xFFF0..0xFFFF with glyphs 100..115
    // and adds a group starting at 0x10000 with glyph 116.
    const uint32_t groups = r.u32(format12 + 12);
    r.need(format12 + 16, 12 * static_cast<size_t>(groups));
    for (uint32_t i = 0; i < groups; ++i) {
      const size_t at = format12 + 16 + 12 * static_cast<size_t>(i);
      const char32_t first = r.u32(at), last = r.u32(at + 4);
      const uint32_t glyph = r.u32(at + 8);
      if (last < first || last > 0x10FFFF) continue;
      for (char32_t c = first; c <= std::min<char32_t>(last, kLastBmpCodePoint); ++c) {
        const uint32_t g = glyph + (c - first);
        if (validGlyph(g)) font->bmpGlyphs_[c] = static_cast<uint16_t>(g);
      }
      if (last > kLastBmpCodePoint) {
        const char32_t from = std::max<char32_t>(first, kLastBmpCodePoint + 1);
        font->supplementary_.push_back({from, last, glyph + (from - first)});
      }
    }
    // Sorted by first code point for the binary search in glyphFor.
    std::sort(font->supplementary_.begin(), font->supplementary_.end(),
              [](const Group& a, const Group& b) { return a.first < b.first; });
  } else {
    // segCountX2 sits at offset 6 and end codes start at 14. A 2-byte pad follows them, then start
    // codes, deltas and range offsets, each segCount × 2 bytes long.
    const size_t segments = r.u16(format4 + 6) / 2;
    const size_t ends = format4 + 14;
    const size_t starts = ends + 2 * segments + 2;
    const size_t deltas = starts + 2 * segments;
    const size_t rangeOffsets = deltas + 2 * segments;
    r.need(rangeOffsets, 2 * segments);
    for (size_t s = 0; s < segments; ++s) {
      const uint16_t end = r.u16(ends + 2 * s), start = r.u16(starts + 2 * s);
      const uint16_t delta = r.u16(deltas + 2 * s);
      const uint16_t rangeOffset = r.u16(rangeOffsets + 2 * s);
      for (uint32_t c = start; c <= end && start <= end; ++c) {
        uint32_t glyph = 0;
        // With no range offset, the glyph is the code plus delta modulo 65536. Otherwise the range
        // offset counts from its own slot, and a nonzero glyph read there also gets the delta. A
        // read beyond the file leaves that character unmapped.
        if (rangeOffset == 0) {
          glyph = (c + delta) & 0xFFFF;
        } else {
          const size_t at = rangeOffsets + 2 * s + rangeOffset + 2 * (c - start);
          if (at + 2 > r.size()) continue;
          glyph = r.u16(at);
          if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
        }
        if (validGlyph(glyph)) font->bmpGlyphs_[c] = static_cast<uint16_t>(glyph);
      }
    }
  }
  return font;
}

uint16_t TrueTypeFont::glyphFor(char32_t c) const {
  if (c <= kLastBmpCodePoint) return bmpGlyphs_[c];
  // upper_bound finds the first group starting after c, so the group before it is the only
  // candidate. With groups at 0x10000 and 0x1F600, c = 0x1F601 gives the second group's first
  // glyph plus 1.
  auto group = std::upper_bound(supplementary_.begin(), supplementary_.end(), c,
                                [](char32_t value, const Group& g) { return value < g.first; });
  if (group == supplementary_.begin()) return 0;
  --group;
  if (c > group->last) return 0;
  const uint32_t glyph = group->firstGlyph + (c - group->first);
  return glyph < static_cast<uint32_t>(metrics_.glyphCount) ? static_cast<uint16_t>(glyph) : 0;
}

int TrueTypeFont::advance(uint16_t glyph) const {
  // Glyphs beyond the long metrics share the last advance, since hmtx stores only side bearings
  // for them.
  return glyph < advances_.size() ? advances_[glyph] : advances_.back();
}

double TrueTypeFont::widthOf(std::u32string_view text, double size) const {
  long units = 0;
  for (char32_t c : text) units += advance(glyphFor(c));
  // Sums advances in font units and scales them to points: 1200 units at size 18 with 1000 units
  // per em gives 21.6.
  return static_cast<double>(units) * size / metrics_.unitsPerEm;
}

}  // namespace courtlark::print
