// A division setting's field as the director types it: the value to store
// for the typed text, with the clamps the settings fields apply.
#pragma once

#include <string>
#include <string_view>

#include "common/json.hpp"

namespace courtlark {

// The value that `updateDivisionSetting` stores for text typed into the
// member's field:
//   "startTime", "playoffSeedingMethod"  the text as typed;
//   "gameMinutes", "minimumRestMinutes"  the number (an emptied field gives 0);
//   "poolCount", "poolRoundCount", "playoffTeamCount"
//                                        the number, at least 1.
// Fails for an unknown member, and for text that is no finite number.
Json divisionSettingValue(const std::string& member, std::string_view typed);

}  // namespace courtlark
