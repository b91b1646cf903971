// The fixed texts and limits of results, standings, playoff brackets and the
// plans that report what generation would change. Every sentence the
// director can read from these parts lives here, word for word.
#pragma once

namespace courtlark::engine_texts {

// --- Typed pool scores -------------------------------------------------------
inline constexpr const char* kEnterWholeScores = "Enter two non-negative whole-number scores.";
// Refused when both typed scores tie and the match needs a winner.
inline constexpr const char* kOneFinalWinner = "A match must have one final winner.";

// The largest score a match record can hold. A typed number above it cannot
// be stored, so it is refused like any other unreadable score.
inline constexpr long long kMaxScore = 2147483647;

// --- Standings ---------------------------------------------------------------
// Averages and percentages closer than this are equal.
inline constexpr double kTolerance = 1e-9;
// Joins the parts of a draw key.
inline constexpr const char* kDrawKeySeparator = ":";
inline constexpr const char* kInvalidStandings = "The standings are not valid standings rows.";

// --- Playoff brackets --------------------------------------------------------
inline constexpr const char* kTooFewPlayoffTeams =
    "At least two teams are needed to create playoffs.";
// A bracket is built in full, byes included, so an absurd playoff team count
// would build an absurd bracket; the largest count that still makes sense.
inline constexpr int kMaxPlayoffTeams = 1024;
// "A playoff bracket can hold at most 1024 teams."
inline constexpr const char* kTooManyPlayoffTeamsPrefix = "A playoff bracket can hold at most ";
// Joined round the limit, prefix and suffix read "A playoff bracket can hold at most 1024 teams."
inline constexpr const char* kTooManyPlayoffTeamsSuffix = " teams.";
// Refused when creating a bracket with no division selected.
inline constexpr const char* kSelectDivisionForBracket =
    "Select a division before creating a playoff bracket.";
// With a division name between, "Generate pools and matches for Open first."
inline constexpr const char* kGenerateFirstPrefix = "Generate pools and matches for ";
inline constexpr const char* kGenerateFirstSuffix = " first.";
inline constexpr const char* kCouldNotCreateBracket = "Could not create the bracket.";
inline constexpr const char* kPlayoffScoresTied = "Playoff scores cannot be tied.";
inline constexpr const char* kPlayoffNotReady = "This playoff match is not ready for a result.";
inline constexpr const char* kPlayoffScoresInvalid =
    "Enter two different non-negative whole-number scores.";

// The same word serves both as the playoff id prefix and as the playoff match type.
inline constexpr const char* kPlayoffIdPrefix = "playoff";
inline constexpr const char* kPlayoffMatchType = "playoff";
inline constexpr const char* kScheduled = "scheduled";
inline constexpr const char* kCompleted = "completed";
// Slot names for the two sides of a match.
inline constexpr const char* kSlotA = "A";
inline constexpr const char* kSlotB = "B";
// Placeholder shown in a bracket slot with no opponent.
inline constexpr const char* kByePlaceholder = "BYE";
inline constexpr const char* kWinnerOfPrefix = "Winner of ";
// The two feeders of the third-place match.
inline constexpr const char* kLoserOfSemifinal1 = "Loser of Semifinal 1";
inline constexpr const char* kLoserOfSemifinal2 = "Loser of Semifinal 2";

// Stage names for bracket rounds and the third-place match.
inline constexpr const char* kStageFinals = "Finals";
inline constexpr const char* kStageSemifinals = "Semifinals";
inline constexpr const char* kStageQuarterfinals = "Quarterfinals";
inline constexpr const char* kStageRoundOf16 = "Round of 16";
inline constexpr const char* kStageOpeningRound = "Opening Round";
inline constexpr const char* kStageThirdPlace = "Third Place";

// --- Seeding -----------------------------------------------------------------
inline constexpr const char* kSeedingCrossPool = "cross-pool";
inline constexpr const char* kSeedingOverall = "overall";
// "Overall #3" for an overall seed; a pool seed reads "{pool name} #2" with the separator.
inline constexpr const char* kOverallLabelPrefix = "Overall #";
inline constexpr const char* kPoolRankSeparator = " #";

// --- Plans: actions ----------------------------------------------------------
inline constexpr const char* kActionGenerate = "generate";
inline constexpr const char* kActionRandomize = "randomize";
inline constexpr const char* kActionRegenerate = "regenerate";
inline constexpr const char* kActionNone = "none";

// --- Plans: setting labels ---------------------------------------------------
inline constexpr const char* kLabelPoolCount = "Number of pools";
inline constexpr const char* kLabelPoolRounds = "Pool-play rounds";
inline constexpr const char* kLabelStartTime = "Start time";
inline constexpr const char* kLabelGameMinutes = "Game minutes";
inline constexpr const char* kLabelRestMinutes = "Minimum rest minutes";
inline constexpr const char* kLabelPlayoffTeams = "Playoff teams";
inline constexpr const char* kLabelSeedingMethod = "Seeding method";
// Joins changed setting labels: "Start time, Game minutes".
inline constexpr const char* kLabelJoin = ", ";
// Pool sizes 4, 4 and 3 read "4/4/3"; an empty size list reads "none".
inline constexpr const char* kSizeListJoin = "/";
inline constexpr const char* kSizeListEmpty = "none";

// --- Plans: pool reasons -----------------------------------------------------
inline constexpr const char* kPoolCountId = "pool-count-";
inline constexpr const char* kPoolCountTitle = ": pool count changed";
// With two counts between the parts, "Pools would be rebuilt to use 4 pools instead of the
// generated 3."
inline constexpr const char* kPoolCountDetail1 = "Pools would be rebuilt to use ";
inline constexpr const char* kPoolCountDetail2 = " pools instead of the generated ";
inline constexpr const char* kPoolCountDetail3 = ".";

inline constexpr const char* kTeamsAddedId = "pool-teams-added-";
inline constexpr const char* kTeamsAddedTitle = ": teams added";
// The single-team sentence stands whole; the plural one follows its count: "3 teams are not in the
// generated pools and would be assigned."
inline constexpr const char* kTeamsAddedOne =
    "1 team is not in the generated pools and would be assigned.";
inline constexpr const char* kTeamsAddedMany =
    " teams are not in the generated pools and would be assigned.";

inline constexpr const char* kTeamsRemovedId = "pool-teams-removed-";
inline constexpr const char* kTeamsRemovedTitle = ": pool sizes are uneven";
// "2 teams were removed; the current 4/3 split would be rebalanced."
inline constexpr const char* kTeamsRemovedOne = "1 team was removed; the current ";
inline constexpr const char* kTeamsRemovedMany = " teams were removed; the current ";
inline constexpr const char* kTeamsRemovedEnd = " split would be rebalanced.";

inline constexpr const char* kPoolSizesId = "pool-sizes-";
inline constexpr const char* kPoolSizesTitle = ": pool sizes changed";
// "The generated 4/4 split is now 5/3; pools would be rebalanced."
inline constexpr const char* kPoolSizesDetail1 = "The generated ";
inline constexpr const char* kPoolSizesDetail2 = " split is now ";
inline constexpr const char* kPoolSizesDetail3 = "; pools would be rebalanced.";

// --- Plans: schedule reasons -------------------------------------------------
inline constexpr const char* kScheduleBaselineMissingId = "schedule-baseline-missing";
inline constexpr const char* kScheduleBaselineMissingTitle =
    "Schedule generation details are unavailable";
inline constexpr const char* kScheduleBaselineMissingDetail =
    "The schedule would be rebuilt from the current tournament data.";

inline constexpr const char* kScheduleCourtsId = "schedule-courts";
inline constexpr const char* kScheduleCourtsTitle = "Court count changed";
// With two court counts between, "The schedule would redistribute matches across 4 courts instead
// of 3."
inline constexpr const char* kScheduleCourtsDetail1 =
    "The schedule would redistribute matches across ";
inline constexpr const char* kScheduleCourtsDetail2 = " courts instead of ";
inline constexpr const char* kScheduleCourtsDetail3 = ".";

inline constexpr const char* kScheduleDivisionsId = "schedule-divisions";
inline constexpr const char* kScheduleDivisionsTitle = "Divisions changed";
inline constexpr const char* kScheduleDivisionsDetail =
    "The schedule would be rebuilt to match the current divisions.";

inline constexpr const char* kScheduleSettingsId = "schedule-settings-";
inline constexpr const char* kScheduleSettingsTitle = ": division settings changed";
// The detail opens with a space, so it follows the joined labels: "Start time, Game minutes
// changed; …".
inline constexpr const char* kScheduleSettingsDetail =
    " changed; the schedule would be rebuilt with the current settings.";

inline constexpr const char* kScheduleRosterId = "schedule-roster-";
inline constexpr const char* kScheduleRosterTitle = ": team roster changed";
// The added and removed words follow a count and sit between the two details.
inline constexpr const char* kScheduleRosterDetail1 = "The current roster has ";
inline constexpr const char* kScheduleRosterDetail2 =
    "; the schedule would include the current teams.";
inline constexpr const char* kRosterAdded = " added";
inline constexpr const char* kRosterRemoved = " removed";

inline constexpr const char* kSchedulePoolsId = "schedule-pools-";
inline constexpr const char* kSchedulePoolsTitle = ": pools changed";
inline constexpr const char* kSchedulePoolsDetail =
    "The schedule would use the current pool assignments and structure.";

inline constexpr const char* kScheduleOutputMissingId = "schedule-output-missing";
inline constexpr const char* kScheduleOutputMissingTitle = "Schedule output is missing";
inline constexpr const char* kScheduleOutputMissingDetail =
    "The schedule would be generated from the current tournament data.";

// --- Plans: playoff reasons --------------------------------------------------
inline constexpr const char* kPlayoffSettingsId = "playoff-settings-";
inline constexpr const char* kPlayoffSettingsTitle = ": playoff settings changed";
// Follows the joined playoff setting labels, as the schedule settings detail does.
inline constexpr const char* kPlayoffSettingsDetail =
    " changed; the playoff bracket would be regenerated with the current settings.";

}  // namespace courtlark::engine_texts
