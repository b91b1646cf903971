// Validators of the static files: a strong entity tag from the SHA-256 of a
// file's bytes, and the If-None-Match test that turns a repeated request
// into "304 Not Modified". The service worker checks /sw.js for updates on
// every navigation; with the tag that check costs a few hundred bytes
// instead of the whole worker, which embeds the build.
#pragma once

#include <string>
#include <string_view>

namespace courtlark::live {

// What a gzip copy's tag adds inside the quotes, so that a cache never
// takes one coding's bytes for the other's.
inline constexpr std::string_view kGzipTagSuffix = "-gz";

// The quoted strong tag of a body: "\"<sha-256 hex><suffix>\"".
std::string entityTagOf(std::string_view body, std::string_view suffix = {});

// The tag with `suffix` added inside its quotes.
std::string withTagSuffix(std::string_view tag, std::string_view suffix);

// True when an If-None-Match header is "*" or lists `tag`. The comparison is
// the weak one the header calls for: W/"x" matches "x".
bool noneMatchLists(std::string_view ifNoneMatch, std::string_view tag);

}  // namespace courtlark::live
