#include "static_files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "hosting_rules.hpp"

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

StaticFiles::StaticFiles(fs::path root) {
  std::error_code error;
  root_ = fs::weakly_canonical(root, error);
  if (error) root_ = std::move(root);
}

std::optional<fs::path> StaticFiles::resolve(std::string_view rawPath) const {
  const auto decoded = decodePath(rawPath);
  if (!decoded || decoded->empty() || decoded->front() != '/') return std::nullopt;
  std::string relative = decoded->substr(1);
  if (relative.empty() || relative.back() == '/') relative += "index.html";
  // Every segment must be an ordinary name.
  std::stringstream segments(relative);
  std::string segment;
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
  if (rootEnd != root_.end()) return std::nullopt;
  if (!fs::is_regular_file(candidate, error)) return std::nullopt;
  return candidate;
}

std::shared_ptr<const std::string> StaticFiles::bytesOf(const fs::path& file) const {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error || size > kMaxStaticFileBytes) return nullptr;
  const auto modified = fs::last_write_time(file, error);
  if (error) return nullptr;
  {
    std::lock_guard lock(keptMutex_);
    const auto found = kept_.find(file);
    if (found != kept_.end() && found->second.size == size && found->second.modified == modified) {
      return found->second.bytes;
    }
  }
  // Read outside the lock: other answers go on meanwhile.
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return nullptr;
  auto bytes = std::make_shared<std::string>();
  bytes->resize(size);
  stream.read(bytes->data(), static_cast<std::streamsize>(size));
  if (!stream || stream.peek() != std::char_traits<char>::eof()) return nullptr;
  std::shared_ptr<const std::string> shared = std::move(bytes);
  std::lock_guard lock(keptMutex_);
  auto& slot = kept_[file];
  keptBytes_ -= slot.size;
  if (keptBytes_ + size > kMaxKeptStaticBytes) {
    kept_.clear();
    keptBytes_ = 0;
  }
  kept_[file] = KeptFile{size, modified, shared};
  keptBytes_ += size;
  return shared;
}

std::optional<StaticFile> StaticFiles::find(std::string_view path) const {
  const auto file = resolve(path);
  if (!file) return std::nullopt;
  auto bytes = bytesOf(*file);
  if (!bytes) return std::nullopt;
  return StaticFile{std::move(bytes), contentTypeFor(file->filename().string())};
}

}  // namespace courtlark::live
