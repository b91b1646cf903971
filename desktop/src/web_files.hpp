// The page's files carried inside the program: a table from path to a gzip
// member inside one blob, sorted by path.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace courtlark::desktop {

struct EmbeddedFile {
  const char* path;  // relative to the web build, "/"-separated
  std::size_t offset;
  std::size_t compressedSize;
  std::size_t size;
};

struct WebFileTable {
  const EmbeddedFile* files = nullptr;
  std::size_t count = 0;
  const unsigned char* blob = nullptr;
};

// The table written at build time from the web build folder.
WebFileTable embeddedWebFiles();

// The file a request path names ("/", "/index.html", "/assets/a%20b.js"),
// or nothing when the table has none or the path tries to leave the folder.
const EmbeddedFile* findWebFile(const WebFileTable& table, std::string_view requestPath);

// The Content-Type of a file by its extension.
std::string contentTypeFor(std::string_view path);

// The whole uncompressed content of a file (used for small files such as
// the icon; the window streams the rest).
std::optional<std::string> inflateWebFile(const WebFileTable& table, const EmbeddedFile& file);

}  // namespace courtlark::desktop
