// The hosting rules that ship with the web build, applied by this server
// the way a static host applies the build's _headers and _redirects.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace courtlark::live {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::string_view kLiveApiPath = "/api/live";

// True for "/api/live" and every path below it.
bool isLiveApiPath(std::string_view path);

// Headers that the rules add for a path.
HeaderList hostingHeaders(std::string_view path);

// The permanent redirect for a path, or empty ("/downloads" → "/downloads/").
std::string redirectFor(std::string_view path);

// The Content-Type of a file by its extension.
std::string contentTypeFor(std::string_view path);

}  // namespace courtlark::live
