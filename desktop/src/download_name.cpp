/*
 * Finds a path in a folder that doesn't exist yet for a suggested name, adding " (2)", " (3)" and
 * so on before the extension.
 */
#include "download_name.hpp"

namespace courtlark::desktop {
namespace {

constexpr const char* kFallbackName = "download";
constexpr int kMaxAttempts = 10000;

}  // namespace

std::string freeDownloadPath(const std::string& folder, const std::string& suggestedName,
                             const std::function<bool(const std::string&)>& exists) {
  // With no separator, npos + 1 is 0 and the whole name is kept.
  std::string name = suggestedName.substr(suggestedName.find_last_of("/\\") + 1);
  if (name.empty() || name == "." || name == "..") name = kFallbackName;
  const size_t dot = name.find_last_of('.');
  // A leading dot, as in ".hidden", is not an extension.
  const bool hasExtension = dot != std::string::npos && dot != 0;
  const std::string stem = hasExtension ? name.substr(0, dot) : name;
  const std::string extension = hasExtension ? name.substr(dot) : "";
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::string path = base + name;
  // Stops after number 10000 and returns the last path built.
  for (int number = 2; exists(path) && number <= kMaxAttempts; ++number) {
    path = base + stem + " (" + std::to_string(number) + ")" + extension;
  }
  return path;
}

}  // namespace courtlark::desktop
