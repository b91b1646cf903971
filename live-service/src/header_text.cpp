/*
 * Text helpers for header values: trimming spaces and tabs at both ends, and case-blind comparison
 * and prefix tests.
 */
#include "header_text.hpp"

#include <algorithm>
#include <cctype>

namespace courtlark::live {

namespace {

// The byte reaches std::tolower as unsigned, since passing it a negative char is undefined.
char lowered(unsigned char c) { return static_cast<char>(std::tolower(c)); }

}  // namespace

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

std::string_view trimSpaces(std::string_view text) {
  while (!text.empty() && isSpaceOrTab(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpaceOrTab(text.back())) text.remove_suffix(1);
  return text;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return lowered(c); });
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first, so std::equal never reads past the end of b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](unsigned char x, unsigned char y) { return lowered(x) == lowered(y); });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace courtlark::live
