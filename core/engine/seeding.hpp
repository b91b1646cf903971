// Choosing the playoff seeds from pool standings: pool by pool, rank by rank
// ("cross-pool"), or every row of the division ranked together ("overall").
#pragma once

#include <string>
#include <vector>

#include "engine/standings.hpp"

namespace courtlark {

struct Seed {
  std::string teamId;
  std::string poolId;
  std::string label;  // "{pool name} #{rank}" or "Overall #{n}"

  bool operator==(const Seed&) const = default;
};

// All pool winners first (pools in standings order), then all second
// places, and so on; at most `count` seeds.
std::vector<Seed> seedCrossPool(const std::vector<PoolStandings>& standings, int64_t count);

// Every row ranked by compareOverall, then pool position, then rank.
std::vector<Seed> seedOverall(const std::vector<PoolStandings>& standings, int64_t count);

// Negative when a has the better record, positive when b has, 0 when equal:
// win percentage, wins, fewer losses, average differential, points for.
int compareOverall(const StandingsRow& a, const StandingsRow& b);

Json toJson(const Seed& seed);
Json toJson(const std::vector<Seed>& seeds);

}  // namespace courtlark
