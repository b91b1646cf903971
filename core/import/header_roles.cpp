/*
 * Sorts a header cell into a role (division, team, participant, metadata, or none) and pairs
 * participant columns into the people of a team. headerRole takes the text headerText gives for a
 * cell and tries, in order, the whole division and team headings, then the participant patterns,
 * then the metadata words. The heading sets and the single-word metadata set are statics built on
 * the first call and then only read. isHeaderLikeRow calls headerRole on each cell, and
 * groupParticipantColumns calls participantGroupKey on each participant column to decide which
 * columns describe one person.
 */
#include "import/header_roles.hpp"

#include <map>
#include <unordered_set>

#include "import/text_forms.hpp"
#include "import/word_lists.hpp"
#include "import/word_match.hpp"

namespace courtlark::import {

namespace {

// The listed headers and their forms without spaces, for lookups by value.
template <typename List>
std::unordered_set<std::string> headerSet(const List& list) {
  // Each listed heading goes in both as written and with its spaces removed, so a cell reading
  // "firstname" matches an entry "first name". An entry without spaces is inserted twice, which
  // the set absorbs.
  std::unordered_set<std::string> set;
  for (auto entry : list) {
    set.emplace(entry);
    std::string glued;
    for (char c : entry) {
      if (c != ' ') glued.push_back(c);
    }
    set.insert(std::move(glued));
  }
  return set;
}

// No header word is longer; longer texts skip the lookups.
constexpr size_t kLongestMetadataWord = 9;
constexpr size_t kLongestNamedHeader = 26;

// Whether a metadata word stands in the header, bounded by anything but
// the letters a-z. Walks the header's runs of letters once instead of
// searching for every word.
bool hasMetadataWord(std::string_view header) {
  // Only entries without a space go in this set; two-word entries are matched by comparing two
  // neighbouring runs further down.
  static const std::unordered_set<std::string_view> singleWords = [] {
    std::unordered_set<std::string_view> set;
    for (auto word : words::kMetadataWords) {
      if (word.find(' ') == std::string_view::npos) set.insert(word);
    }
    return set;
  }();
  std::string_view previous;
  size_t previousEnd = std::string_view::npos;
  size_t at = 0;
  while (at < header.size()) {
    // Any character outside a-z ends a run: digits, spaces, punctuation and any other byte. So
    // "ab_cd9" gives the runs "ab" and "cd".
    if (header[at] < 'a' || header[at] > 'z') {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < header.size() && header[end] >= 'a' && header[end] <= 'z') ++end;
    const std::string_view run = header.substr(at, end - at);
    // The size check skips hashing a run longer than any metadata word.
    if (run.size() <= kLongestMetadataWord && singleWords.count(run)) return true;
    // Two-word entries ("e mail") are two runs one space apart.
    if (previousEnd != std::string_view::npos && at == previousEnd + 1 &&
        header[previousEnd] == ' ') {
      for (auto word : words::kMetadataWords) {
        const size_t space = word.find(' ');
        if (space != std::string_view::npos && previous == word.substr(0, space) &&
            run == word.substr(space + 1)) {
          return true;
        }
      }
    }
    previous = run;
    previousEnd = end;
    at = end;
  }
  return false;
}

// Every tail starts with a space. The empty tail accepts a stem, or a stem and number, that stands
// alone.
bool isNameTail(std::string_view tail) {
  return tail.empty() || tail == " first" || tail == " last" || tail == " first name" ||
         tail == " last name" || tail == " name";
}

// After a participant stem: an optional number (one, two, a letter or
// digits, with or without a space before it), then an optional name tail.
bool isParticipantRest(std::string_view rest) {
  if (isNameTail(rest)) return true;
  // The number is tried right after the stem (start 0) and after a single space (start 1). For
  // rest " b", start 0 fails because the first character is a space, and start 1 reads "b" as a
  // letter with an empty tail, so it is accepted. An empty rest never enters the loop, because
  // isNameTail already accepted it.
  for (size_t start = 0; start <= 1 && start < rest.size(); ++start) {
    if (start == 1 && rest[0] != ' ') break;
    const std::string_view numbered = rest.substr(start);
    for (auto word : words::kParticipantNumberWords) {
      if (startsWith(numbered, word) && isNameTail(numbered.substr(word.size()))) return true;
    }
    // Any single letter a-z counts as a number, so "x name" after a stem is accepted.
    if (numbered[0] >= 'a' && numbered[0] <= 'z' && isNameTail(numbered.substr(1))) return true;
    size_t digits = 0;
    while (digits < numbered.size() && numbered[digits] >= '0' && numbered[digits] <= '9') {
      ++digits;
    }
    if (digits > 0 && isNameTail(numbered.substr(digits))) return true;
  }
  return false;
}

bool isParticipantHeader(const std::string& header) {
  static const auto whole = headerSet(words::kParticipantWholeHeaders);
  // Headings longer than the longest listed heading skip the set lookup.
  if (header.size() <= kLongestNamedHeader && whole.count(header)) return true;
  for (auto stem : words::kParticipantStems) {
    if (startsWith(header, stem) && isParticipantRest(std::string_view(header).substr(stem.size()))) {
      return true;
    }
  }
  // Only persons 1 and 2 have short forms, with one optional space after the p. A header like "p3"
  // is not a participant by this path.
  for (std::string_view shortForm : {"p1", "p 1", "p2", "p 2"}) {
    if (!startsWith(header, shortForm)) continue;
    const std::string_view tail = std::string_view(header).substr(shortForm.size());
    if (tail.empty() || tail == " first" || tail == " last" || tail == " first name" ||
        tail == " last name" || tail == " name") {
      return true;
    }
  }
  return false;
}

// A person word, optional spaces, then one of the marks as a whole word.
template <typename Marks>
bool namesPerson(std::string_view header, const Marks& marks) {
  for (auto person : words::kPersonWords) {
    for (size_t at = header.find(person); at != std::string_view::npos;
         at = header.find(person, at + 1)) {
      // The person word must start a word. Zero or more spaces may separate it from the mark, so
      // the glued form also counts. Every occurrence of each person word is tried, not only the
      // first.
      if (at > 0 && isWordChar(header[at - 1])) continue;
      size_t next = at + person.size();
      while (next < header.size() && header[next] == ' ') ++next;
      for (auto mark : marks) {
        if (startsWithWord(header.substr(next), mark)) return true;
      }
    }
  }
  return false;
}

bool startsWithPAnd(std::string_view header, char digit) {
  if (header.empty() || header[0] != 'p') return false;
  size_t at = 1;
  while (at < header.size() && header[at] == ' ') ++at;
  // Any number of spaces may stand between the p and the digit.
  return at < header.size() && header[at] == digit;
}

}  // namespace

// The order decides ties: a header in the division set is a division even if it also fits a
// participant pattern, and metadata is checked last.
HeaderRole headerRole(std::string_view cell) {
  const std::string header = headerText(cell);
  if (header.empty()) return HeaderRole::None;
  static const auto divisionHeaders = headerSet(words::kDivisionHeaders);
  static const auto teamHeaders = headerSet(words::kTeamHeaders);
  // Headers longer than the longest listed heading skip both set lookups.
  if (header.size() <= kLongestNamedHeader) {
    if (divisionHeaders.count(header)) return HeaderRole::Division;
    if (teamHeaders.count(header)) return HeaderRole::Team;
  }
  if (isParticipantHeader(header)) return HeaderRole::Participant;
  return hasMetadataWord(header) ? HeaderRole::Ignored : HeaderRole::None;
}

// None falls out of the switch and gets the empty string.
const char* headerRoleName(HeaderRole role) {
  switch (role) {
    case HeaderRole::Division:
      return "division";
    case HeaderRole::Team:
      return "team";
    case HeaderRole::Participant:
      return "participant";
    case HeaderRole::Ignored:
      return "ignored";
    case HeaderRole::None:
      break;
  }
  return "";
}

bool isTeamIdentifierHeader(std::string_view cell) {
  const std::string header = headerText(cell);
  if (isOneOf(header, words::kTeamIdentifierHeaders)) return true;
  for (auto stem : words::kTeamIdentifierStems) {
    if (!startsWith(header, stem)) continue;
    std::string_view rest = std::string_view(header).substr(stem.size());
    // At most one space between the stem and the suffix is dropped.
    if (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
    if (isOneOf(rest, words::kTeamIdentifierSuffixes)) return true;
  }
  return false;
}

// Metadata cells do not count as named, but they still count as having a role. So one team heading
// beside one metadata heading makes a header-like row, while one team heading beside a cell with
// no role does not. Empty cells never spoil everyValueHasRole.
bool isHeaderLikeRow(const std::vector<std::string>& row) {
  int named = 0;
  bool everyValueHasRole = true;
  for (const auto& cell : row) {
    const HeaderRole role = headerRole(cell);
    if (role != HeaderRole::None && role != HeaderRole::Ignored) ++named;
    if (role == HeaderRole::None && !cleanCell(cell).empty()) everyValueHasRole = false;
  }
  return named >= 2 || (named >= 1 && everyValueHasRole);
}

std::string participantGroupKey(std::string_view cell) {
  // "FirstName" and "LastName" pair up like "First Name" and "Last Name".
  std::string header = headerText(cell);
  // Each replacement lengthens the text by one. The search resumes two characters on, inside the
  // inserted text, where a new match cannot start.
  for (auto [glued, spaced] : {std::pair{"firstname", "first name"}, {"lastname", "last name"}}) {
    for (size_t at = header.find(glued); at != std::string::npos; at = header.find(glued, at + 2)) {
      header.replace(at, std::string_view(glued).size(), spaced);
    }
  }
  // First-person marks are checked before second-person ones, so a header that names both persons
  // gets "1".
  if (namesPerson(header, words::kFirstPersonMarks) || startsWithPAnd(header, '1')) return "1";
  if (namesPerson(header, words::kSecondPersonMarks) || startsWithPAnd(header, '2')) return "2";
  // Headers with no name-part word get the empty key, which makes each such column a group of its
  // own.
  if (!containsAnyWord(header, words::kParticipantNameParts)) return "";
  // Drop the whole words first and last; what remains names the person.
  std::string rest;
  size_t at = 0;
  // The header is split on single spaces and only the whole words "first" and "last" are dropped.
  // "x first name" and "x last name" both reduce to "x name" and so join one group.
  while (at < header.size()) {
    size_t end = header.find(' ', at);
    if (end == std::string::npos) end = header.size();
    const std::string_view word = std::string_view(header).substr(at, end - at);
    if (word != "first" && word != "last") {
      if (!rest.empty()) rest.push_back(' ');
      rest += word;
    }
    at = end + 1;
  }
  return rest;
}

std::vector<std::vector<int>> groupParticipantColumns(const std::vector<std::string>& header,
                                                      const std::vector<int>& columns) {
  std::vector<std::vector<int>> groups;
  std::map<std::string, size_t> groupOfKey;
  for (int column : columns) {
    // A column beyond the header row's width has no heading and gets the empty key.
    const std::string key =
        column < static_cast<int>(header.size()) ? participantGroupKey(header[column]) : "";
    if (key.empty()) {
      groups.push_back({column});
      continue;
    }
    const auto found = groupOfKey.find(key);
    if (found == groupOfKey.end()) {
      // A group's index is fixed when its key is first seen, so groups keep the order of their
      // first column. For keys "1", "", "1" on columns 2, 3, 4, the result is [[2,4],[3]].
      groupOfKey[key] = groups.size();
      groups.push_back({column});
    } else {
      groups[found->second].push_back(column);
    }
  }
  return groups;
}

}  // namespace courtlark::import
