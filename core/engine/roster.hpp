// Record changes of divisions and teams: adding, renaming, removing and
// moving. They never regenerate anything; what falls out of date is left to
// the plans, except where a change would leave matches with a missing team.
#pragma once

#include <string>

#include "common/json.hpp"
#include "model/records.hpp"

namespace courtlark {

struct AddedDivision {
  Tournament tournament;
  std::string divisionId;
};

// Appends a division with the default settings, starting at 09:00 on the
// tournament's date (on `today` when the tournament has no date).
AddedDivision addDivision(const Tournament& tournament, const std::string& name,
                          const std::string& today);

Tournament renameDivision(const Tournament& tournament, const std::string& divisionId,
                          const std::string& name);

// Removes the division with its teams, pools, memberships, pool matches and
// playoff matches. Baselines and draws are left for the plans to compare.
Tournament deleteDivision(const Tournament& tournament, const std::string& divisionId);

// Replaces one setting of a division ("startTime", "gameMinutes",
// "minimumRestMinutes", "poolCount", "poolRoundCount", "playoffTeamCount",
// "playoffSeedingMethod") with the value.
Tournament updateDivisionSetting(const Tournament& tournament, const std::string& divisionId,
                                 const std::string& member, const Json& value);

struct AddedTeam {
  Tournament tournament;
  std::string teamId;
};

AddedTeam addTeam(const Tournament& tournament, const std::string& divisionId,
                  const std::string& name);

Tournament renameTeam(const Tournament& tournament, const std::string& teamId,
                      const std::string& name);

// Removes the team, its membership, its pool matches and every playoff
// match that has it on either side.
Tournament removeTeam(const Tournament& tournament, const std::string& teamId);

// Moves a team to another division; unchanged when the team or division is
// missing or the team is already there. With `clear`, both divisions lose
// their pools, matches and brackets, and every tie-break draw is dropped.
Tournament moveTeamToDivision(const Tournament& tournament, const std::string& teamId,
                              const std::string& divisionId, bool clear);

// Moves a team into another pool of its own division; unchanged when it is
// already there.
Tournament moveTeamToPool(const Tournament& tournament, const std::string& teamId,
                          const std::string& poolId);

}  // namespace courtlark
