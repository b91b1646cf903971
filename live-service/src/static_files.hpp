// The web build's files, served from one folder. A request path is
// decoded and resolved inside that folder only: no "..", no NUL, no
// following a path out of the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace courtlark::live {

// Largest file served; the web build's files are far smaller.
inline constexpr std::uintmax_t kMaxStaticFileBytes = 64ull * 1024 * 1024;

struct StaticFile {
  std::string body;
  std::string contentType;
};

class StaticFiles {
 public:
  explicit StaticFiles(std::filesystem::path root);

  // The file for a request target's path ("/", "/assets/x.js",
  // "/downloads/"), or nothing when there is none.
  std::optional<StaticFile> find(std::string_view path) const;

 private:
  std::optional<std::filesystem::path> resolve(std::string_view path) const;

  std::filesystem::path root_;
};

// Percent-decodes a path; nothing when an escape is malformed or decodes to
// NUL.
std::optional<std::string> decodePath(std::string_view path);

}  // namespace courtlark::live
