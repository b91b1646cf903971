/*
 * Deals a division's teams into pools at random and builds the tournament that results when chosen
 * divisions are dealt again. drawIndex turns one random draw into a list position for the shuffle,
 * and assignPools makes lettered pools and deals the shuffled teams round them. generatePools runs
 * assignPools for each chosen division that has teams, then rebuilds a copy of the tournament. It
 * drops those divisions' old pools, memberships, pool matches and playoff matches, appends the new
 * pools, clears the schedule baseline and records a fresh pools baseline per dealt division.
 */
#include "engine/pools.hpp"

#include <unordered_set>

#include "common/failure.hpp"
#include "engine/pool_schedule_texts.hpp"
#include "engine/tournament_lookup.hpp"
#include "model/ids.hpp"

namespace courtlark {

namespace texts = pool_texts;

namespace {

// The base of the pool letters: one letter per digit in poolName.
constexpr int kLettersInAlphabet = 26;

}  // namespace

size_t drawIndex(const RandomSource& random, size_t bound) {
  const double draw = random();
  // NaN and negative draws fall to the first position, draws of 1 or more
  // to the last: a broken source must not index past the list.
  if (!(draw > 0)) return 0;
  const double scaled = draw * static_cast<double>(bound);
  if (scaled >= static_cast<double>(bound)) return bound - 1;
  // scaled is positive and below bound here, so the cast truncates to the floor: draw 0.6 with
  // bound 4 gives 2.4 and position 2.
  return static_cast<size_t>(scaled);
}

// Letters are prepended, so the most significant comes first: index 27 gives n 28, then 27 % 26 =
// 1 ('B') and n 1, then 'A', so "AB".
std::string poolName(int64_t index) {
  if (index < 0) throw Failure(texts::kNegativePoolIndex);
  std::string letters;
  int64_t n = index + 1;
  while (n > 0) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % kLettersInAlphabet));
    n = (n - 1) / kLettersInAlphabet;
  }
  return texts::kPoolNamePrefix + letters;
}

PoolAssignment assignPools(const std::string& divisionId, const std::vector<Team>& teams,
                           int poolCount, const RandomSource& random) {
  if (poolCount < 1) throw Failure(texts::kNeedOnePool);
  // An empty team list counts as one team, so one pool is accepted with no teams while two or more
  // pools are refused.
  const size_t teamCount = teams.empty() ? 1 : teams.size();
  if (static_cast<size_t>(poolCount) > teamCount) throw Failure(texts::kMorePoolsThanTeams);

  PoolAssignment assignment;
  for (int index = 0; index < poolCount; ++index) {
    Pool pool;
    pool.id = makeId("pool");
    pool.divisionId = divisionId;
    pool.name = poolName(index);
    pool.sortOrder = index;
    assignment.pools.push_back(std::move(pool));
  }
  // The shuffled copy leaves the caller's list in its order.
  const std::vector<Team> dealt = shuffle(teams, random);
  for (size_t k = 0; k < dealt.size(); ++k) {
    PoolMembership membership;
    // Team k goes to pool k mod poolCount: 7 teams over 3 pools gives sizes 3, 2, 2, the first
    // pool taking the extra.
    membership.poolId = assignment.pools[k % assignment.pools.size()].id;
    membership.teamId = dealt[k].id;
    assignment.memberships.push_back(std::move(membership));
  }
  return assignment;
}

std::vector<Team> poolTeams(const std::string& poolId,
                            const std::vector<PoolMembership>& memberships,
                            const std::vector<Team>& teams) {
  // A set of member ids, so a team listed twice in the pool still appears once.
  std::unordered_set<std::string> members;
  for (const auto& membership : memberships) {
    if (membership.poolId == poolId) members.insert(membership.teamId);
  }
  std::vector<Team> out;
  for (const auto& team : teams) {
    if (members.count(team.id)) out.push_back(team);
  }
  return out;
}

// Pool sizes follow poolsInOrder, so the baseline's size list lines up with the pools' sort order.
PoolsBaseline poolsBaselineOf(const Tournament& tournament, const Division& division,
                              const PoolMemberIds& members) {
  PoolsBaseline baseline;
  baseline.poolCount = division.poolCount;
  baseline.teamIds = sortedTeamIdsOfDivision(tournament, division.id);
  for (const auto& pool : poolsInOrder(tournament, division.id)) {
    baseline.poolSizes.push_back(static_cast<int>(members.of(pool.id).size()));
  }
  return baseline;
}

GeneratedPools generatePools(const Tournament& tournament,
                             const std::vector<std::string>& divisionIds,
                             const RandomSource& random) {
  std::vector<Division> generated;
  for (const auto& division : divisionsWithIds(tournament, divisionIds)) {
    // Divisions with no teams are skipped quietly rather than failing.
    if (!teamsOfDivision(tournament, division.id).empty()) generated.push_back(division);
  }
  if (generated.empty()) throw Failure(texts::kAddTeamsFirst);

  std::vector<PoolAssignment> assignments;
  for (const auto& division : generated) {
    // Any failing division aborts the whole call before the tournament copy is touched.
    try {
      assignments.push_back(assignPools(division.id, teamsOfDivision(tournament, division.id),
                                        division.poolCount, random));
    } catch (const Failure& failure) {
      // The message names the division, so the director can see which one refused its pool count.
      throw Failure(division.name + texts::kDivisionMessageSeparator + failure.what());
    }
  }

  std::unordered_set<std::string> generatedIds;
  for (const auto& division : generated) generatedIds.insert(division.id);
  // Old pool ids are read from the input, so the new pools appended below are never among them.
  std::unordered_set<std::string> oldPoolIds;
  for (const auto& pool : tournament.pools) {
    if (generatedIds.count(pool.divisionId)) oldPoolIds.insert(pool.id);
  }
  // Every team of a dealt division loses all its memberships, even one that points at a pool
  // outside these divisions.
  std::unordered_set<std::string> movedTeamIds;
  for (const auto& team : tournament.teams) {
    if (generatedIds.count(team.divisionId)) movedTeamIds.insert(team.id);
  }

  Tournament next = tournament;
  next.pools.clear();
  for (const auto& pool : tournament.pools) {
    if (!generatedIds.count(pool.divisionId)) next.pools.push_back(pool);
  }
  next.poolMemberships.clear();
  for (const auto& membership : tournament.poolMemberships) {
    if (!oldPoolIds.count(membership.poolId) && !movedTeamIds.count(membership.teamId)) {
      next.poolMemberships.push_back(membership);
    }
  }
  for (const auto& assignment : assignments) {
    next.pools.insert(next.pools.end(), assignment.pools.begin(), assignment.pools.end());
    next.poolMemberships.insert(next.poolMemberships.end(), assignment.memberships.begin(),
                                assignment.memberships.end());
  }
  // Only pool matches of dealt divisions go; other matches, and pool matches of other divisions,
  // are kept.
  next.matches.clear();
  for (const auto& match : tournament.matches) {
    if (!(isPoolMatch(match) && generatedIds.count(match.divisionId))) {
      next.matches.push_back(match);
    }
  }
  next.playoffMatches.clear();
  // All playoff matches of a dealt division go, whatever their type.
  for (const auto& match : tournament.playoffMatches) {
    if (!generatedIds.count(match.divisionId)) next.playoffMatches.push_back(match);
  }

  // Every schedule is out of date once any division is dealt again; the
  // plans then report the remaining divisions' schedule as to be rebuilt.
  next.generation.schedule.reset();
  // The playoffs record is made empty if absent, so the erase below always has a map to work on.
  if (!next.generation.playoffs) next.generation.playoffs.emplace();
  for (const auto& division : generated) {
    next.generation.playoffs->erase(division.id);
    next.generation.pools.erase(division.id);
  }
  // Members are read from the new tournament, so the baselines record the sizes just dealt.
  const PoolMemberIds members(next);
  for (const auto& division : generated) {
    next.generation.pools.set(division.id, poolsBaselineOf(next, division, members));
  }
  // The count is the number of divisions dealt, not the number asked for.
  return {std::move(next), static_cast<int>(generated.size())};
}

}  // namespace courtlark
