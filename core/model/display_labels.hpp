// The words a match is shown with wherever it is shown: the printed
// schedule, the score sheets and the live snapshot. They live here once so
// that "Court 3" on a score sheet is "Court 3" on the viewer's screen too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/records.hpp"

namespace courtlark::labels {

inline constexpr const char* kMissingTeam = "TBD";  // a side no team holds yet
inline constexpr const char* kRoundWord = "Round ";
inline constexpr const char* kCourtWord = "Court ";
inline constexpr const char* kMissingCourt = "-";  // in place of a court number on paper

// "Round 3".
std::string roundLabel(int roundNumber);

// "Court 2".
std::string courtLabel(int courtNumber);

// "Court 2", or "Court -" for a match not yet on a court. Only paper shows
// a match without a court this way; the snapshot leaves the court out.
std::string courtLabel(const std::optional<int>& courtNumber);

// The text without ASCII white space at either end, as the printed documents
// trim names. It keeps a no-break space, which the form fields would trim:
// what was stored prints as it was stored.
std::string trimBlanks(std::string_view text);

// A team's name in the two forms it is shown in (nullptr for no team). They
// part ways on a team whose stored name is blank, on purpose:
//  - on paper the name is trimmed and a blank name becomes "TBD" like a
//    missing team, since an empty line reads as a printing fault;
//  - in the snapshot the name goes out exactly as stored and only a missing
//    team becomes "TBD". Snapshots already published carry the blank name,
//    and viewers tell a changed snapshot by the hash of its bytes, so
//    publishing "TBD" there would change snapshots nobody edited.
std::string printedTeamName(const Team* team);
std::string publishedTeamName(const Team* team);

}  // namespace courtlark::labels
