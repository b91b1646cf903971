// The fixed texts of the playoffs view: its page action, the settings row,
// the bracket's columns and cards, the empty panels, and what its two
// actions ask and say.
#pragma once

namespace courtlark::playoffs_view_texts {

// With no divisions at all.
inline constexpr const char* kExportIcon = "↧";
inline constexpr const char* kExportLabel = "Export";
inline constexpr const char* kNoDivisionIcon = "◇";
inline constexpr const char* kNoDivisionHeading = "Add a division first";
inline constexpr const char* kNoDivisionText =
    "Set up a division before creating a playoff bracket.";
inline constexpr const char* kGoToDivisions = "Go to divisions";
inline constexpr const char* kTargetDivisions = "divisions";

// The settings row.
inline constexpr const char* kTeamsLabel = "Playoff teams";
inline constexpr const char* kSeedingLabel = "Seeding method";
inline constexpr const char* kCrossPoolLabel = "Cross-pool";
inline constexpr const char* kOverallLabel = "Overall";

inline constexpr const char* kRegenerate = "↻ Regenerate bracket";

// A division without playoff matches: the first case that applies.
inline constexpr const char* kPanelIcon = "◇";
inline constexpr const char* kCompletedHeading = "Pool play completed";
inline constexpr const char* kCompletedText =
    "Use the final standings to create cross-pool single-elimination playoffs.";
inline constexpr const char* kNoPoolHeading = "Set up pool play first";
inline constexpr const char* kNoPoolText =
    "Generate pools and matches before creating the playoff bracket.";
inline constexpr const char* kNoScheduleHeading = "Create the pool schedule";
inline constexpr const char* kNoScheduleText =
    "Schedule the pool matches before entering results and building playoffs.";
inline constexpr const char* kActiveHeading = "Pool play active";
// "3 of 12 pool matches have scores. If ..."
inline constexpr const char* kActiveOf = " of ";
inline constexpr const char* kActiveAfter =
    " pool matches have scores. If the playoff bracket is built now it will continue to update "
    "as more scores are recorded in Enter results.";
inline constexpr const char* kGenerateBracket = "Generate bracket";
inline constexpr const char* kSetUpPools = "Set up pools";
inline constexpr const char* kGoToSchedule = "Go to schedule";
inline constexpr const char* kEnterResults = "Enter results";
// What a panel button does: build the bracket, or go to the division's work.
inline constexpr const char* kActionCreate = "create";
inline constexpr const char* kActionDivisionWork = "divisionWork";

// The bracket's columns, left to right.
inline constexpr const char* kColumnRoundOf16 = "Round of 16";
inline constexpr const char* kColumnQuarterfinals = "Quarterfinals";
inline constexpr const char* kColumnSemifinals = "Semifinals";
inline constexpr const char* kColumnFinals = "Finals";
inline constexpr const char* kBronze = "Bronze";

// A card.
inline constexpr const char* kNameSeparator = " / ";
inline constexpr const char* kScoreFieldAfter = " score";  // "{team name} score"
inline constexpr const char* kSaveResult = "Save result";
inline constexpr const char* kUpdateResult = "Update result";
// What a card's button does: run the result action, or bring the fields back.
inline constexpr const char* kKindSave = "save";
inline constexpr const char* kKindEdit = "edit";
inline constexpr const char* kByeAdvances = "BYE advances automatically";

// The result action.
inline constexpr const char* kResultSaved = "Playoff result saved and bracket advanced.";
inline constexpr const char* kCouldNotSaveResult = "Could not save playoff result.";
// "Changing this result clears the result of Finals. Continue?"
inline constexpr const char* kClearsOne = "Changing this result clears the result of ";
inline constexpr const char* kClearsMany = "Changing this result clears the results of ";
inline constexpr const char* kClearsEnd = ". Continue?";
inline constexpr const char* kListJoin = ", ";
inline constexpr const char* kListLastJoin = " and ";

// The view's `entries` argument when it is not what the page sends.
inline constexpr const char* kEntriesMalformed =
    "The argument entries must give each playoff match id two texts a and b.";

// The create action.
inline constexpr const char* kBracketCreated = "Playoff bracket created.";

}  // namespace courtlark::playoffs_view_texts
