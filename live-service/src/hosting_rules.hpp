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

// Headers of every HTML page: the content security policy (the page's own
// scripts and WebAssembly module, styles, images, fonts, and connections to
// its own origin and to the live service's public origin, over HTTP and
// WebSocket), and that no other site may frame it.
HeaderList pageHeaders(std::string_view publicOrigin);

// True for a Content-Type of an HTML page.
bool isPageType(std::string_view contentType);

// The permanent redirect for a path, or empty ("/downloads" → "/downloads/").
std::string redirectFor(std::string_view path);

// The Content-Type of a file by its extension.
std::string contentTypeFor(std::string_view path);

}  // namespace courtlark::live
