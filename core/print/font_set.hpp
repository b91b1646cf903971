// The five fonts of every printed document, and where a run gets them.
//
// Fonts are read once per run and shared by every later document: natively
// from the build's font folder (or the folder named by COURTLARK_FONT_DIR),
// in the page from the files it registers through the door. Registering
// replaces the set only when all five fonts read correctly.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "print/truetype_font.hpp"

namespace courtlark::print {

enum class FontKey { Body, Display, DisplayBold, Mono, MonoBold };

inline constexpr std::array<FontKey, 5> kAllFontKeys = {
    FontKey::Body, FontKey::Display, FontKey::DisplayBold, FontKey::Mono, FontKey::MonoBold};

// The key's name in drawings and in registerPdfFonts: "body", "displayBold", …
const char* fontKeyName(FontKey key);

// The file each key is read from in a font folder.
const char* fontFileName(FontKey key);

struct PdfFontSet {
  std::array<std::shared_ptr<const TrueTypeFont>, 5> fonts;

  const TrueTypeFont& operator[](FontKey key) const { return *fonts[static_cast<size_t>(key)]; }
};

// Reads the five files of a folder; fails with a sentence naming a missing
// or unreadable file.
std::shared_ptr<const PdfFontSet> loadFontFolder(const std::string& folder);

// Reads the five fonts from font bytes by key name; fails when a key is
// missing or a font cannot be read.
std::shared_ptr<const PdfFontSet> fontSetFromBytes(const std::map<std::string, std::string>& bytes);

// Makes a set the run's fonts.
void registerFontSet(std::shared_ptr<const PdfFontSet> fonts);

// The run's fonts; loads them from the font folder on first use where the
// build has one, else fails until fonts are registered.
std::shared_ptr<const PdfFontSet> runFontSet();

}  // namespace courtlark::print
