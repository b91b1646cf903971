// Matching words in lower-cased text the way the import's rules are phrased:
// "a whole word" is bounded by characters other than ASCII letters, digits
// and the underscore; "starts with the word" needs such a boundary after it.
#pragma once

#include <string_view>

namespace courtlark::import {

bool isWordChar(char c);
bool startsWith(std::string_view text, std::string_view prefix);
bool startsWithWord(std::string_view text, std::string_view word);
bool containsWord(std::string_view text, std::string_view word);
// The word, then optional spaces, then an ASCII letter or digit.
bool startsWithLabelled(std::string_view text, std::string_view word);

template <typename List>
bool startsWithAny(std::string_view text, const List& words) {
  for (auto word : words) {
    if (startsWith(text, word)) return true;
  }
  return false;
}
template <typename List>
bool startsWithAnyWord(std::string_view text, const List& words) {
  for (auto word : words) {
    if (startsWithWord(text, word)) return true;
  }
  return false;
}
template <typename List>
bool containsAnyWord(std::string_view text, const List& words) {
  for (auto word : words) {
    if (containsWord(text, word)) return true;
  }
  return false;
}
template <typename List>
bool isOneOf(std::string_view text, const List& words) {
  for (auto word : words) {
    if (text == word) return true;
  }
  return false;
}

}  // namespace courtlark::import
