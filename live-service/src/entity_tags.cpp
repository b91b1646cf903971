/*
 * Builds quoted strong tags from the SHA-256 hex of a body, adds a suffix inside an existing tag's
 * quotes, and scans If-None-Match lists for a tag.
 */
#include "entity_tags.hpp"

#include "sha256.hpp"

namespace courtlark::live {

namespace {

constexpr std::string_view kWeakPrefix = "W/";

bool isSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string entityTagOf(std::string_view body, std::string_view suffix) {
  const std::string digest = sha256Hex(body);
  std::string tag;
  tag.reserve(digest.size() + suffix.size() + 2);
  tag += '"';
  tag += digest;
  tag += suffix;
  tag += '"';
  return tag;
}

std::string withTagSuffix(std::string_view tag, std::string_view suffix) {
  // Shorter than a pair of quotes: returned unchanged. Otherwise the closing quote is swapped for
  // suffix plus quote, so "\"ab\"" with "-gz" becomes "\"ab-gz\"".
  if (tag.size() < 2) return std::string(tag);
  std::string out(tag.substr(0, tag.size() - 1));
  out += suffix;
  out += '"';
  return out;
}

bool noneMatchLists(std::string_view ifNoneMatch, std::string_view tag) {
  size_t at = 0;
  while (at < ifNoneMatch.size()) {
    while (at < ifNoneMatch.size() && (isSpace(ifNoneMatch[at]) || ifNoneMatch[at] == ',')) ++at;
    if (at >= ifNoneMatch.size()) break;
    if (ifNoneMatch[at] == '*') return true;
    // The W/ prefix is dropped so the quoted part is compared alone; `tag` must include its quotes
    // to match.
    if (ifNoneMatch.substr(at, kWeakPrefix.size()) == kWeakPrefix) at += kWeakPrefix.size();
    if (at >= ifNoneMatch.size() || ifNoneMatch[at] != '"') return false;  // not a list of tags
    const auto close = ifNoneMatch.find('"', at + 1);
    if (close == std::string_view::npos) return false;
    if (ifNoneMatch.substr(at, close + 1 - at) == tag) return true;
    at = close + 1;
  }
  return false;
}

}  // namespace courtlark::live
