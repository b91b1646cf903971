/*
 * Gives each font key its drawing name and file name, and builds a five-font set either from a
 * folder or from a map of bytes keyed by those names. One set per process is held behind a mutex.
 * runFontSet returns it, and on the first call with none registered it loads one from the folder
 * named by COURTLARK_FONT_DIR or from the build's default folder. registerFontSet replaces the
 * set. Both builders parse every key before returning, so a throw leaves the registered set
 * untouched.
 */
#include "print/font_set.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "common/failure.hpp"
#include "print/print_texts.hpp"

namespace courtlark::print {
namespace {

constexpr const char* kFontFolderVariable = "COURTLARK_FONT_DIR";

// Function-local statics are built on first call, so the lock and the set exist before any caller
// uses them.
std::mutex& registryLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<const PdfFontSet>& registered() {
  static std::shared_ptr<const PdfFontSet> fonts;
  return fonts;
}

std::string defaultFontFolder() {
  // An empty variable counts as unset and falls through to the build's folder.
  if (const char* folder = std::getenv(kFontFolderVariable); folder && *folder) return folder;
#ifdef COURTLARK_DEFAULT_FONT_DIR
  return COURTLARK_DEFAULT_FONT_DIR;
#else
  return "";
#endif
}

}  // namespace

const char* fontKeyName(FontKey key) {
  switch (key) {
    case FontKey::Body: return "body";
    case FontKey::Display: return "display";
    case FontKey::DisplayBold: return "displayBold";
    case FontKey::Mono: return "mono";
    case FontKey::MonoBold: return "monoBold";
  }
  // Reached only for a value outside the enum.
  return "body";
}

const char* fontFileName(FontKey key) {
  switch (key) {
    case FontKey::Body: return "Inter_400Regular.ttf";
    case FontKey::Display: return "LibreBaskerville_400Regular.ttf";
    case FontKey::DisplayBold: return "LibreBaskerville_700Bold.ttf";
    case FontKey::Mono: return "IBMPlexMono_400Regular.ttf";
    case FontKey::MonoBold: return "IBMPlexMono_700Bold.ttf";
  }
  return "";
}

std::shared_ptr<const PdfFontSet> loadFontFolder(const std::string& folder) {
  auto set = std::make_shared<PdfFontSet>();
  for (FontKey key : kAllFontKeys) {
    const std::string path = folder + "/" + fontFileName(key);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Failure(texts::fontFileMissing(path));
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The slot is indexed by the enum value, as PdfFontSet::operator[] reads it.
    set->fonts[static_cast<size_t>(key)] = TrueTypeFont::parse(std::move(bytes), fontKeyName(key));
  }
  return set;
}

std::shared_ptr<const PdfFontSet> fontSetFromBytes(const std::map<std::string, std::string>& bytes) {
  auto set = std::make_shared<PdfFontSet>();
  for (FontKey key : kAllFontKeys) {
    const auto found = bytes.find(fontKeyName(key));
    if (found == bytes.end()) throw Failure(texts::kFontsIncomplete);
    set->fonts[static_cast<size_t>(key)] = TrueTypeFont::parse(found->second, fontKeyName(key));
  }
  return set;
}

void registerFontSet(std::shared_ptr<const PdfFontSet> fonts) {
  std::lock_guard<std::mutex> hold(registryLock());
  registered() = std::move(fonts);
}

std::shared_ptr<const PdfFontSet> runFontSet() {
  std::lock_guard<std::mutex> hold(registryLock());
  // Loading happens while the lock is held, so callers racing on first use load the folder only
  // once.
  if (!registered()) {
    const std::string folder = defaultFontFolder();
    // With neither the variable nor a build folder, every call fails until registerFontSet
    // supplies fonts.
    if (folder.empty()) throw Failure(texts::kFontsNotRegistered);
    registered() = loadFontFolder(folder);
  }
  return registered();
}

}  // namespace courtlark::print
