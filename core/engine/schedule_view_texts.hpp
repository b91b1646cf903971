// The fixed texts of the schedule view (and the round filter its siblings
// share): its heading, the schedule button,
// the rows' words, the three empty panels, the question before pool
// matches are rebuilt and the notices after scheduling.
#pragma once

namespace courtlark::schedule_view_texts {

inline constexpr const char* kAllDivisionsHeading = "All Divisions";
inline constexpr const char* kGenerateSchedule = "Generate schedule";
inline constexpr const char* kRegenerateSchedule = "Re-generate schedule";
inline constexpr const char* kSheetsPageAction = "Score sheets →";

// The display filter's values.
inline constexpr const char* kShowScheduled = "scheduled";
inline constexpr const char* kShowAll = "all";

// The round filter of the score sheets and results views: "All rounds",
// then "Round {n}" valued "{n}".
inline constexpr const char* kAllRounds = "all";
inline constexpr const char* kAllRoundsLabel = "All rounds";

// A row.
inline constexpr const char* kNoTime = "—";
inline constexpr char kCourtBadge = 'C';  // "C2"
inline constexpr const char* kMissingDivision = "Unassigned";
inline constexpr const char* kLabelSeparator = " · ";
// A score sheet's or result card's bottom line: "{division} — {match label}".
inline constexpr const char* kMetaSeparator = " — ";
inline constexpr const char* kVersus = " vs ";
inline constexpr const char* kCompleted = "Completed";
inline constexpr const char* kScheduled = "Scheduled";

// Every scheduled match completed and hidden.
inline constexpr const char* kRemainingIcon = "✓";
inline constexpr const char* kRemainingHeading = "No scheduled matches remaining";
inline constexpr const char* kRemainingText =
    "All matches are completed. Choose “Show all” to review them.";

// No schedule yet.
inline constexpr const char* kNoScheduleIcon = "◷";
inline constexpr const char* kNoScheduleHeading = "No schedule yet";
inline constexpr const char* kPoolsFirstText =
    "Generate pool matches first, then create a fixed-court schedule.";
inline constexpr const char* kGoToPools = "Go to pools";
// "Now that pools have been assigned for {subject}, ..."
inline constexpr const char* kAssignedBefore = "Now that pools have been assigned for ";
inline constexpr const char* kAssignedScheduleAfter = ", create a fixed-court schedule.";
inline constexpr const char* kAssignedMatchesAfter = ", it's time to generate matches.";
inline constexpr const char* kSubjectAll = "all divisions";
inline constexpr const char* kSubjectOne = "this division";

// Where an empty panel's button leads.
inline constexpr const char* kTargetPools = "pools";
inline constexpr const char* kTargetSchedule = "schedule";

inline constexpr const char* kRebuildQuestion =
    "Re-generate the schedule and rebuild pool matches for the current teams and pools? "
    "Existing pool results will be discarded.";
inline constexpr const char* kScheduleGenerated = "Pool schedule generated.";
inline constexpr const char* kScheduleRegenerated = "Pool schedule regenerated.";

}  // namespace courtlark::schedule_view_texts
