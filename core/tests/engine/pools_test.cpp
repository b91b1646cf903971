/*
 * Checks the pool engine: pool labels, the shuffle, dealing teams round pools, and generatePools
 * and generatePoolMatches over whole tournaments. generatePools replaces only the chosen
 * divisions' pools, memberships, matches, playoff matches and baselines while leaving other
 * divisions alone; generatePoolMatches builds matches for pooled divisions, keeping existing ones
 * unless asked to rebuild. Tournaments come from the fixtures with predictable ids, and keepOrder
 * makes each shuffle keep its order, so the expected lists can be written out. Failures are
 * compared by their sentence through failureOf.
 */
#include "engine/pools.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "common/failure.hpp"
#include "engine/pool_matches.hpp"
#include "engine/tournament_lookup.hpp"
#include "pool_schedule_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::DivisionSetup;
using fixtures::keepOrder;
using fixtures::failureOf;
using fixtures::tournamentOf;

// Collects each team's id in list order.
std::vector<std::string> names(const std::vector<Team>& teams) {
  std::vector<std::string> out;
  for (const auto& team : teams) out.push_back(team.id);
  return out;
}

// Divisions "a" (six teams, two pools) and "b" (three teams, one pool) with
// pools, matches, a schedule baseline, brackets and their baselines, and an
// "empty" division whose teams are gone but whose old pool and bracket remain.
Tournament twoDivisionsWithEverything() {
  // Six teams in two pools make two pools of three; four courts.
  Tournament t = fixtures::pooledAndMatched(
      tournamentOf({{"a", "Mixed 3.5", 6, 2}, {"b", "Doubles 4.0", 3, 1}}, 4));
  // Taken from a separate tournament so the division arrives without teams; its stale pool is then
  // added by hand.
  t.divisions.push_back(tournamentOf({{"empty", "Open", 0, 1}}, 4).divisions[0]);
  t.pools.push_back({"old-pool", "empty", "Pool A", 0, Json::object()});
  for (const char* division : {"a", "b", "empty"}) {
    PlayoffMatch final;
    final.id = std::string("final-") + division;
    final.divisionId = division;
    t.playoffMatches.push_back(final);
  }
  // Empty baselines exist so the tests can see which ones generation clears and which it keeps.
  t.generation.schedule = ScheduleBaseline{};
  t.generation.playoffs.emplace();
  t.generation.playoffs->set("a", PlayoffBaseline{});
  t.generation.playoffs->set("b", PlayoffBaseline{});
  // A standings draw that pool generation must leave untouched.
  t.standingsDraws.set("pool-x|a-t1", 0.5);
  return t;
}

// Maps each record to one string field, keeping record order.
template <typename Record, typename Pick>
std::vector<std::string> pick(const std::vector<Record>& records, Pick field) {
  std::vector<std::string> out;
  for (const auto& record : records) out.push_back(field(record));
  return out;
}

// Bijective: there is no zero digit, so 26 is "AA" and 702 (26 + 26 * 26) is the first
// three-letter name.
TEST(PoolName, CountsInBijectiveBase26) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Pool A"},   {1, "Pool B"},   {25, "Pool Z"},   {26, "Pool AA"},  {27, "Pool AB"},
      {51, "Pool AZ"}, {52, "Pool BA"}, {701, "Pool ZZ"}, {702, "Pool AAA"}};
  for (const auto& [index, name] : cases) EXPECT_EQ(poolName(index), name) << index;
  EXPECT_EQ(failureOf([] { poolName(-1); }), "A pool index cannot be negative.");
}

// Each case traces j = floor(draw * (i + 1)) for i = 3, 2, 1; in the last case -2 becomes 0 while
// 3 and 14 become i, so out-of-range products are clamped into [0, i].
TEST(Shuffle, SwapsFromTheLastPositionDown) {
  struct Case {
    std::vector<double> draws;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      // i = 3, 2, 1 each swap with j = 0.
      {{0.0}, {"b", "c", "d", "a"}},
      // j = floor(draw * (i + 1)) = i keeps every item in place.
      {{0.99}, {"a", "b", "c", "d"}},
      // i = 3: j = 2 (0.5 * 4); i = 2: j = 0 (0.2 * 3); i = 1: j = 1 (0.7 * 2).
      {{0.5, 0.2, 0.7}, {"d", "b", "a", "c"}},
      // Draws outside [0, 1) from a faulty source stay inside the list.
      {{-0.5, 1.0, 7.0}, {"d", "b", "c", "a"}},
  };
  const std::vector<std::string> items = {"a", "b", "c", "d"};
  for (const auto& c : cases) {
    EXPECT_EQ(shuffle(items, sequenceRandomSource(c.draws)), c.expected);
  }
  // The input list is unchanged; shuffle returns a new one.
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_TRUE(shuffle(std::vector<int>{}, keepOrder()).empty());
}

// With the order kept, team k joins pool k mod 3, so ten teams give pools of four, three and
// three.
TEST(AssignPools, DealsTheShuffledTeamsRoundThePools) {
  const Tournament t = tournamentOf({{"d", "Mixed 3.5", 10}}, 4);
  const PoolAssignment assignment = assignPools("d", t.teams, 3, keepOrder());
  ASSERT_EQ(assignment.pools.size(), 3u);
  const std::vector<std::string> expectedNames = {"Pool A", "Pool B", "Pool C"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(assignment.pools[k].name, expectedNames[k]);
    EXPECT_EQ(assignment.pools[k].sortOrder, k);
    EXPECT_EQ(assignment.pools[k].divisionId, "d");
    EXPECT_FALSE(assignment.pools[k].id.empty());
  }
  ASSERT_EQ(assignment.memberships.size(), 10u);
  for (size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(assignment.memberships[k].teamId, t.teams[k].id);
    EXPECT_EQ(assignment.memberships[k].poolId, assignment.pools[k % 3].id);
  }
}

TEST(AssignPools, RefusesImpossiblePoolCounts) {
  struct Case {
    int teams;
    int poolCount;
    std::string error;
  };
  const std::vector<Case> cases = {
      {4, 0, "A division needs at least one pool."},
      {4, -2, "A division needs at least one pool."},
      {3, 4, "A division cannot have more pools than teams."},
      {0, 2, "A division cannot have more pools than teams."},
      {0, 1, ""},  // an empty list counts as one team
      {3, 3, ""},
  };
  // Zero teams with one pool succeeds, while zero teams with two pools fails.
  for (const auto& c : cases) {
    const Tournament t = tournamentOf({{"d", "Mixed", c.teams}}, 4);
    EXPECT_EQ(failureOf([&] { assignPools("d", t.teams, c.poolCount, keepOrder()); }), c.error)
        << c.teams << " teams in " << c.poolCount << " pools";
  }
}

// Order follows the team list (d-t1 before d-t4); ids missing from it, like "ghost", are dropped,
// and a pool without memberships yields an empty list.
TEST(PoolTeams, FollowsTheTeamListNotTheMemberships) {
  const Tournament t = tournamentOf({{"d", "Mixed", 4}}, 4);
  const std::vector<PoolMembership> memberships = {{"p1", "d-t4", Json::object()},
                                                   {"p2", "d-t2", Json::object()},
                                                   {"p1", "d-t1", Json::object()},
                                                   {"p1", "ghost", Json::object()}};
  EXPECT_EQ(names(poolTeams("p1", memberships, t.teams)),
            (std::vector<std::string>{"d-t1", "d-t4"}));
  EXPECT_TRUE(poolTeams("p3", memberships, t.teams).empty());
}

TEST(GeneratePools, RecordsTheBaselineOfEachGeneratedDivision) {
  Tournament t = tournamentOf({{"d", "Mixed 3.5", 10, 3}}, 4);
  // Registration order differs from code-unit order.
  std::swap(t.teams[0], t.teams[9]);
  const GeneratedPools generated = generatePools(t, {"d"}, sequenceRandomSource({0.42, 0.17}));
  EXPECT_EQ(generated.generatedCount, 1);
  const PoolsBaseline* baseline = generated.tournament.generation.pools.find("d");
  ASSERT_NE(baseline, nullptr);
  EXPECT_EQ(baseline->poolCount, 3);
  EXPECT_EQ(baseline->poolSizes, (std::vector<int>{4, 3, 3}));
  // Baseline ids are sorted by string, not by registration, so d-t10 follows d-t1 and d-t9 comes
  // last; sizes 4, 3, 3 follow from ten teams in three pools.
  EXPECT_EQ(baseline->teamIds, sortedTeamIdsOfDivision(t, "d"));
  EXPECT_EQ(baseline->teamIds.front(), "d-t1");
  EXPECT_EQ(baseline->teamIds.back(), "d-t9");  // "d-t10" sorts before "d-t2"
  EXPECT_EQ(generated.tournament.pools.size(), 3u);
  EXPECT_EQ(generated.tournament.poolMemberships.size(), 10u);
}

TEST(GeneratePools, FailsWholeWithTheDivisionNamed) {
  const Tournament t = twoDivisionsWithEverything();
  struct Case {
    std::vector<std::string> ids;
    std::string error;
  };
  Tournament tooFew = t;
  // Division index 1 is "b", which has three teams.
  tooFew.divisions[1].poolCount = 4;  // three teams
  // Failures are prefixed with the division's name; an empty or unknown selection fails like a
  // division without teams.
  const std::vector<std::pair<Tournament, Case>> cases = {
      {tooFew, {{"a", "b"}, "Doubles 4.0: A division cannot have more pools than teams."}},
      {t, {{"empty"}, "Add teams before generating pools."}},
      {t, {{}, "Add teams before generating pools."}},
      {t, {{"unknown"}, "Add teams before generating pools."}},
  };
  for (const auto& [tournament, c] : cases) {
    EXPECT_EQ(failureOf([&] { generatePools(tournament, c.ids, keepOrder()); }), c.error);
  }
}

TEST(GeneratePools, SendsOnlyTheGeneratedDivisionsBackToThePoolsStage) {
  Tournament t = twoDivisionsWithEverything();
  // A stale baseline for "a" that generation must replace.
  t.generation.pools.set("a", PoolsBaseline{9, {"stale"}, {9}, Json::object()});
  const Tournament before = t;
  const GeneratedPools generated = generatePools(t, {"a"}, keepOrder());
  const Tournament& next = generated.tournament;
  // The input stays untouched; the result is a new tournament.
  EXPECT_EQ(t, before);
  EXPECT_EQ(generated.generatedCount, 1);

  // Other divisions' pools first, in stored order, then the new ones.
  const auto poolDivisions = pick(next.pools, [](const Pool& p) { return p.divisionId; });
  EXPECT_EQ(poolDivisions, (std::vector<std::string>{"b", "empty", "a", "a"}));
  for (const auto& membership : next.poolMemberships) {
    EXPECT_NE(findPool(next, membership.poolId), nullptr) << membership.teamId;
  }
  // Six teams of "a" plus three of "b".
  EXPECT_EQ(next.poolMemberships.size(), 9u);
  const auto matchDivisions = pick(next.matches, [](const Match& m) { return m.divisionId; });
  // Only b's three pool matches remain; a's matches are removed and not rebuilt here.
  EXPECT_EQ(matchDivisions, std::vector<std::string>(3, "b"));
  EXPECT_EQ(pick(next.playoffMatches, [](const PlayoffMatch& m) { return m.id; }),
            (std::vector<std::string>{"final-b", "final-empty"}));

  // The schedule baseline is cleared as a whole even though b's matches stay.
  EXPECT_FALSE(next.generation.schedule.has_value());
  ASSERT_TRUE(next.generation.playoffs.has_value());
  EXPECT_FALSE(next.generation.playoffs->contains("a"));
  EXPECT_TRUE(next.generation.playoffs->contains("b"));
  EXPECT_EQ(*next.generation.pools.find("b"), *t.generation.pools.find("b"));
  const PoolsBaseline fresh{
      2, {"a-t1", "a-t2", "a-t3", "a-t4", "a-t5", "a-t6"}, {3, 3}, Json::object()};
  EXPECT_EQ(*next.generation.pools.find("a"), fresh);
  for (const auto& pool : next.pools) {
    // Every regenerated pool of "a" carries an id not used before.
    if (pool.divisionId == "a") EXPECT_EQ(findPool(t, pool.id), nullptr) << "a pool kept";
  }
  EXPECT_EQ(next.standingsDraws, t.standingsDraws);
}

TEST(GeneratePools, AllDivisionsSkipsDivisionsWithoutTeams) {
  Tournament t = twoDivisionsWithEverything();
  // Removed so the test can see generation recreate it empty.
  t.generation.playoffs.reset();
  const GeneratedPools generated = generatePools(t, {"empty", "b", "a"}, keepOrder());
  // Two, because "empty" has no teams and is skipped rather than failing.
  EXPECT_EQ(generated.generatedCount, 2);
  const Tournament& next = generated.tournament;
  ASSERT_NE(findPool(next, "old-pool"), nullptr);
  EXPECT_EQ(next.pools.front().id, "old-pool");
  // Both regenerated divisions lose their matches, leaving none.
  EXPECT_TRUE(next.matches.empty());
  EXPECT_EQ(pick(next.playoffMatches, [](const PlayoffMatch& m) { return m.id; }),
            (std::vector<std::string>{"final-empty"}));
  EXPECT_FALSE(next.generation.pools.contains("empty"));
  // The playoff baselines are present afterwards, even when empty.
  ASSERT_TRUE(next.generation.playoffs.has_value());
  EXPECT_TRUE(next.generation.playoffs->empty());
  // New pools follow the stored division order, not the order asked.
  EXPECT_EQ(pick(next.pools, [](const Pool& p) { return p.divisionId; }),
            (std::vector<std::string>{"empty", "a", "a", "b"}));
}

TEST(GeneratePools, DropsAStrayMembershipOfAGeneratedTeam) {
  Tournament t = twoDivisionsWithEverything();
  t.poolMemberships.push_back({"old-pool", "a-t1", Json::object()});
  const Tournament next = generatePools(t, {"a"}, keepOrder()).tournament;
  int memberships = 0;
  for (const auto& membership : next.poolMemberships) memberships += membership.teamId == "a-t1";
  EXPECT_EQ(memberships, 1);
}

TEST(GeneratePoolMatches, RefusesWithoutPools) {
  const Tournament t = twoDivisionsWithEverything();
  Tournament noPools = t;
  // Division b loses its pools while a keeps its own.
  std::erase_if(noPools.pools, [](const Pool& p) { return p.divisionId == "b"; });
  struct Case {
    const Tournament* tournament;
    std::vector<std::string> ids;
    bool allDivisions;
    std::string error;
  };
  // The all-divisions wording appears only when allDivisions is set and a named division lacks
  // pools; an empty or unknown selection gets the plain message.
  const std::vector<Case> cases = {
      {&t, {}, true, "Generate pools first."},
      {&t, {"unknown"}, false, "Generate pools first."},
      {&noPools, {"a", "b"}, true, "Generate pools for all divisions first."},
      {&noPools, {"b"}, false, "Generate pools first."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureOf([&] {
                generatePoolMatches(*c.tournament, c.ids, c.allDivisions, true, keepOrder());
              }),
              c.error);
  }
}

TEST(GeneratePoolMatches, BuildsOnlyDivisionsWithoutMatchesUnlessRebuilding) {
  Tournament t = twoDivisionsWithEverything();
  // Division b keeps a played match; division a loses its matches.
  std::erase_if(t.matches, [](const Match& m) { return m.divisionId == "a"; });
  // b's first remaining match is now played, with a score that must survive a build without
  // rebuilding.
  t.matches[0].status = "completed";
  t.matches[0].scoreA = 11;
  t.matches[0].scoreB = 7;
  const std::vector<Match> keptB = t.matches;

  const Tournament built = generatePoolMatches(t, {"a", "b"}, true, false, keepOrder());
  // Division a: two pools of three, one match in each of three rounds.
  ASSERT_EQ(built.matches.size(), 3u + 2 * 3);
  // Kept matches come first, unchanged, and new ones are appended after them.
  EXPECT_TRUE(std::equal(keptB.begin(), keptB.end(), built.matches.begin()));
  for (size_t k = keptB.size(); k < built.matches.size(); ++k) {
    const Match& m = built.matches[k];
    EXPECT_EQ(m.divisionId, "a");
    EXPECT_EQ(m.matchType, "pool");
    EXPECT_EQ(m.status, "scheduled");
    EXPECT_FALSE(m.scheduledStartTime || m.courtNumber || m.scoreA || m.scoreB);
  }
  // Building a's matches drops final-a, while b's playoff match stays.
  EXPECT_EQ(pick(built.playoffMatches, [](const PlayoffMatch& m) { return m.id; }),
            (std::vector<std::string>{"final-b", "final-empty"}));
  // Building without rebuilding leaves every baseline as it was.
  EXPECT_EQ(built.generation, t.generation);

  // Nothing left to build: the same tournament.
  EXPECT_EQ(generatePoolMatches(built, {"a", "b"}, true, false, keepOrder()), built);

  // Rebuilding b replaces its three matches, scores included, and appends the new ones after a's.
  const Tournament rebuilt = generatePoolMatches(built, {"b"}, false, true, keepOrder());
  EXPECT_EQ(rebuilt.matches.size(), built.matches.size());
  EXPECT_EQ(rebuilt.matches.back().divisionId, "b");
  EXPECT_FALSE(rebuilt.matches.back().scoreA.has_value());
  // Rebuilding b also drops final-b.
  EXPECT_EQ(pick(rebuilt.playoffMatches, [](const PlayoffMatch& m) { return m.id; }),
            (std::vector<std::string>{"final-empty"}));
}

TEST(GeneratePoolMatches, ADivisionWithoutAPairFailsAndAOneTeamPoolIsSkipped) {
  // Four teams in two pools make two pairs, each playing once in each of three rounds: six
  // matches.
  const Tournament lone = fixtures::pooledAndMatched(tournamentOf({{"a", "Mixed 3.5", 4, 2}}, 4));
  Tournament solo =
      generatePools(tournamentOf({{"s", "Singles", 1, 1}, {"a", "Mixed 3.5", 3, 2}}, 4), {"s", "a"},
                    keepOrder())
          .tournament;
  // The Singles failure stops the whole build, even though division a alone could be built.
  EXPECT_EQ(failureOf([&] {
              generatePoolMatches(solo, {"s", "a"}, true, false, keepOrder());
            }),
            "Add at least two teams to Singles before generating matches.");
  // Division a has pools of two and one: only the pair plays, three rounds.
  const Tournament built = generatePoolMatches(solo, {"a"}, false, false, keepOrder());
  // Only the two-team pool plays, once per round over three rounds.
  EXPECT_EQ(built.matches.size(), 3u);
  EXPECT_EQ(lone.matches.size(), 2u * 3u);
}

}  // namespace
}  // namespace courtlark
