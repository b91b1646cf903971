/*
 * Tests words over lower-cased bytes; each byte of a multi-byte character counts as a word
 * boundary.
 */
#include "import/word_match.hpp"

namespace courtlark::import {

namespace {

bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool isAsciiAlnum(char c) {
  return isAsciiLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool isWordChar(char c) { return isAsciiAlnum(c) || c == '_'; }

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr clamps to the text's length, so a text shorter than the prefix compares unequal instead
  // of throwing.
  return text.substr(0, prefix.size()) == prefix;
}

bool startsWithWord(std::string_view text, std::string_view word) {
  return startsWith(text, word) && (text.size() == word.size() || !isWordChar(text[word.size()]));
}

bool containsWord(std::string_view text, std::string_view word) {
  // The search restarts one past each hit, so an unbounded early hit does not hide a later one:
  // "int" fails inside "print" and then matches in "print int".
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool before = at == 0 || !isWordChar(text[at - 1]);
    const size_t end = at + word.size();
    const bool after = end == text.size() || !isWordChar(text[end]);
    if (before && after) return true;
  }
  return false;
}

bool startsWithLabelled(std::string_view text, std::string_view word) {
  if (!startsWith(text, word)) return false;
  size_t at = word.size();
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  // No boundary is needed after the word, so "players" passes for "player", while a bare "player"
  // does not.
  return at < text.size() && isAsciiAlnum(text[at]);
}

}  // namespace courtlark::import
