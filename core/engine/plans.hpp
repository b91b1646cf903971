// What generation would change: each plan compares the tournament with the
// baselines its last generation runs recorded and gives an action word and
// the reasons the overview lists. Plans never fail: a baseline with missing
// members compares as different.
#pragma once

#include <string>
#include <vector>

#include "common/json.hpp"
#include "model/records.hpp"

namespace courtlark {

struct PendingChange {
  std::string id;
  std::string title;
  std::string detail;

  bool operator==(const PendingChange&) const = default;
};

struct PoolPlan {
  std::string action;  // "generate", "randomize" or "regenerate"
  std::vector<PendingChange> reasons;
};

struct SchedulePlan {
  std::string action;  // "generate", "none" or "regenerate"
  std::vector<PendingChange> reasons;
  bool rebuildPoolMatches = false;
};

struct PlayoffPlan {
  std::string action;  // "none" or "regenerate"
  std::vector<PendingChange> reasons;
};

PoolPlan planPools(const Tournament& tournament, const std::vector<std::string>& divisionIds);
SchedulePlan planSchedule(const Tournament& tournament);
PlayoffPlan planPlayoffs(const Tournament& tournament);

Json toJson(const PendingChange& change);
Json toJson(const PoolPlan& plan);
Json toJson(const SchedulePlan& plan);
Json toJson(const PlayoffPlan& plan);

}  // namespace courtlark
