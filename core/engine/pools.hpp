// Splitting the teams of a division into pools.
//
// Pools are dealt at random and nothing else: the teams are shuffled and
// dealt round the pools like cards, so pool sizes differ by at most one and
// the extra teams go to the first pools.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/random_source.hpp"
#include "engine/tournament_lookup.hpp"
#include "model/records.hpp"

namespace courtlark {

// The position j in [0, bound) chosen by one draw; a draw outside [0, 1)
// is held inside the range rather than reaching past the list.
size_t drawIndex(const RandomSource& random, size_t bound);

// A new list with the same items in random order (Fisher–Yates, last
// position first); the given list is not changed.
template <typename Item>
std::vector<Item> shuffle(std::vector<Item> items, const RandomSource& random) {
  for (size_t i = items.size(); i-- > 1;) {
    const size_t j = drawIndex(random, i + 1);
    if (i != j) std::swap(items[i], items[j]);
  }
  return items;
}

// "Pool A" for index 0, "Pool Z" for 25, "Pool AA" for 26: index + 1 in
// bijective base 26. Fails for a negative index.
std::string poolName(int64_t index);

struct PoolAssignment {
  std::vector<Pool> pools;                  // index order
  std::vector<PoolMembership> memberships;  // the order the teams were dealt
};

// Deals the teams into `poolCount` new pools of the division.
PoolAssignment assignPools(const std::string& divisionId, const std::vector<Team>& teams,
                           int poolCount, const RandomSource& random);

// The teams with a membership in the pool, in the order of `teams`.
std::vector<Team> poolTeams(const std::string& poolId,
                            const std::vector<PoolMembership>& memberships,
                            const std::vector<Team>& teams);

// What pool generation records for a division: its pool count, its team ids
// sorted, and the sizes of its pools in order; `members` is the
// tournament's pool members.
PoolsBaseline poolsBaselineOf(const Tournament& tournament, const Division& division,
                              const PoolMemberIds& members);

struct GeneratedPools {
  Tournament tournament;
  int generatedCount = 0;
};

// Deals new pools for the given divisions that have teams (stored division
// order), removing their matches, brackets and the schedule baseline.
GeneratedPools generatePools(const Tournament& tournament,
                             const std::vector<std::string>& divisionIds,
                             const RandomSource& random);

}  // namespace courtlark
