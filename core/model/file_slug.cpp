/*
 * Turns a tournament's name into a lowercase, hyphen-separated file-name stem built from ASCII
 * letters and digits, or the fallback slug.
 */
#include "model/file_slug.hpp"

namespace courtlark {

namespace {

bool isAsciiAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string fileSlugOfName(const std::string& name) {
  std::string slug;
  // The hyphen is deferred until the next kept character, so trailing separators add none and
  // leading ones are dropped by the empty check: " A&B  c " gives "a-b-c". Non-ASCII bytes count
  // as separators, so "Café" gives "caf".
  bool pendingHyphen = false;
  for (const char c : name) {
    if (!isAsciiAlphanumeric(c)) {
      pendingHyphen = true;
      continue;
    }
    if (pendingHyphen && !slug.empty()) slug += '-';
    pendingHyphen = false;
    slug += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return slug.empty() ? kFallbackSlug : slug;
}

std::string tournamentFileSlug(const Json& tournament) {
  // A non-object tournament, or a name that is missing or not a string, gives the fallback slug.
  if (!tournament.is_object()) return kFallbackSlug;
  const auto name = tournament.find("name");
  if (name == tournament.end() || !name->is_string()) return kFallbackSlug;
  return fileSlugOfName(name->get<std::string>());
}

}  // namespace courtlark
