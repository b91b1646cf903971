/*
 * Builds the shared round and court labels and the two forms of a team name from the words
 * declared in the header.
 */
#include "model/display_labels.hpp"

namespace courtlark::labels {

std::string roundLabel(int roundNumber) { return kRoundWord + std::to_string(roundNumber); }

std::string courtLabel(int courtNumber) { return kCourtWord + std::to_string(courtNumber); }

std::string courtLabel(const std::optional<int>& courtNumber) {
  return courtNumber ? courtLabel(*courtNumber) : std::string(kCourtWord) + kMissingCourt;
}

// Only the six ASCII blanks count, so any other space stays. An empty or all-blank input gives "".
std::string trimBlanks(std::string_view text) {
  const auto isBlank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

// A null team gives an empty name here, which the next line turns into "TBD".
std::string printedTeamName(const Team* team) {
  const std::string name = team ? trimBlanks(team->name) : "";
  return name.empty() ? kMissingTeam : name;
}

// No trimming happens, so a name of "  " is returned as "  ".
std::string publishedTeamName(const Team* team) { return team ? team->name : kMissingTeam; }

}  // namespace courtlark::labels
