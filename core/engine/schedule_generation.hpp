// The schedule action: build missing pool matches, then place every pool
// match of the tournament and record what the schedule was built from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/random_source.hpp"
#include "engine/tournament_lookup.hpp"
#include "model/records.hpp"

namespace courtlark {

struct ScheduleGeneration {
  // The tournament of the match-building step, when that step changed
  // anything: the desk commits it before the schedule is placed.
  std::optional<Tournament> built;
  // The scheduled tournament; absent when scheduling stopped.
  std::optional<Tournament> tournament;
  // The sentence that stopped the action.
  std::optional<std::string> error;
};

ScheduleGeneration generateSchedule(const Tournament& tournament,
                                    const std::vector<std::string>& divisionIds, bool allDivisions,
                                    bool rebuildPoolMatches, const RandomSource& random);

// The current state of a division in the form a schedule baseline records;
// `members` is the tournament's pool members.
ScheduleDivisionBaseline scheduleDivisionBaselineOf(const Tournament& tournament,
                                                    const Division& division,
                                                    const PoolMemberIds& members);

// The baseline of the whole tournament: court count and every division.
ScheduleBaseline scheduleBaselineOf(const Tournament& tournament);

}  // namespace courtlark
