/*
 * Checks computeStandings and refreshStandings: pool rows with records and average differentials,
 * the tie-break chain, and how random draws for unbreakable ties are recorded and reused. Pools
 * come from results_fixtures with ids "pool-" plus the pool name. Draws are keyed by pool id and
 * the tied team ids, with one key for the group and one per team. A sequence source hands out its
 * values in order, while noDraws fails the test if any draw is taken, so a case using it proves
 * the criteria alone decided. Passing stored draws back in is expected to reproduce the same order
 * without drawing again.
 */
#include "engine/standings.hpp"

#include <gtest/gtest.h>

#include "results_fixtures.hpp"

namespace courtlark {
namespace {

using namespace results_fixtures;

// Takes pools, memberships and teams from the tournament but the matches separately, so a case can
// try a match list without storing it.
StandingsResult standingsOf(const Tournament& t, const std::vector<Match>& matches,
                            const StandingsDraws& draws, const RandomSource& random) {
  return computeStandings(t.pools, t.poolMemberships, t.teams, matches, draws, random);
}

// A random source that fails the test when a draw is taken.
RandomSource noDraws() {
  // Returns a value after reporting, so the computation finishes and the remaining assertions
  // still run.
  return [] {
    ADD_FAILURE() << "a draw was taken where the criteria decide";
    return 0.5;
  };
}

TEST(Standings, TieBreakChain) {
  struct Case {
    std::string name;
    std::vector<std::string> teams;
    std::vector<Match> matches;
    std::vector<double> random;
    std::vector<std::string> order;
    std::vector<std::string> drawKeys;  // the draw entries the computation adds
  };
  // In the cycle each team is 1-1 with margins +2 and -2, so the draw decides and higher values
  // rank first (B 0.9, C 0.4, A 0.1). In the four-team case A and C both average +13/3 against B's
  // +7/3, so only A and C are drawn. Among teams that never met, B and C both average +2, and B's
  // 10-11 loss to A beats C's 6-11, so no draw is needed. E, unplayed at 0, ranks above D at
  // -25/3.
  const std::vector<Case> cases = {
      {"three-way cycle with equal margins is drawn",
       {"A", "B", "C"},
       {played("A", "A", "B", 11, 9), played("A", "B", "C", 11, 9), played("A", "C", "A", 11, 9)},
       // group value, then A, B, C in id order
       {0.5, 0.1, 0.9, 0.4},
       {"B", "C", "A"},
       {"pool-A:A:B:C", "pool-A:A:B:C:A", "pool-A:A:B:C:B", "pool-A:A:B:C:C"}},
      {"head to head is taken over the three-team group, not again for the two left",
       {"A", "B", "C", "D"},
       {played("A", "A", "B", 11, 5), played("A", "B", "C", 11, 9), played("A", "C", "A", 11, 7),
        played("A", "A", "D", 11, 0), played("A", "B", "D", 11, 0), played("A", "C", "D", 11, 0)},
       // A draws above C although C beat A
       {0.5, 0.8, 0.2},
       {"A", "C", "B", "D"},
       {"pool-A:A:C", "pool-A:A:C:A", "pool-A:A:C:C"}},
      {"the same case with the draw the other way",
       {"A", "B", "C", "D"},
       {played("A", "A", "B", 11, 5), played("A", "B", "C", 11, 9), played("A", "C", "A", 11, 7),
        played("A", "A", "D", 11, 0), played("A", "B", "D", 11, 0), played("A", "C", "D", 11, 0)},
       {0.5, 0.2, 0.8},
       {"C", "A", "B", "D"},
       {"pool-A:A:C", "pool-A:A:C:A", "pool-A:A:C:C"}},
      {"teams that never met are split by their results against the team placed above",
       {"A", "B", "C", "D"},
       {played("A", "A", "B", 11, 10), played("A", "A", "C", 11, 6), played("A", "A", "D", 11, 0),
        played("A", "B", "D", 11, 6), played("A", "C", "D", 11, 2)},
       {},
       {"A", "B", "C", "D"},
       {}},
      {"no matches played ranks above a winless record with a negative differential",
       {"A", "B", "C", "D", "E"},
       {played("A", "A", "B", 11, 10), played("A", "A", "C", 11, 6), played("A", "A", "D", 11, 0),
        played("A", "B", "D", 11, 6), played("A", "C", "D", 11, 2)},
       {},
       {"A", "B", "C", "E", "D"},
       {}},
      {"uncounted matches change nothing: level, unscored, scheduled, non-member",
       {"A", "B"},
       {played("A", "A", "B", 11, 11),
        [] {
          // Completed but with one score missing, so it is expected not to count.
          Match m = played("A", "A", "B", 11, 3);
          m.scoreB.reset();
          return m;
        }(),
        [] {
          // Carries scores but keeps the scheduled state poolMatch gives it, so it should not
          // count either.
          Match m = poolMatch("A", "A", "B");
          m.scoreA = 11;
          m.scoreB = 3;
          return m;
        }(),
        played("A", "A", "Z", 11, 0), played("B", "A", "B", 11, 0), played("A", "B", "A", 11, 7)},
       {},
       {"B", "A"},
       {}},
  };
  // Each case is a single pool A of the listed teams, and an empty draw list means noDraws, so
  // those cases must be settled by the criteria. In the uncounted case only B's 11-7 win counts: Z
  // is no member, and "B" is no pool here.
  for (const auto& c : cases) {
    const Tournament t = divisionWithPools({{"A", c.teams}});
    const StandingsResult result = standingsOf(
        t, c.matches, {}, c.random.empty() ? noDraws() : sequenceRandomSource(c.random));
    ASSERT_EQ(result.standings.size(), 1u) << c.name;
    EXPECT_EQ(order(result.standings[0]), c.order) << c.name;
    std::vector<std::string> keys;
    for (const auto& [key, value] : result.draws) keys.push_back(key);
    EXPECT_EQ(keys, c.drawKeys) << c.name;
    // Ranks run 1 to n in row order, with no shared rank even where a draw split a tie.
    for (size_t i = 0; i < result.standings[0].rows.size(); ++i) {
      EXPECT_EQ(result.standings[0].rows[i].rank, static_cast<int64_t>(i) + 1) << c.name;
    }
  }
}

// A beats B 11-5, loses to C 7-11 and beats D 11-0: 29 for, 16 against, a margin of 13 over three
// matches, hence 13/3. The draws give the order A, C, B, D, so B sits in row 2 with 27-20, or 7/3.
// D, at 0-33, averages -11.
TEST(Standings, RowsCountTheRecordAndTheAverageDifferential) {
  const Tournament t = divisionWithPools({{"A", {"A", "B", "C", "D"}}});
  const std::vector<Match> matches = {played("A", "A", "B", 11, 5), played("A", "B", "C", 11, 9),
                                      played("A", "C", "A", 11, 7), played("A", "A", "D", 11, 0),
                                      played("A", "B", "D", 11, 0), played("A", "C", "D", 11, 0)};
  const auto result = standingsOf(t, matches, {}, sequenceRandomSource({0.5, 0.8, 0.2}));
  const StandingsRow& a = result.standings[0].rows[0];
  EXPECT_EQ(a.teamId, "A");
  EXPECT_EQ(a.teamName, "A");
  EXPECT_EQ(a.poolId, "pool-A");
  EXPECT_EQ(a.poolName, "Pool A");
  EXPECT_EQ(a.played, 3);
  EXPECT_EQ(a.wins, 2);
  EXPECT_EQ(a.losses, 1);
  EXPECT_EQ(a.pointsFor, 29);
  EXPECT_EQ(a.pointsAgainst, 16);
  EXPECT_DOUBLE_EQ(a.differential, 13.0 / 3.0);
  const StandingsRow& b = result.standings[0].rows[2];
  EXPECT_EQ(b.teamId, "B");
  EXPECT_DOUBLE_EQ(b.differential, 7.0 / 3.0);
  const StandingsRow& d = result.standings[0].rows[3];
  EXPECT_EQ(d.played, 3);
  EXPECT_EQ(d.losses, 3);
  EXPECT_DOUBLE_EQ(d.differential, -11.0);
}

// With one match there is no tie and no draw. 11-7 gives A +4 and B -4, and 11-9 gives +2 and -2,
// so the differential follows the stored scores.
TEST(Standings, ChangingAResultRecomputesTheDifferential) {
  const Tournament t = divisionWithPools({{"A", {"A", "B"}}});
  for (const auto& [scoreB, differential] :
       std::vector<std::pair<int, double>>{{7, 4.0}, {9, 2.0}}) {
    const auto result = standingsOf(t, {played("A", "A", "B", 11, scoreB)}, {}, noDraws());
    EXPECT_DOUBLE_EQ(result.standings[0].rows[0].differential, differential);
    EXPECT_DOUBLE_EQ(result.standings[0].rows[1].differential, -differential);
  }
}

TEST(Standings, DrawsAreStoredOnceAndReused) {
  const Tournament t = divisionWithPools({{"A", {"A", "B", "C", "D"}}, {"B", {"E", "F"}}});
  // Pool A draws a group key plus four team keys, and pool B one plus two. "pool-B:E:F:F" is F's
  // value inside the E,F group.
  const auto first = standingsOf(t, {}, {}, sequenceRandomSource({0.3, 0.7, 0.1, 0.9, 0.5}));
  // Nothing played: both pools are drawn whole, one group key and a value
  // per team each.
  EXPECT_EQ(first.draws.size(), 5u + 3u);
  EXPECT_TRUE(first.draws.contains("pool-A:A:B:C:D"));
  EXPECT_TRUE(first.draws.contains("pool-B:E:F:F"));
  for (const auto& pool : first.standings) {
    for (const auto& row : pool.rows) {
      EXPECT_EQ(row.played, 0);
      EXPECT_EQ(row.differential, 0.0);
    }
  }
  // With the stored draws passed in, noDraws proves nothing new is drawn, and the standings come
  // out identical.
  const auto second = standingsOf(t, {}, first.draws, noDraws());
  EXPECT_EQ(second.standings, first.standings);
  EXPECT_TRUE(sameDraws(second.draws, first.draws));

  // A result that breaks part of the tie: the old entries stay, the new
  // tie of three gets its own key.
  const auto third =
      standingsOf(t, {played("A", "A", "B", 11, 4)}, first.draws, sequenceRandomSource({0.6}));
  EXPECT_EQ(order(third.standings[0]).front(), "A");
  EXPECT_EQ(order(third.standings[0]).back(), "B");
  EXPECT_TRUE(third.draws.contains("pool-A:C:D"));
  EXPECT_TRUE(third.draws.contains("pool-A:A:B:C:D"));
  EXPECT_EQ(third.draws.size(), first.draws.size() + 3);
}

// Pools sort by sortOrder 1, 5, 5, so B leads, and A precedes C because it was stored first.
TEST(Standings, PoolsRowsAndMembers) {
  Tournament t = divisionWithPools({{"A", {"A", "B"}}, {"B", {"C", "D"}}, {"C", {"E"}}});
  // Stored out of order: standings follow sortOrder, stable for equal values.
  t.pools[0].sortOrder = 5;
  t.pools[1].sortOrder = 1;
  t.pools[2].sortOrder = 5;
  // A second membership of A, and a member that is no team.
  t.poolMemberships.push_back({"pool-A", "A", Json::object()});
  t.poolMemberships.push_back({"pool-A", "ghost", Json::object()});
  const auto result =
      standingsOf(t, {played("A", "B", "A", 11, 2), played("B", "C", "D", 11, 2)}, {}, noDraws());
  ASSERT_EQ(result.standings.size(), 3u);
  EXPECT_EQ(result.standings[0].poolId, "pool-B");
  EXPECT_EQ(result.standings[1].poolId, "pool-A");
  EXPECT_EQ(result.standings[2].poolId, "pool-C");
  // Pool A still shows two rows, so the repeated membership and the ghost member add none.
  EXPECT_EQ(order(result.standings[1]), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(order(result.standings[2]), (std::vector<std::string>{"E"}));
}

// Division-2 adds pool Z with teams Y and X and nothing played, while pool A is decided by A's
// 11-3 win.
TEST(Standings, RefreshStoresNewDrawsOnlyWhenTheyChange) {
  Tournament t = divisionWithPools({{"A", {"A", "B"}}});
  Tournament other = divisionWithPools({{"Z", {"Y", "X"}}});
  other.divisions[0].id = "division-2";
  other.pools[0].divisionId = "division-2";
  t.divisions.push_back(other.divisions[0]);
  t.pools.push_back(other.pools[0]);
  for (auto team : other.teams) {
    team.divisionId = "division-2";
    t.teams.push_back(team);
  }
  for (const auto& m : other.poolMemberships) t.poolMemberships.push_back(m);
  t.matches.push_back(played("A", "A", "B", 11, 3));

  // Scoped to the first division nothing is drawn, so changed is false and the tournament comes
  // back equal.
  const auto scoped = refreshStandings(t, std::optional<std::string>(kDivision), noDraws());
  EXPECT_FALSE(scoped.changed);
  EXPECT_EQ(scoped.tournament, t);
  ASSERT_EQ(scoped.standings.size(), 1u);
  EXPECT_EQ(order(scoped.standings[0]), (std::vector<std::string>{"A", "B"}));

  // Over all divisions pool Z needs a draw: its group key and two team keys make three entries,
  // and X ends above Y. The input keeps no draws, so refresh returns a changed copy.
  const auto all = refreshStandings(t, std::nullopt, sequenceRandomSource({0.5, 0.9, 0.1}));
  EXPECT_TRUE(all.changed);
  EXPECT_EQ(all.standings.size(), 2u);
  EXPECT_EQ(order(all.standings[1]), (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(all.tournament.standingsDraws.size(), 3u);
  EXPECT_TRUE(t.standingsDraws.empty());

  // Refreshing the changed copy reuses its draws, so nothing is new and the standings are the
  // same.
  const auto again = refreshStandings(all.tournament, std::nullopt, noDraws());
  EXPECT_FALSE(again.changed);
  EXPECT_EQ(again.standings, all.standings);
}

}  // namespace
}  // namespace courtlark
