// The service's own hosting rules: what every answer carries whatever the
// web build ships, the headers of its pages, and the content types of its
// files. The build's _headers and _redirects add to them
// (hosting_rules_file.hpp); these are applied last, so that no build can
// weaken the live API's answers.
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

// Headers the service adds to every answer for a path: nosniff, and under
// /api/live no caching or transforming, no referrer and no indexing.
HeaderList hostingHeaders(std::string_view path);

// Headers of every HTML page: the content security policy (the page's own
// scripts and WebAssembly module, styles, images, fonts, and connections to
// its own origin and to the live service's public origin, over HTTP and
// WebSocket), and that no other site may frame it.
HeaderList pageHeaders(std::string_view publicOrigin);

// True for a Content-Type of an HTML page.
bool isPageType(std::string_view contentType);

// The Content-Type of a file by its extension.
std::string contentTypeFor(std::string_view path);

}  // namespace courtlark::live
