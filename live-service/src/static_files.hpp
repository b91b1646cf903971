// The web build's files, served from one folder. A request path is
// decoded and resolved inside that folder only: no "..", no NUL, no
// following a path out of the folder.
//
// Each file is read once and kept as one immutable copy that every answer
// shares, so a thousand clients downloading the WebAssembly module cost one
// module's memory, not a thousand. A file changed on disk (a new build) is
// read again; answers still being written keep the copy they started with.
// Everything derived from the bytes is made once per copy, by the first
// request that needs the file: its entity tag and, for types that compress
// well, its gzip copy with a tag of its own.
//
// The build's rule files (_headers, _redirects) are read by the service,
// never served, as a static host does.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace courtlark::live {

// Largest file served; the web build's files are far smaller.
inline constexpr std::uintmax_t kMaxStaticFileBytes = 64ull * 1024 * 1024;
// The kept copies together, plain and gzip; past this the copies are dropped
// and read again as they are asked for.
inline constexpr std::uintmax_t kMaxKeptStaticBytes = 128ull * 1024 * 1024;

// One read of a file, shared by every answer that sends it.
struct FileCopy {
  std::shared_ptr<const std::string> body;
  std::string etag;
  std::shared_ptr<const std::string> gzipBody;  // none when the file goes out plain only
  std::string gzipEtag;
};

struct StaticFile {
  std::shared_ptr<const FileCopy> copy;
  std::string contentType;
  // True when the answer depends on Accept-Encoding.
  bool compressible = false;
};

class StaticFiles {
 public:
  explicit StaticFiles(std::filesystem::path root);

  // The file for a request target's path ("/", "/assets/x.js",
  // "/downloads/"), or nothing when there is none.
  std::optional<StaticFile> find(std::string_view path) const;

 private:
  std::optional<std::filesystem::path> resolve(std::string_view path) const;
  std::shared_ptr<const FileCopy> copyOf(const std::filesystem::path& file,
                                         bool compressible) const;

  // A version of a file (its size and time), read by the first request
  // that asks for it while later ones wait for that read.
  struct KeptFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    std::once_flag read;
    std::shared_ptr<const FileCopy> copy;  // set once `read` is done
    std::uintmax_t counted = 0;            // bytes it adds to keptBytes_
  };

  std::filesystem::path root_;
  mutable std::mutex keptMutex_;
  mutable std::map<std::filesystem::path, std::shared_ptr<KeptFile>> kept_;
  mutable std::uintmax_t keptBytes_ = 0;
};

// Percent-decodes a path; nothing when an escape is malformed or decodes to
// NUL.
std::optional<std::string> decodePath(std::string_view path);

}  // namespace courtlark::live
