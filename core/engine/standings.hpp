// Pool standings, computed afresh from the completed pool matches whenever
// they are needed and never stored. Ties are broken by a fixed chain of
// criteria that ends in a random draw; the drawn values are kept in the
// tournament's standingsDraws so that a tie, once drawn, stays broken the
// same way on every later computation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "common/random_source.hpp"
#include "model/ordered_map.hpp"
#include "model/records.hpp"

namespace courtlark {

using StandingsDraws = OrderedMap<double>;

struct StandingsRow {
  std::string teamId;
  std::string teamName;
  std::string poolId;
  std::string poolName;
  int64_t played = 0;
  int64_t wins = 0;
  int64_t losses = 0;
  int64_t pointsFor = 0;
  int64_t pointsAgainst = 0;
  double differential = 0;  // average point differential per counted match
  int64_t rank = 0;         // place within the pool, from 1

  bool operator==(const StandingsRow&) const = default;
};

struct PoolStandings {
  std::string poolId;
  std::string poolName;
  std::vector<StandingsRow> rows;  // in rank order

  bool operator==(const PoolStandings&) const = default;
};

struct StandingsResult {
  std::vector<PoolStandings> standings;  // pools by ascending sortOrder
  StandingsDraws draws;                  // the given draws plus any new entries
};

// The standings of the given pools. Only completed matches of those pools
// between two current members with different scores count. The given draws
// are read and never changed; new draw entries come from `random`.
StandingsResult computeStandings(const std::vector<Pool>& pools,
                                 const std::vector<PoolMembership>& memberships,
                                 const std::vector<Team>& teams, const std::vector<Match>& matches,
                                 const StandingsDraws& draws, const RandomSource& random);

// Same entries with the same values (draws only ever grow).
bool sameDraws(const StandingsDraws& a, const StandingsDraws& b);

struct StandingsRefresh {
  std::vector<PoolStandings> standings;
  Tournament tournament;  // carries the new draws when `changed`
  bool changed = false;
};

// The desk's way to standings: the given pools and matches with the
// tournament's memberships, teams and stored draws. When a new tie was drawn
// the returned tournament stores the grown draws and `changed` is true; the
// caller saves it.
StandingsRefresh refreshStandings(const Tournament& tournament, const std::vector<Pool>& pools,
                                  const std::vector<Match>& matches, const RandomSource& random);

// The standings in scope: every pool and match of the tournament without a
// division id, else that division's pools and pool matches.
StandingsRefresh refreshStandings(const Tournament& tournament,
                                  const std::optional<std::string>& divisionId,
                                  const RandomSource& random);

// A division's pools by ascending sortOrder (stable) and its pool matches
// (matchType "pool") in stored order.
std::vector<Pool> divisionPools(const Tournament& tournament, const std::string& divisionId);
std::vector<Match> divisionMatches(const Tournament& tournament, const std::string& divisionId);

// JSON forms: rows and pools with their members in the order declared above.
Json toJson(const StandingsRow& row);
Json toJson(const PoolStandings& pool);
Json toJson(const std::vector<PoolStandings>& standings);
// Reading fails with one sentence when a member is missing or mistyped.
StandingsRow standingsRowFromJson(const Json& value);
std::vector<PoolStandings> standingsFromJson(const Json& value);

}  // namespace courtlark
