/*
 * Maps a request path to a regular file under the root and hands out a shared, cached copy of its
 * bytes. find resolves the path and picks the content type, then asks copyOf, which keys kept_ by
 * resolved path and renews an entry when size or write time changes. Each version is read once,
 * outside keptMutex_, and past kMaxKeptStaticBytes the whole cache is emptied.
 */
#include "static_files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "entity_tags.hpp"
#include "gzip_coding.hpp"
#include "hosting_rules.hpp"
#include "hosting_rules_file.hpp"

namespace courtlark::live {

namespace fs = std::filesystem;

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Decodes in a single pass, so "%252e" becomes "%2e", not "."; an escape cut short at the end is
// refused, and '+' is left as it is.
std::optional<std::string> decodePath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (c == '%') {
      if (i + 2 >= path.size()) return std::nullopt;
      const int high = hexValue(path[i + 1]);
      const int low = hexValue(path[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (c == '\0') return std::nullopt;
    out += c;
  }
  return out;
}

// A canonical root lets resolve compare it with canonical candidates; on failure the given path is
// kept.
StaticFiles::StaticFiles(fs::path root) {
  std::error_code error;
  root_ = fs::weakly_canonical(root, error);
  if (error) root_ = std::move(root);
}

std::optional<fs::path> StaticFiles::resolve(std::string_view rawPath) const {
  const auto decoded = decodePath(rawPath);
  if (!decoded || decoded->empty() || decoded->front() != '/') return std::nullopt;
  std::string relative = decoded->substr(1);
  // "/" becomes "index.html" and "/downloads/" becomes "downloads/index.html", so no trailing
  // empty segment reaches the check below.
  if (relative.empty() || relative.back() == '/') relative += "index.html";
  // Every segment must be an ordinary name.
  std::stringstream segments(relative);
  std::string segment;
  // Runs on the decoded text, so "%2e%2e" is caught as ".." and "%2F" splits a segment; an empty
  // segment, as in "//", is refused too.
  while (std::getline(segments, segment, '/')) {
    if (segment.empty() || segment == "." || segment == ".." ||
        segment.find('\\') != std::string::npos) {
      return std::nullopt;
    }
  }
  std::error_code error;
  const fs::path candidate = fs::weakly_canonical(root_ / relative, error);
  if (error) return std::nullopt;
  // The resolved file, links followed, must still lie inside the root.
  const auto [rootEnd, candidateAt] =
      std::mismatch(root_.begin(), root_.end(), candidate.begin(), candidate.end());
  // Compares whole path components, not characters, so a root of /srv/web does not admit
  // /srv/website; candidateAt ends up at the first component below the root.
  if (rootEnd != root_.end()) return std::nullopt;
  // The rule files at the root are the service's to read, not to serve.
  if (candidateAt != candidate.end() && std::next(candidateAt) == candidate.end() &&
      isHostingRuleFileName(candidate.filename().string())) {
    // Only a rule file directly in the root is refused: "/_headers" is, "/docs/_headers" is
    // served.
    return std::nullopt;
  }
  if (!fs::is_regular_file(candidate, error)) return std::nullopt;
  return candidate;
}

namespace {

// The file's bytes and what is derived from them, or nothing when it cannot
// be read whole (it changed meanwhile, or went away).
std::shared_ptr<const FileCopy> readCopy(const fs::path& file, std::uintmax_t size,
                                         bool compressible) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return nullptr;
  auto bytes = std::make_shared<std::string>();
  bytes->resize(size);
  stream.read(bytes->data(), static_cast<std::streamsize>(size));
  // Reads exactly the size measured earlier and then demands end of file, so a file that shrank
  // fails the read and one that grew fails the peek.
  if (!stream || stream.peek() != std::char_traits<char>::eof()) return nullptr;
  auto copy = std::make_shared<FileCopy>();
  copy->etag = entityTagOf(*bytes);
  if (compressible) {
    copy->gzipBody = gzipCopy(*bytes);
    if (copy->gzipBody) copy->gzipEtag = withTagSuffix(copy->etag, kGzipTagSuffix);
  }
  copy->body = std::move(bytes);
  return copy;
}

std::uintmax_t keptSizeOf(const FileCopy& copy) {
  return copy.body->size() + (copy.gzipBody ? copy.gzipBody->size() : 0);
}

}  // namespace

std::shared_ptr<const FileCopy> StaticFiles::copyOf(const fs::path& file, bool compressible) const {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error || size > kMaxStaticFileBytes) return nullptr;
  const auto modified = fs::last_write_time(file, error);
  if (error) return nullptr;
  std::shared_ptr<KeptFile> kept;
  {
    std::lock_guard lock(keptMutex_);
    auto& slot = kept_[file];
    // A changed size or time is a new version: the old entry's counted bytes are taken back and a
    // fresh KeptFile replaces it, while answers holding the old copy keep it.
    if (!slot || slot->size != size || slot->modified != modified) {
      if (slot) keptBytes_ -= slot->counted;
      slot = std::make_shared<KeptFile>();
      slot->size = size;
      slot->modified = modified;
    }
    kept = slot;
  }
  // Read outside the lock: answers for other files go on meanwhile, and
  // those for this one wait for this one read instead of repeating it.
  std::call_once(kept->read, [&] { kept->copy = readCopy(file, size, compressible); });
  std::lock_guard lock(keptMutex_);
  const auto found = kept_.find(file);
  // The slot may have been replaced, or the cache cleared, during the read; only the current entry
  // is erased or counted, and a stale one's copy is still returned.
  const bool current = found != kept_.end() && found->second == kept;
  if (!kept->copy) {
    if (current) kept_.erase(found);  // the next request tries again
    return nullptr;
  }
  // counted is set by the first caller after the read, so later callers don't charge it again;
  // when the charge would pass the bound, every other entry is dropped first.
  if (current && kept->counted == 0) {
    const std::uintmax_t cost = keptSizeOf(*kept->copy);
    if (keptBytes_ + cost > kMaxKeptStaticBytes) {
      kept_.clear();
      keptBytes_ = 0;
      kept_[file] = kept;
    }
    kept->counted = cost;
    keptBytes_ += cost;
  }
  return kept->copy;
}

std::optional<StaticFile> StaticFiles::find(std::string_view path) const {
  const auto file = resolve(path);
  if (!file) return std::nullopt;
  StaticFile found;
  found.contentType = contentTypeFor(file->filename().string());
  found.compressible = isCompressibleType(found.contentType);
  found.copy = copyOf(*file, found.compressible);
  if (!found.copy) return std::nullopt;
  return found;
}

}  // namespace courtlark::live
