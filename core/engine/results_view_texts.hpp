// The fixed texts of the results view: its page action, a card's field
// labels, the split of a team's name into lines and the empty panel.
#pragma once

namespace courtlark::results_view_texts {

inline constexpr const char* kStandingsPageAction = "Standings →";

// A team's name shows one line per player: "Ana / Bo" reads "Ana", "Bo".
inline constexpr const char* kNameLineSeparator = " / ";

// A score field's accessible name: "{team name} score".
inline constexpr const char* kScoreLabelSuffix = " score";

inline constexpr const char* kEmptyIcon = "✓";
inline constexpr const char* kEmptyHeading = "No matches waiting for results";
inline constexpr const char* kEmptyText = "Generate and schedule pool matches first.";
inline constexpr const char* kGoToSchedule = "Go to schedule";
inline constexpr const char* kTargetSchedule = "schedule";  // navigates there

}  // namespace courtlark::results_view_texts
