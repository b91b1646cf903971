// What generation would change, as the overview lists it: the three plans
// worked out together, and their reasons as rows under the plan's scope.
#pragma once

#include <string>
#include <vector>

#include "engine/plans.hpp"
#include "model/records.hpp"

namespace courtlark {

struct TournamentPlans {
  PoolPlan pools;  // of every division
  SchedulePlan schedule;
  PlayoffPlan playoffs;
};

// planPools of every division, planSchedule and planPlayoffs.
TournamentPlans planTournament(const Tournament& tournament);

struct PendingRow {
  std::string key;     // "Pools-pool-count-d1-0", unique within the list
  std::string line;    // "Pools: Mixed: pool count changed"
  std::string detail;
};

// The pool reasons, then the schedule reasons, then the playoff reasons.
std::vector<PendingRow> pendingChanges(const Tournament& tournament);

}  // namespace courtlark
