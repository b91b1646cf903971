// Every fixed text of the printed documents and every sentence their
// operations fail with. The words they share with the live snapshot ("TBD",
// "Round 3", "Court 2") are in model/display_labels.hpp.
#pragma once

#include <string>

namespace courtlark::print::texts {

// Shared by both documents.
inline constexpr const char* kMissingPool = "Pool";
inline constexpr const char* kEllipsis = "...";
inline constexpr const char* kPartSeparator = " / ";
// Joins two parts of one printed line: the court label and pool name on a match card, the date and
// location in a division header, and the two counts, as in "12 matches · 4 courts".
inline constexpr const char* kDot = " \u00B7 ";

// The schedule.
inline constexpr const char* kScheduleTitleSuffix = " schedule";
// The document subject; its title is the tournament name followed by kScheduleTitleSuffix.
inline constexpr const char* kScheduleSubject = "Pool play schedule";
// Printed right-aligned in every division header.
inline constexpr const char* kScheduleHeading = "POOL PLAY SCHEDULE";
inline constexpr const char* kTeamsByPool = "Teams by pool";
inline constexpr const char* kMatchSchedule = "Match schedule";
// Shown under "Teams by pool" when a division has no pools, as kNoScheduledMatches is when it has
// no scheduled pool matches.
inline constexpr const char* kNoTeamsAssigned = "No teams assigned";
inline constexpr const char* kNoScheduledMatches = "No scheduled matches";
// The only content of a schedule document when no requested division exists.
inline constexpr const char* kNoScheduleSelected = "No schedule selected";
// Appended after a number, so each of these starts with a space.
inline constexpr const char* kMatchesWord = " matches";
inline constexpr const char* kCourtsWord = " courts";
inline constexpr const char* kTeamWord = " team";
inline constexpr const char* kTeamsWord = " teams";
// Followed by "index/count", as in "Time slot 2/3", and printed only when a round has more than
// one slot.
inline constexpr const char* kTimeSlotWord = "Time slot ";
// Printed between the two team names on each match card.
inline constexpr const char* kVersus = "VS";

// The score sheets.
inline constexpr const char* kSheetsTitleSuffix = " score sheets";
inline constexpr const char* kSheetsSubject = "Score sheets";
inline constexpr const char* kNoSheetsSelected = "No score sheets selected";
inline constexpr const char* kMissingDivision = "Unassigned";
inline constexpr const char* kMetaSeparator = " - ";

// Document information.
inline constexpr const char* kProducer = "Courtlark";

// Failures.
inline constexpr const char* kFontsNotRegistered =
    "The PDF fonts are not available: register them before printing.";
inline constexpr const char* kFontsIncomplete =
    "The PDF fonts must include body, display, displayBold, mono and monoBold.";
inline constexpr const char* kInvalidTournamentDate =
    "The tournament date cannot be read as a date.";
inline constexpr const char* kInvalidStartTime =
    "A match start time cannot be read as a date.";

// Each builder inserts its argument as given, without quotes.
inline std::string fontUnreadable(const std::string& label) {
  return "The PDF font " + label + " is not a readable TrueType font.";
}
inline std::string fontNotBase64(const std::string& label) {
  return "The PDF font " + label + " is not valid base64.";
}
inline std::string fontFileMissing(const std::string& path) {
  return "The PDF font file " + path + " cannot be read.";
}

}  // namespace courtlark::print::texts
