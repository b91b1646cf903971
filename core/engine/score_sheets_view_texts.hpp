// The fixed texts of the score sheets view: its round filter, the print
// button, the page action, a card's bottom line and its empty panel.
#pragma once

namespace courtlark::score_sheets_view_texts {

// The round filter: "All rounds", then "Round {n}" valued "{n}".
inline constexpr const char* kAllRounds = "all";
inline constexpr const char* kAllRoundsLabel = "All rounds";

// "▤ Print {n} sheets", the plural word even for one sheet.
inline constexpr const char* kPrintBefore = "▤ Print ";
inline constexpr const char* kPrintAfter = " sheets";

inline constexpr const char* kResultsPageAction = "Enter results →";

// A card's bottom line: "{division} — {match label}".
inline constexpr const char* kMetaSeparator = " — ";

inline constexpr const char* kEmptyIcon = "▤";
inline constexpr const char* kEmptyHeading = "No scheduled matches";
inline constexpr const char* kEmptyText = "Generate the schedule to create printable score sheets.";
inline constexpr const char* kGoToSchedule = "Go to schedule";
inline constexpr const char* kTargetSchedule = "schedule";  // navigates there

}  // namespace courtlark::score_sheets_view_texts
