/*
 * Writes a PDF 1.7 file from a drawing in two passes. First every page's content stream is
 * rendered, which records per font the glyph ids that appear and the character each came from.
 * Then the objects are written in a fixed numbering: catalog 1, pages 2, info 3, shared resources
 * 4, five objects per font from 5, then a page object and its content stream for each page. The
 * cross-reference table is built from the byte offsets ObjectWriter recorded. Font widths and
 * ToUnicode maps depend on the recorded glyphs, so all content must exist before fonts are
 * written.
 */
#include "print/pdf_writer.hpp"

#include <cmath>
#include <cstdio>
#include <map>

#include "print/print_texts.hpp"
#include "common/utf8.hpp"

namespace courtlark::print {
namespace {

constexpr double kBoxBorderWidth = 0.75;
constexpr double kBezierCircle = 0.5522847498;  // control distance of a quarter circle
constexpr double kGlyphSpaceUnits = 1000;
constexpr size_t kMappingsPerBlock = 100;       // bfchar blocks hold at most 100 entries
// The StemV written depends only on whether the font's weight class reaches kBoldWeight.
constexpr double kRegularStemV = 80, kBoldStemV = 140;
constexpr int kBoldWeight = 600;
// Every descriptor carries the symbolic bit; fixed pitch is added only for fonts whose metrics say
// so.
constexpr int kFlagFixedPitch = 1, kFlagSymbolic = 4;
// The second comment line holds bytes above 127, which the format uses to mark the file as binary.
constexpr const char* kHeader = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";

// Numbers with at most four decimals, never in exponent form and never
// depending on the C locale.
void appendNumber(std::string& out, double value) {
  // Rounds once to ten-thousandths, then prints the whole and fractional parts as integers. -1.5
  // gives -15000, which prints "-1" then ".5". 0.12345 gives 1235, which prints "0.1235". -0.00001
  // rounds to 0 and prints "0" with no sign.
  long long scaled = std::llround(value * 10000);
  if (scaled < 0) {
    out.push_back('-');
    scaled = -scaled;
  }
  out += std::to_string(scaled / 10000);
  long long fraction = scaled % 10000;
  if (fraction == 0) return;
  char digits[5] = {'0', '0', '0', '0', 0};
  // Fills the four fraction digits from the right so leading zeros stay: 0.05 gives a fraction of
  // 500, which becomes "0500" and is trimmed to "05".
  for (int i = 3; i >= 0; --i, fraction /= 10) digits[i] = static_cast<char>('0' + fraction % 10);
  int length = 4;
  while (length > 0 && digits[length - 1] == '0') --length;
  out.push_back('.');
  out.append(digits, length);
}

void appendHex16(std::string& out, unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Exactly four uppercase digits, high nibble first: 0x41 gives "0041".
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xF]);
}

// A text string in UTF-16BE with its byte order mark, for any script.
std::string textString(const std::string& text) {
  std::string out = "<FEFF";
  for (char32_t c : decodeUtf8(text)) {
    // Characters beyond the BMP become a surrogate pair: U+1F600 gives v = 0xF600, so the pair is
    // D83D then DE00.
    if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      appendHex16(out, 0xD800 + static_cast<unsigned>(v >> 10));
      appendHex16(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
    } else {
      appendHex16(out, static_cast<unsigned>(c));
    }
  }
  return out + ">";
}

struct Fonts {
  const PdfFontSet& set;
  // Per font, the glyphs used and the character each stands for.
  std::array<std::map<uint16_t, char32_t>, kAllFontKeys.size()> used;
};

void appendColor(std::string& out, const Color& c, const char* operation) {
  appendNumber(out, c.r / 255.0);
  out.push_back(' ');
  appendNumber(out, c.g / 255.0);
  out.push_back(' ');
  appendNumber(out, c.b / 255.0);
  out.push_back(' ');
  out += operation;
  out.push_back('\n');
}

void appendPoint(std::string& out, double x, double y, const char* operation) {
  appendNumber(out, x);
  out.push_back(' ');
  appendNumber(out, y);
  out.push_back(' ');
  out += operation;
  out.push_back('\n');
}

void appendCurve(std::string& out, double x1, double y1, double x2, double y2, double x3,
                 double y3) {
  for (double v : {x1, y1, x2, y2, x3, y3}) {
    appendNumber(out, v);
    out.push_back(' ');
  }
  out += "c\n";
}

struct ContentWriter {
  std::string& out;
  Fonts& fonts;
  double pageHeight;

  void operator()(const TextItem& t) const {
    // The key's index is also its resource name /F<index>, which matches the names writePdf puts
    // in the shared resources.
    const size_t key = static_cast<size_t>(t.font);
    const TrueTypeFont& font = fonts.set[t.font];
    out += "BT\n/F";
    out += std::to_string(key);
    out.push_back(' ');
    appendNumber(out, t.size);
    out += " Tf\n";
    appendColor(out, t.color, "rg");
    appendNumber(out, t.spacing);
    out += " Tc\n";
    // PDF y grows upward, so the baseline sits `size` below `top`: on a page 792 high, top 72 and
    // size 10 give y 710.
    appendPoint(out, t.x, pageHeight - t.top - t.size, "Td");
    out.push_back('<');
    for (char32_t c : decodeUtf8(t.text)) {
      // Identity-H reads two-byte codes, so each character is written as its four-hex-digit glyph
      // id and recorded for the font's widths and ToUnicode map.
      const uint16_t glyph = font.glyphFor(c);
      fonts.used[key].emplace(glyph, c);
      appendHex16(out, glyph);
    }
    out += "> Tj\nET\n";
  }

  void operator()(const RuleItem& r) const {
    appendColor(out, r.color, "RG");
    appendNumber(out, r.thickness);
    out += " w\n";
    // The stroke is centred on this y, so the thickness spreads evenly above and below `top`.
    const double y = pageHeight - r.top;
    appendPoint(out, r.x, y, "m");
    appendPoint(out, r.x + r.length, y, "l");
    out += "S\n";
  }

  void operator()(const BoxItem& b) const {
    appendColor(out, b.fill, "rg");
    appendColor(out, b.border, "RG");
    appendNumber(out, kBoxBorderWidth);
    out += " w\n";
    // k places each corner's control points so a cubic approximates a quarter circle. With radius
    // 0, k is 0 as well and the corners come out square.
    const double r = b.radius, k = kBezierCircle * b.radius;
    const double left = b.x, right = b.x + b.width;
    const double top = pageHeight - b.top, bottom = pageHeight - b.top - b.height;
    // The path starts on the top edge after the left corner and runs clockwise; h closes it and B
    // fills and strokes it in one operation.
    appendPoint(out, left + r, top, "m");
    appendPoint(out, right - r, top, "l");
    appendCurve(out, right - r + k, top, right, top - r + k, right, top - r);
    appendPoint(out, right, bottom + r, "l");
    appendCurve(out, right, bottom + r - k, right - r + k, bottom, right - r, bottom);
    appendPoint(out, left + r, bottom, "l");
    appendCurve(out, left + r - k, bottom, left, bottom + r - k, left, bottom + r);
    appendPoint(out, left, top - r, "l");
    appendCurve(out, left, top - r + k, left + r - k, top, left + r, top);
    out += "h\nB\n";
  }
};

class ObjectWriter {
 public:
  explicit ObjectWriter(std::string& out) : out_(out) {}

  void begin(int number) {
    // The offset table grows to fit the object number, so objects can be begun in any order.
    if (offsets_.size() <= static_cast<size_t>(number)) offsets_.resize(number + 1, 0);
    offsets_[number] = out_.size();
    out_ += std::to_string(number);
    out_ += " 0 obj\n";
  }
  void object(int number, const std::string& body) {
    begin(number);
    out_ += body;
    out_ += "\nendobj\n";
  }
  // /Length counts only the data; the newline added before endstream is not part of it.
  void stream(int number, const std::string& dictionaryExtra, const std::string& data) {
    begin(number);
    out_ += "<< /Length ";
    out_ += std::to_string(data.size());
    out_ += dictionaryExtra;
    out_ += " >>\nstream\n";
    out_ += data;
    out_ += "\nendstream\nendobj\n";
  }
  void finish(int root, int info) {
    const size_t xref = out_.size();
    // Entry 0 is the free-list head with generation 65535.
    out_ += "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char line[24];
    for (size_t i = 1; i < offsets_.size(); ++i) {
      // Each entry is exactly 20 bytes (ten offset digits, a space, five generation digits, a
      // space, "n", a space and a newline), which fits the 24-byte buffer with its terminator.
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets_[i]);
      out_ += line;
    }
    out_ += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " +
            std::to_string(root) + " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
  }

 private:
  std::string& out_;
  std::vector<size_t> offsets_;
};

std::string ref(int number) { return std::to_string(number) + " 0 R"; }

double scaled(const TrueTypeFont& font, double units) {
  // Converts font units to the 1000-per-em glyph space: an advance of 1229 in a 2048-unit em gives
  // 600.09765625, printed as 600.0977.
  return units * kGlyphSpaceUnits / font.metrics().unitsPerEm;
}

std::string toUnicodeMap(const std::map<uint16_t, char32_t>& used) {
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<std::pair<uint16_t, char32_t>> entries;
  for (const auto& [glyph, c] : used) {
    // Glyph 0 gets no Unicode mapping; every other used glyph maps to the character recorded for
    // it.
    if (glyph != 0) entries.emplace_back(glyph, c);
  }
  // Entries are split into blocks of at most kMappingsPerBlock, so 250 entries give blocks of 100,
  // 100 and 50.
  for (size_t i = 0; i < entries.size(); i += kMappingsPerBlock) {
    const size_t end = std::min(entries.size(), i + kMappingsPerBlock);
    cmap += std::to_string(end - i) + " beginbfchar\n";
    for (size_t k = i; k < end; ++k) {
      cmap.push_back('<');
      appendHex16(cmap, entries[k].first);
      cmap += "> <";
      const char32_t c = entries[k].second;
      // Characters beyond the BMP are written as a UTF-16 surrogate pair, as in textString.
      if (c >= 0x10000) {
        appendHex16(cmap, 0xD800 + static_cast<unsigned>((c - 0x10000) >> 10));
        appendHex16(cmap, 0xDC00 + static_cast<unsigned>((c - 0x10000) & 0x3FF));
      } else {
        appendHex16(cmap, static_cast<unsigned>(c));
      }
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
  return cmap;
}

std::string widthArray(const TrueTypeFont& font, const std::map<uint16_t, char32_t>& used) {
  std::string widths = "[";
  // One "gid [width]" pair per used glyph, in ascending glyph order; a font the document never
  // uses gets an empty array.
  for (const auto& entry : used) {
    widths += std::to_string(entry.first) + " [";
    appendNumber(widths, scaled(font, font.advance(entry.first)));
    widths += "] ";
  }
  return widths + "]";
}

void writeFont(ObjectWriter& objects, const TrueTypeFont& font,
               const std::map<uint16_t, char32_t>& used, int first) {
  const FontMetrics& m = font.metrics();
  // Each font takes five consecutive numbers starting at `first`, which writePdf spaces
  // kObjectsPerFont apart.
  const int type0 = first, cidFont = first + 1, descriptor = first + 2, file = first + 3,
            toUnicode = first + 4;
  const std::string name = "/" + m.postScriptName;
  objects.object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                            " /Encoding /Identity-H /DescendantFonts [" + ref(cidFont) +
                            "] /ToUnicode " + ref(toUnicode) + " >>");
  std::string defaultWidth;
  // /DW is glyph 0's advance, which applies to any glyph not listed in /W.
  appendNumber(defaultWidth, scaled(font, font.advance(0)));
  objects.object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                              " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                              "/Supplement 0 >> /FontDescriptor " + ref(descriptor) +
                              " /DW " + defaultWidth + " /W " + widthArray(font, used) +
                              " /CIDToGIDMap /Identity >>");
  std::string box;
  for (int v : {m.xMin, m.yMin, m.xMax, m.yMax}) {
    appendNumber(box, scaled(font, v));
    box.push_back(' ');
  }
  std::string numbers = " /ItalicAngle ";
  appendNumber(numbers, m.italicAngle);
  numbers += " /Ascent ";
  appendNumber(numbers, scaled(font, m.ascent));
  numbers += " /Descent ";
  appendNumber(numbers, scaled(font, m.descent));
  numbers += " /CapHeight ";
  appendNumber(numbers, scaled(font, m.capHeight));
  numbers += " /StemV ";
  appendNumber(numbers, m.weightClass >= kBoldWeight ? kBoldStemV : kRegularStemV);
  const int flags = kFlagSymbolic | (m.fixedPitch ? kFlagFixedPitch : 0);
  objects.object(descriptor, "<< /Type /FontDescriptor /FontName " + name + " /Flags " +
                                 std::to_string(flags) + " /FontBBox [" + box + "]" + numbers +
                                 " /FontFile2 " + ref(file) + " >>");
  // The font program is embedded as read and uncompressed, so /Length1 equals the stream's
  // /Length.
  objects.stream(file, " /Length1 " + std::to_string(font.bytes().size()), font.bytes());
  objects.stream(toUnicode, "", toUnicodeMap(used));
}

}  // namespace

std::string writePdf(const Drawing& drawing, const PdfFontSet& fontSet) {
  Fonts fonts{fontSet, {}};
  std::vector<std::string> contents;
  contents.reserve(drawing.pages.size());
  for (const auto& page : drawing.pages) {
    std::string content;
    // The reserve is only a size guess per item; content still grows as needed.
    content.reserve(page.items.size() * 96);
    const ContentWriter writer{content, fonts, page.height};
    for (const auto& item : page.items) std::visit(writer, item);
    contents.push_back(std::move(content));
  }

  constexpr int kCatalog = 1, kPages = 2, kInfo = 3, kResources = 4, kFirstFont = 5;
  constexpr int kObjectsPerFont = 5;
  // With five fonts, page objects begin at 5 + 5 × 5 = 30; page i is object 30 + 2i and its
  // content stream is 31 + 2i.
  const int firstPage = kFirstFont + kObjectsPerFont * static_cast<int>(kAllFontKeys.size());

  size_t fontBytes = 0;
  for (FontKey key : kAllFontKeys) fontBytes += fontSet[key].bytes().size();
  size_t contentBytes = 0;
  for (const auto& content : contents) contentBytes += content.size() + 200;
  std::string out;
  // The reserve covers the embedded fonts, the content plus a margin per page, and 64 KiB for the
  // remaining objects.
  out.reserve(fontBytes + contentBytes + 64 * 1024);
  out += kHeader;
  ObjectWriter objects(out);

  objects.object(kCatalog, "<< /Type /Catalog /Pages " + ref(kPages) + " >>");
  std::string kids;
  for (size_t i = 0; i < contents.size(); ++i) {
    // The kids list must use the same numbering as the page objects written in the last loop.
    kids += ref(firstPage + 2 * static_cast<int>(i)) + " ";
  }
  objects.object(kPages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                             std::to_string(contents.size()) + " >>");
  // Title and subject go through textString so that any script survives; the producer text goes in
  // as a literal string.
  objects.object(kInfo, "<< /Title " + textString(drawing.title) + " /Subject " +
                            textString(drawing.subject) + " /Producer (" + texts::kProducer +
                            ") /Creator (" + texts::kProducer + ") >>");
  std::string fontRefs;
  for (size_t k = 0; k < kAllFontKeys.size(); ++k) {
    fontRefs += "/F" + std::to_string(k) + " " +
                ref(kFirstFont + kObjectsPerFont * static_cast<int>(k)) + " ";
  }
  // All pages share this one resource dictionary, so every page can use every font.
  objects.object(kResources, "<< /Font << " + fontRefs + ">> /ProcSet [/PDF /Text] >>");
  for (size_t k = 0; k < kAllFontKeys.size(); ++k) {
    writeFont(objects, fontSet[kAllFontKeys[k]], fonts.used[k],
              kFirstFont + kObjectsPerFont * static_cast<int>(k));
  }
  for (size_t i = 0; i < contents.size(); ++i) {
    const int pageObject = firstPage + 2 * static_cast<int>(i);
    std::string box = "[0 0 ";
    appendNumber(box, drawing.pages[i].width);
    box.push_back(' ');
    appendNumber(box, drawing.pages[i].height);
    box.push_back(']');
    objects.object(pageObject, "<< /Type /Page /Parent " + ref(kPages) + " /MediaBox " + box +
                                   " /Resources " + ref(kResources) + " /Contents " +
                                   ref(pageObject + 1) + " >>");
    // The page object points at pageObject + 1, so the content stream must take that number.
    objects.stream(pageObject + 1, "", contents[i]);
  }
  // The trailer must come last, because it needs the offsets of every object written before it.
  objects.finish(kCatalog, kInfo);
  return out;
}

}  // namespace courtlark::print
