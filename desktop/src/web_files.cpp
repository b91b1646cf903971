/*
 * Looks up, types and unpacks the page's files that are compiled into the program. relativePath
 * unescapes and normalises a request path, and findWebFile then finds it by binary search in the
 * path-sorted table. contentTypeFor maps the file's extension to a header value. inflateWebFile
 * decompresses one gzip member from the shared blob in a single pass. findWebFile needs its table
 * sorted in the byte order that strcmp uses.
 */
#include "web_files.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "host_texts.hpp"

namespace courtlark::desktop {
namespace {

// Each entry is checked in this order against the end of the path. The match is case-sensitive, so
// "INDEX.HTML" gets the default type.
constexpr std::pair<const char*, const char*> kContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".woff2", "font/woff2"},
    {".woff", "font/woff"},
    {".ttf", "font/ttf"},
    {".txt", "text/plain; charset=utf-8"},
    {".xml", "application/xml"},
    {".map", "application/json"},
    {".csv", "text/csv; charset=utf-8"},
};
constexpr const char* kDefaultContentType = "application/octet-stream";

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "/a/b%20c" → "a/b c"; an empty path is the start page.
std::optional<std::string> relativePath(std::string_view requestPath) {
  gchar* unescaped = g_uri_unescape_segment(requestPath.data(),
                                            requestPath.data() + requestPath.size(), "/");
  if (unescaped == nullptr) return std::nullopt;  // an escaped NUL or slash
  std::string path(unescaped);
  g_free(unescaped);
  const size_t start = path.find_first_not_of('/');
  // Leading slashes are dropped, so "//index.html" names "index.html". A path made only of slashes
  // becomes empty.
  path = start == std::string::npos ? "" : path.substr(start);
  // A folder request gets its index file: "/" and "" give "index.html", and "/assets/" gives
  // "assets/index.html".
  if (path.empty() || path.back() == '/') path += kIndexFile;
  // No segment may step outside the folder; the table holds no such paths,
  // but the rule should not depend on that.
  size_t from = 0;
  // Walks every "/"-separated segment, including the last one, whose end is the end of the string.
  // An empty segment, as in "a//b", is refused as well. For "a/b", segment "a" ends at 1 and "b"
  // ends at 3; then from becomes 4 and the loop stops.
  while (from <= path.size()) {
    const size_t to = std::min(path.find('/', from), path.size());
    const std::string_view segment(path.data() + from, to - from);
    if (segment == "." || segment == ".." || segment.empty()) return std::nullopt;
    from = to + 1;
  }
  return path;
}

}  // namespace

const EmbeddedFile* findWebFile(const WebFileTable& table, std::string_view requestPath) {
  const std::optional<std::string> path = relativePath(requestPath);
  if (!path) return nullptr;
  const EmbeddedFile* end = table.files + table.count;
  const EmbeddedFile* found =
      std::lower_bound(table.files, end, *path, [](const EmbeddedFile& file, const std::string& p) {
        return std::strcmp(file.path, p.c_str()) < 0;
      });
  // lower_bound gives the first entry that is not below the path, so only an exact match is
  // returned.
  return found != end && *path == found->path ? found : nullptr;
}

std::string contentTypeFor(std::string_view path) {
  for (const auto& [extension, type] : kContentTypes) {
    if (endsWith(path, extension)) return type;
  }
  return kDefaultContentType;
}

std::optional<std::string> inflateWebFile(const WebFileTable& table, const EmbeddedFile& file) {
  GZlibDecompressor* decompressor = g_zlib_decompressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP);
  // One byte more than the file, so that a wrong size shows as a mismatch.
  std::string out(file.size + 1, '\0');
  gsize read = 0;
  gsize written = 0;
  const GConverterResult result = g_converter_convert(
      G_CONVERTER(decompressor), table.blob + file.offset, file.compressedSize, out.data(),
      out.size(), G_CONVERTER_INPUT_AT_END, &read, &written,
      nullptr);
  g_object_unref(decompressor);
  // A gzip error, output that fills the spare byte, or a short result all end here as nothing. The
  // error detail is discarded.
  if (result != G_CONVERTER_FINISHED || written != file.size) return std::nullopt;
  out.resize(written);
  return out;
}

}  // namespace courtlark::desktop
