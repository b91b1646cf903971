// Renders a drawing as a PDF file: one page per drawing page, every item
// drawn exactly where the drawing puts it.
//
// The five fonts are embedded whole (never subset) as Type0 fonts with a
// CIDFontType2 descendant and Identity-H encoding, so a text is written as
// its glyph ids. Each font carries the widths of the glyphs the document
// uses and a ToUnicode map, so that the text can be searched and copied.
// Streams stay uncompressed: the WebAssembly build has no zlib.
#pragma once

#include <string>

#include "print/drawing.hpp"
#include "print/font_set.hpp"

namespace courtlark::print {

std::string writePdf(const Drawing& drawing, const PdfFontSet& fonts);

}  // namespace courtlark::print
