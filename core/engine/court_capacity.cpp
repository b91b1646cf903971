// A pool round is placed as one block, so each round needs as many courts
// at once as it has matches; a round that can never fit stops the schedule
// before anything is placed.
#include <map>

#include "engine/pool_schedule_texts.hpp"
#include "engine/schedule.hpp"
#include "engine/tournament_lookup.hpp"

namespace courtlark {

namespace texts = pool_texts;

std::vector<ScheduleError> checkCourtCapacity(const Tournament& tournament) {
  // Matches per pool and round, counted once.
  std::map<std::string, std::map<int, int>> roundSizes;
  for (const auto& match : tournament.matches) {
    if (isPoolMatch(match)) ++roundSizes[match.poolId][match.roundNumber];
  }

  std::vector<ScheduleError> errors;
  for (const auto& division : tournament.divisions) {
    for (const auto& pool : tournament.pools) {
      if (pool.divisionId != division.id) continue;
      const auto sizes = roundSizes.find(pool.id);
      if (sizes == roundSizes.end()) continue;
      // Rounds are checked from 1 to the pool's highest round; rounds that
      // hold no match need no court.
      for (const auto& [round, count] : sizes->second) {
        if (round < 1 || count <= tournament.courtCount) continue;
        errors.push_back({division.id, division.name, pool.id, pool.name,
                          pool.name + texts::kCapacityRequires + std::to_string(count) +
                              texts::kCapacityInRound + std::to_string(round) +
                              texts::kCapacityOnly + std::to_string(tournament.courtCount) +
                              texts::kCapacityCourts});
      }
    }
  }
  return errors;
}

}  // namespace courtlark
