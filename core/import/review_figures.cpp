/*
 * Computes the import dialog's counts from the rows as the director has edited them. Division
 * names are compared by reviewDivisionKey, so labels that differ only in case, punctuation,
 * apostrophes or word order count as one division. The figures are recomputed from scratch on each
 * call and keep no state.
 */
#include "import/review_figures.hpp"

#include <algorithm>
#include <unordered_set>

#include "import/unicode_text.hpp"

namespace courtlark::import {

namespace {

// These characters are dropped rather than treated as separators, so "Men's" becomes the one word
// "mens".
bool isDroppedApostrophe(char32_t c) {
  return c == U'\u2019' || c == U'\u2018' || c == U'`' || c == U'\u00B4' || c == U'\'';
}

}  // namespace

// Example: "Women's 3.5 Doubles" gives the words womens, 3, 5 and doubles; sorted by code point,
// digits first, the key is "3 5 doubles womens".
std::string reviewDivisionKey(std::string_view text) {
  const std::u32string wide = decodeUtf8(trimText(text));
  std::vector<std::u32string> words;
  std::u32string word;
  for (const char32_t c : wide) {
    if (isDroppedApostrophe(c)) continue;
    if (isLetter(c) || isDigit(c)) {
      word.push_back(toLower(c));
      continue;
    }
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  }
  if (!word.empty()) words.push_back(std::move(word));
  // The sort makes word order irrelevant: "Open Mixed" and "mixed, open" both give "mixed open".
  std::sort(words.begin(), words.end());
  std::string key;
  for (const auto& each : words) {
    if (!key.empty()) key.push_back(' ');
    key += encodeUtf8(each);
  }
  return key;
}

ReviewFigures reviewFigures(const std::vector<ReviewRowState>& rows,
                            const std::vector<std::string>& divisionNames, size_t errorCount,
                            bool busy) {
  std::unordered_set<std::string> known;
  for (const auto& name : divisionNames) known.insert(reviewDivisionKey(name));
  std::unordered_set<std::string> created;
  ReviewFigures figures;
  for (const auto& row : rows) {
    // Duplicates are counted before the included check, so excluded rows still count.
    if (row.duplicate) ++figures.duplicates;
    if (!row.included) continue;
    const std::string division = trimText(row.division);
    const bool named = !division.empty();
    if (named && !trimText(row.team).empty()) {
      ++figures.ready;
    } else {
      ++figures.unresolved;
    }
    // A row without a division adds no new division, though it still counts as unresolved.
    if (!named) continue;
    std::string key = reviewDivisionKey(division);
    if (!known.count(key)) created.insert(std::move(key));
  }
  figures.newDivisions = static_cast<int64_t>(created.size());
  // Example: 4 ready rows, 0 unresolved, no errors and not busy enables the import, while one
  // unresolved row disables it.
  figures.importEnabled =
      !busy && errorCount == 0 && figures.ready > 0 && figures.unresolved == 0;
  return figures;
}

}  // namespace courtlark::import
