// The fixed sentences and limits of pools, round robins, the schedule and
// the roster changes. Texts with a {placeholder} are filled by the caller.
#pragma once

namespace courtlark::pool_texts {

// Pools.
inline constexpr const char* kPoolNamePrefix = "Pool ";
inline constexpr const char* kNegativePoolIndex = "A pool index cannot be negative.";
inline constexpr const char* kNeedOnePool = "A division needs at least one pool.";
inline constexpr const char* kMorePoolsThanTeams = "A division cannot have more pools than teams.";
inline constexpr const char* kAddTeamsFirst = "Add teams before generating pools.";
// "{division name}: {message}"
inline constexpr const char* kDivisionMessageSeparator = ": ";

// Round robin. A round count this large is no tournament and would only
// exhaust memory; the settings field never gets near it.
inline constexpr int kMaxPoolRoundCount = 1000;
inline constexpr const char* kRoundsBelowOne = "Pool-play rounds must be at least 1.";
inline constexpr const char* kRoundsAboveLimit = "Pool-play rounds must be at most 1000.";

// Pool matches.
inline constexpr const char* kGeneratePoolsFirst = "Generate pools first.";
inline constexpr const char* kGeneratePoolsForAll = "Generate pools for all divisions first.";
inline constexpr const char* kAddTwoTeamsBefore = "Add at least two teams to ";
inline constexpr const char* kAddTwoTeamsAfter = " before generating matches.";

// Court capacity: "{pool} requires {count} simultaneous courts in round
// {round}, but this tournament has only {courtCount} courts."
inline constexpr const char* kCapacityRequires = " requires ";
inline constexpr const char* kCapacityInRound = " simultaneous courts in round ";
inline constexpr const char* kCapacityOnly = ", but this tournament has only ";
inline constexpr const char* kCapacityCourts = " courts.";

// Division timing the schedule cannot use. Minutes above a week are no
// match or rest length and would carry times past any calendar.
inline constexpr double kMaxScheduleMinutes = 10080;
inline constexpr const char* kUnreadableStartBefore = "Set a start time for ";
inline constexpr const char* kUnreadableStartAfter = " before generating the schedule.";
inline constexpr const char* kGameMinutesBefore = "Game minutes for ";
inline constexpr const char* kRestMinutesBefore = "Minimum rest minutes for ";
inline constexpr const char* kMinutesRangeAfter = " must be from 0 to 10080.";

// The passes the schedule builder may make: ten per unit and ten more.
inline constexpr int kPassesPerUnit = 10;
inline constexpr int kExtraPasses = 10;

// Roster changes.
inline constexpr const char* kDivisionNeedsName = "A division needs a name.";
inline constexpr const char* kTeamNeedsName = "A team needs a name.";
inline constexpr const char* kNoSuchDivision = "That division no longer exists.";
inline constexpr const char* kNoSuchTeam = "That team no longer exists.";
inline constexpr const char* kMoveWithinDivision = "Teams can only move within their division.";
inline constexpr const char* kUnknownSettingBefore = "A division has no setting named ";
inline constexpr const char* kSettingTextAfter = " must be text.";
inline constexpr const char* kSettingNumberAfter = " must be a number.";
inline constexpr const char* kSettingWholeAfter = " must be a whole number.";
inline constexpr const char* kUnknownSeedingMethod =
    "The seeding method must be \"cross-pool\" or \"overall\".";
inline constexpr const char* kCrossPool = "cross-pool";
inline constexpr const char* kOverall = "overall";

}  // namespace courtlark::pool_texts
