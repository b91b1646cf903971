// The fixed texts of the desk's workflow and of the questions and notices
// around roster changes. Texts with a {placeholder} are filled by the caller.
#pragma once

namespace courtlark::desk_texts {

// The overview's workflow checklist: label and view of each step, in order.
struct ChecklistText {
  const char* label;
  const char* view;
};
inline constexpr ChecklistText kChecklist[] = {
    {"Set up divisions", "divisions"},
    {"Register teams", "teams"},
    {"Generate pools & matches", "pools"},
    {"Create the schedule", "schedule"},
    {"Enter results & standings", "results"},
    {"Build playoffs", "playoffs"},
};
inline constexpr const char* kDoneMark = "✓";

// The next-step button of a view: the view, the button's label and where it
// leads. Views not listed have none.
struct NextStepText {
  const char* view;
  const char* label;
  const char* target;
};
inline constexpr NextStepText kNextSteps[] = {
    {"teams", "Pools →", "pools"},
    {"pools", "Schedule →", "schedule"},
    {"schedule", "Score sheets →", "sheets"},
    {"sheets", "Enter results →", "results"},
    {"results", "Standings →", "standings"},
    {"standings", "Playoffs →", "playoffs"},
};

// Where a division's work continues.
inline constexpr const char* kPoolsView = "pools";
inline constexpr const char* kScheduleView = "schedule";
inline constexpr const char* kResultsView = "results";

// Roster changes: the question asked before generated data is discarded,
// and the notice after the change.
// "Delete {division} and its teams, pools, schedule, and results?"
inline constexpr const char* kDeleteDivisionBefore = "Delete ";
inline constexpr const char* kDeleteDivisionAfter = " and its teams, pools, schedule, and results?";
inline constexpr const char* kDivisionDeleted = "Division deleted.";
inline constexpr const char* kRemoveTeamQuestion =
    "This team already appears in scheduled matches. Remove it and clear dependent pool data?";
// "Move {team} to {division}? This will clear pools, ..."
inline constexpr const char* kMoveBefore = "Move ";
inline constexpr const char* kMoveTo = " to ";
inline constexpr const char* kMoveAfter =
    "? This will clear pools, matches, schedules, results, and playoffs for both divisions so "
    "they can be rebuilt.";
// "{team} moved to {division}."
inline constexpr const char* kMovedTo = " moved to ";
inline constexpr const char* kSentenceEnd = ".";

}  // namespace courtlark::desk_texts
