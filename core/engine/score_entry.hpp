// The desk's whole step behind one typed pool score: the result recorded,
// the standings of the match's division refreshed (new draws stored), and
// the three plans of the pending changes worked out again, in one call so
// that a large tournament crosses the door once each way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/random_source.hpp"
#include "engine/plans.hpp"
#include "engine/standings.hpp"
#include "model/records.hpp"

namespace courtlark {

struct PoolScoreEntry {
  Tournament tournament;  // with the result and any new draws
  bool changed = false;   // whether it differs from the tournament given
  std::vector<PoolStandings> standings;  // of the match's division; none for an unknown match
  PoolPlan pools;         // of every division
  SchedulePlan schedule;
  PlayoffPlan playoffs;
};

// recordPoolResult, then refreshStandings of the match's division, then
// planPools of every division, planSchedule and planPlayoffs of the result.
// Fails as recordPoolResult does.
PoolScoreEntry enterPoolScore(const Tournament& tournament, const std::string& matchId,
                              int64_t scoreA, int64_t scoreB, const RandomSource& random);

// One edit of a results card: the two texts now in its fields.
struct TypedPoolScore {
  std::string message;                 // scoreEntryError of the texts, "" when none
  std::optional<PoolScoreEntry> entry;  // when the pair was ready to save
};

// scoreEntryError of the texts, then enterPoolScore when both are filled and
// the pair has no message. Typing "11" after "1" thus records 1, then 11.
TypedPoolScore typePoolScore(const Tournament& tournament, const std::string& matchId,
                             const std::string& a, const std::string& b,
                             const RandomSource& random);

}  // namespace courtlark
