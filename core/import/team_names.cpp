/*
 * Turns cell text into team names. teamNameFromText drops parenthesised notes, splits on
 * separators and rejoins the names with kTeamSeparator. teamFromGroups and teamFromColumns pick
 * values from given columns, leave out notes and contacts, and pass the joined text through it.
 * Both record the columns used and whether several values were joined.
 */
#include "import/team_names.hpp"

#include "import/messages.hpp"
#include "import/predicates.hpp"
#include "import/text_forms.hpp"
#include "import/word_match.hpp"

namespace courtlark::import {

namespace {

// Lengths of a separator starting at `at`, or 0: one of / + & , or the word
// "and" in any case.
size_t separatorLength(std::string_view text, size_t at) {
  // at must lie inside the text.
  const char c = text[at];
  if (c == '/' || c == '+' || c == '&' || c == ',') return 1;
  // "and" counts only as a whole word, so "Andrew" and "Rand" are not split; OR-ing with 0x20
  // lowers ASCII letters.
  if (at + 3 <= text.size() && (at == 0 || !isWordChar(text[at - 1]))) {
    const bool isAnd = (text[at] | 0x20) == 'a' && (text[at + 1] | 0x20) == 'n' &&
                       (text[at + 2] | 0x20) == 'd';
    if (isAnd && (at + 3 == text.size() || !isWordChar(text[at + 3]))) return 3;
  }
  return 0;
}

std::string joinedWith(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

bool cellValue(const std::vector<std::string>& row, int column, std::string& value) {
  if (column < 0 || column >= static_cast<int>(row.size())) return false;
  value = cleanCell(row[column]);
  return !value.empty();
}

}  // namespace

std::string teamNameFromText(std::string_view text) {
  const std::string cell = cleanCell(text);
  // Parenthesised notes such as "(paid)" go; a name written wholly in
  // parentheses is kept.
  std::string outside;
  std::vector<std::string> insides;
  for (size_t at = 0; at < cell.size();) {
    if (cell[at] == '(') {
      // Only a ')' before any further '(' closes the note, so an unclosed '(' and the outer one of
      // nested parentheses stay as text.
      const size_t close = cell.find_first_of("()", at + 1);
      if (close != std::string::npos && cell[close] == ')') {
        insides.push_back(cell.substr(at + 1, close - at - 1));
        // A space stands in for the note so words on either side do not merge; e.g. "Ann (paid)
        // Lee" becomes "Ann Lee", and "(Ann Lee)" falls back to its inside.
        outside.push_back(' ');
        at = close + 1;
        continue;
      }
    }
    outside.push_back(cell[at]);
    ++at;
  }
  std::string name = cleanCell(outside);
  if (name.empty()) name = cleanCell(joinedWith(insides, " "));

  std::vector<std::string> parts;
  std::string part;
  for (size_t at = 0; at < name.size();) {
    const size_t length = separatorLength(name, at);
    if (length == 0) {
      part.push_back(name[at]);
      ++at;
      continue;
    }
    parts.push_back(cleanCell(part));
    part.clear();
    at += length;
  }
  // E.g. "Ann & Bo and Cy" gives Ann, Bo and Cy; empty parts from doubled separators such as "Ann
  // // Bo" are dropped.
  parts.push_back(cleanCell(part));
  std::vector<std::string> names;
  for (auto& p : parts) {
    if (!p.empty()) names.push_back(std::move(p));
  }
  return joinedWith(names, kTeamSeparator);
}

ColumnsTeam teamFromGroups(const std::vector<std::string>& row,
                           const std::vector<std::vector<int>>& groups) {
  ColumnsTeam result;
  std::vector<std::string> names;
  for (const auto& group : groups) {
    std::vector<std::string> values;
    for (int column : group) {
      std::string value;
      if (!cellValue(row, column, value)) continue;
      result.columns.push_back(column);
      // A note's column is still recorded, though its text is not used.
      if (!looksLikeNoteOrContact(value)) values.push_back(value);
    }
    std::string name = teamNameFromText(joinedWith(values, " "));
    if (!name.empty()) names.push_back(std::move(name));
  }
  // joined counts names, not cells, so two cells of one person give one name and joined stays
  // false.
  result.team = teamNameFromText(joinedWith(names, kTeamSeparator));
  result.joined = names.size() > 1;
  return result;
}

ColumnsTeam teamFromColumns(const std::vector<std::string>& row,
                            const std::optional<std::vector<int>>& columns) {
  std::vector<int> all;
  if (!columns) {
    for (int column = 0; column < static_cast<int>(row.size()); ++column) all.push_back(column);
  }
  ColumnsTeam result;
  std::vector<std::string> values;
  for (int column : columns ? *columns : all) {
    std::string value;
    // Unlike teamFromGroups, note columns are not recorded here, and each value is a separate
    // name.
    if (!cellValue(row, column, value) || looksLikeNoteOrContact(value)) continue;
    values.push_back(value);
    result.columns.push_back(column);
  }
  result.team = teamNameFromText(joinedWith(values, kTeamSeparator));
  result.joined = values.size() > 1;
  return result;
}

}  // namespace courtlark::import
