// Small hand-made divisions for the results, standings and playoff tests:
// one division, pools named and identified by letter, teams identified by
// their names, and completed pool matches written as "A beats B 11-5".
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/standings.hpp"
#include "model/records.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark::results_fixtures {

inline const std::string kDivision = "division-1";

struct PoolSpec {
  std::string letter;                // "A" gives pool id "pool-A", name "Pool A"
  std::vector<std::string> teamIds;  // the team ids are also the team names
};

inline Tournament divisionWithPools(std::initializer_list<PoolSpec> pools,
                                    const std::string& divisionName = "Open 3.5") {
  Tournament t = testing::emptyTournament();
  Division division;
  division.id = kDivision;
  division.tournamentId = t.id;
  division.name = divisionName;
  division.startTime = "2025-03-05T09:00";
  division.poolCount = static_cast<int>(pools.size());
  t.divisions.push_back(division);
  int sortOrder = 0;
  for (const auto& spec : pools) {
    Pool pool;
    pool.id = "pool-" + spec.letter;
    pool.divisionId = kDivision;
    pool.name = "Pool " + spec.letter;
    pool.sortOrder = sortOrder++;
    t.pools.push_back(pool);
    for (const auto& teamId : spec.teamIds) {
      Team team;
      team.id = teamId;
      team.divisionId = kDivision;
      team.name = teamId;
      t.teams.push_back(team);
      t.poolMemberships.push_back({pool.id, teamId, Json::object()});
    }
  }
  return t;
}

inline Match poolMatch(const std::string& poolLetter, const std::string& a, const std::string& b) {
  Match match;
  match.id = "match-" + a + "-" + b;
  match.divisionId = kDivision;
  match.poolId = "pool-" + poolLetter;
  match.teamAId = a;
  match.teamBId = b;
  return match;
}

inline Match played(const std::string& poolLetter, const std::string& a, const std::string& b,
                    int scoreA, int scoreB) {
  Match match = poolMatch(poolLetter, a, b);
  match.status = "completed";
  match.scoreA = scoreA;
  match.scoreB = scoreB;
  return match;
}

// The team ids of one pool's rows in rank order.
inline std::vector<std::string> order(const PoolStandings& pool) {
  std::vector<std::string> ids;
  for (const auto& row : pool.rows) ids.push_back(row.teamId);
  return ids;
}

}  // namespace courtlark::results_fixtures
