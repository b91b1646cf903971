// The fixed texts of the score sheets view: the print button, the page action and its empty panel.
#pragma once

namespace courtlark::score_sheets_view_texts {

// "▤ Print {n} sheets", the plural word even for one sheet.
inline constexpr const char* kPrintBefore = "▤ Print ";
inline constexpr const char* kPrintAfter = " sheets";

inline constexpr const char* kResultsPageAction = "Enter results →";

inline constexpr const char* kEmptyIcon = "▤";
inline constexpr const char* kEmptyHeading = "No scheduled matches";
inline constexpr const char* kEmptyText = "Generate the schedule to create printable score sheets.";
inline constexpr const char* kGoToSchedule = "Go to schedule";
inline constexpr const char* kTargetSchedule = "schedule";  // navigates there

}  // namespace courtlark::score_sheets_view_texts
