/*
 * Checks the playoff bracket builder and the two seeding orders it uses. Small helpers build
 * ranked pool standings and a division, and print each match as one line of text. Most
 * expectations compare those lines, so a change to a stage name, placeholder, status or match
 * order shows up as a changed string. The rest of the file reads match fields directly, sweeps
 * many team and pool counts, and checks that bye advancement repeats until nothing moves.
 */
#include "engine/bracket.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/failure.hpp"
#include "engine/seeding.hpp"
#include "results_fixtures.hpp"

namespace courtlark {
namespace {

// Builds a standings row whose name equals its id. Played is wins plus losses, so row("a", "A", 1,
// 2, 1) has played 3. Pool id and name come from the letter in the same form rankedPools uses, so
// hand-made rows and generated rows agree on their pool.
StandingsRow row(const std::string& teamId, const std::string& poolLetter, int64_t rank,
                 int64_t wins = 0, int64_t losses = 0, double differential = 0,
                 int64_t pointsFor = 0) {
  StandingsRow r;
  r.teamId = teamId;
  r.teamName = teamId;
  r.poolId = "pool-" + poolLetter;
  r.poolName = "Pool " + poolLetter;
  r.played = wins + losses;
  r.wins = wins;
  r.losses = losses;
  r.differential = differential;
  r.pointsFor = pointsFor;
  r.rank = rank;
  return r;
}

// Pools whose rows are ranked in the order given; team ids are the pool
// letter and the rank ("A1", "A2", ...).
std::vector<PoolStandings> rankedPools(const std::vector<std::pair<std::string, int>>& pools) {
  std::vector<PoolStandings> standings;
  for (const auto& [letter, size] : pools) {
    PoolStandings pool{"pool-" + letter, "Pool " + letter, {}};
    for (int rank = 1; rank <= size; ++rank) {
      // Rows are pushed in rank order and never sorted, so a pool's vector order and its rank
      // numbers always agree.
      pool.rows.push_back(row(letter + std::to_string(rank), letter, rank));
    }
    standings.push_back(pool);
  }
  return standings;
}

// The seeding method is left unset when std::nullopt is passed. The worked brackets below build
// divisions that way and expect cross-pool order, for example A1 v B2 and B1 v A2 with two pools.
Division division(int playoffTeams, std::optional<std::string> method = std::nullopt) {
  Division d;
  d.id = "division-1";
  d.name = "Open 3.5";
  d.playoffTeamCount = playoffTeams;
  d.playoffSeedingMethod = std::move(method);
  return d;
}

// One line per match: stage, position, the two slots (team or placeholder)
// and the status.
std::string describe(const PlayoffMatch& m) {
  // An empty slot prints its placeholder in parentheses, as in "(BYE)" or "(Winner of Semifinals
  // 1)". bracketPosition is zero-based, so position 0 prints as "Semifinals 1".
  const auto slot = [](const std::optional<std::string>& team, const std::string& placeholder) {
    return team ? *team : "(" + placeholder + ")";
  };
  return m.stage + " " + std::to_string(m.bracketPosition + 1) + ": " +
         slot(m.teamAId, m.placeholderA) + " v " + slot(m.teamBId, m.placeholderB) + " " + m.status;
}

std::vector<std::string> describeAll(const std::vector<PlayoffMatch>& matches) {
  std::vector<std::string> lines;
  for (const auto& m : matches) lines.push_back(describe(m));
  return lines;
}

// bracketSize rounds up to a power of two and gives at least 1, so -3 and 0 give 1 and 33 gives
// 64. Round names count back from the last round: Finals, Semifinals, Quarterfinals, Round of 16,
// and every round before that is Opening Round. For example, round 0 of 5 is Opening Round and
// round 1 of 5 is Round of 16.
TEST(Bracket, SizesAndRoundNames) {
  const std::vector<std::pair<int64_t, int64_t>> sizes = {
      {-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {33, 64}, {64, 64}};
  for (const auto& [count, size] : sizes) EXPECT_EQ(bracketSize(count), size) << count;

  struct Name {
    int64_t round, roundCount;
    std::string name;
  };
  const std::vector<Name> names = {
      {0, 1, "Finals"},        {0, 2, "Semifinals"},    {1, 2, "Finals"},
      {0, 3, "Quarterfinals"}, {0, 4, "Round of 16"},   {0, 5, "Opening Round"},
      {1, 5, "Round of 16"},   {0, 6, "Opening Round"}, {1, 6, "Opening Round"},
      {2, 6, "Round of 16"},   {5, 6, "Finals"},
  };
  for (const auto& n : names) EXPECT_EQ(roundName(n.round, n.roundCount), n.name) << n.round;
}

// Each case fixes the whole match list and its order: first-round matches by position, then the
// later rounds, with Third Place last. Third Place appears only once the bracket has four slots. A
// seeded team facing an empty slot is already completed and already sits in its next match. A bye
// with no team on either side stays scheduled, and its next slot keeps the "Winner of"
// placeholder.
TEST(Bracket, BuildsTheWorkedBrackets) {
  struct Case {
    std::string name;
    int playoffTeams;
    std::vector<std::pair<std::string, int>> pools;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"two teams: one final, no third place", 2, {{"A", 3}}, {"Finals 1: A1 v A2 scheduled"}},
      {"four teams from two pools, cross-pool",
       4,
       {{"A", 3}, {"B", 3}},
       {"Semifinals 1: A1 v B2 scheduled", "Semifinals 2: B1 v A2 scheduled",
        "Finals 1: (Winner of Semifinals 1) v (Winner of Semifinals 2) scheduled",
        "Third Place 1: (Loser of Semifinal 1) v (Loser of Semifinal 2) scheduled"}},
      {"three teams: seed 1 goes straight to the final",
       3,
       {{"A", 4}},
       {"Semifinals 1: A1 v (BYE) completed", "Semifinals 2: A2 v A3 scheduled",
        "Finals 1: A1 v (Winner of Semifinals 2) scheduled",
        "Third Place 1: (Loser of Semifinal 1) v (Loser of Semifinal 2) scheduled"}},
      {"five teams from one pool: three byes wait in the semifinals",
       5,
       {{"A", 5}},
       {"Quarterfinals 1: A1 v (BYE) completed", "Quarterfinals 2: A2 v (BYE) completed",
        "Quarterfinals 3: A3 v (BYE) completed", "Quarterfinals 4: A4 v A5 scheduled",
        "Semifinals 1: A1 v A2 scheduled",
        "Semifinals 2: A3 v (Winner of Quarterfinals 4) scheduled",
        "Finals 1: (Winner of Semifinals 1) v (Winner of Semifinals 2) scheduled",
        "Third Place 1: (Loser of Semifinal 1) v (Loser of Semifinal 2) scheduled"}},
      {"six teams from three pools, cross-pool",
       6,
       {{"A", 2}, {"B", 2}, {"C", 2}},
       {"Quarterfinals 1: A1 v (BYE) completed", "Quarterfinals 2: B1 v (BYE) completed",
        "Quarterfinals 3: C1 v C2 scheduled", "Quarterfinals 4: A2 v B2 scheduled",
        "Semifinals 1: A1 v B1 scheduled",
        "Semifinals 2: (Winner of Quarterfinals 3) v (Winner of Quarterfinals 4) scheduled",
        "Finals 1: (Winner of Semifinals 1) v (Winner of Semifinals 2) scheduled",
        "Third Place 1: (Loser of Semifinal 1) v (Loser of Semifinal 2) scheduled"}},
      {"more playoff teams than teams: an empty bye stays scheduled",
       8,
       {{"A", 3}},
       {"Quarterfinals 1: A1 v (BYE) completed", "Quarterfinals 2: A2 v (BYE) completed",
        "Quarterfinals 3: A3 v (BYE) completed", "Quarterfinals 4: (BYE) v (BYE) scheduled",
        "Semifinals 1: A1 v A2 scheduled",
        "Semifinals 2: A3 v (Winner of Quarterfinals 4) scheduled",
        "Finals 1: (Winner of Semifinals 1) v (Winner of Semifinals 2) scheduled",
        "Third Place 1: (Loser of Semifinal 1) v (Loser of Semifinal 2) scheduled"}},
  };
  for (const auto& c : cases) {
    const auto bracket = buildBracket(division(c.playoffTeams), rankedPools(c.pools));
    EXPECT_EQ(describeAll(bracket), c.lines) << c.name;
  }
}

// Placeholders carry the seed label. Each semifinal sends its winner to the final and its loser to
// the third-place match, the first semifinal into slot A and the second into slot B. First-round
// matches have isBye set to false, while the final leaves it unset. Round numbers start at 1, and
// third place shares the final's round.
TEST(Bracket, LabelsLinksAndRoundNumbers) {
  const auto bracket = buildBracket(division(4), rankedPools({{"A", 2}, {"B", 2}}));
  ASSERT_EQ(bracket.size(), 4u);
  const PlayoffMatch& semi1 = bracket[0];
  const PlayoffMatch& semi2 = bracket[1];
  const PlayoffMatch& final = bracket[2];
  const PlayoffMatch& third = bracket[3];
  EXPECT_EQ(semi1.placeholderA, "Pool A #1");
  EXPECT_EQ(semi1.placeholderB, "Pool B #2");
  EXPECT_EQ(semi1.isBye, false);
  EXPECT_EQ(semi1.roundNumber, 1);
  EXPECT_EQ(semi1.winnerAdvancesToId, final.id);
  EXPECT_EQ(semi1.winnerSlot, "A");
  EXPECT_EQ(semi2.winnerSlot, "B");
  EXPECT_EQ(semi1.loserAdvancesToId, third.id);
  EXPECT_EQ(semi1.loserSlot, "A");
  EXPECT_EQ(semi2.loserSlot, "B");
  EXPECT_EQ(final.sourceMatchAId, semi1.id);
  EXPECT_EQ(final.sourceMatchBId, semi2.id);
  EXPECT_EQ(final.roundNumber, 2);
  EXPECT_FALSE(final.isBye.has_value());
  EXPECT_FALSE(final.winnerAdvancesToId.has_value());
  EXPECT_EQ(third.roundNumber, 2);
  EXPECT_EQ(third.sourceMatchAId, semi1.id);
  EXPECT_FALSE(third.winnerAdvancesToId.has_value());
  for (const auto& m : bracket) {
    EXPECT_EQ(m.divisionId, "division-1");
    EXPECT_EQ(m.matchType, "playoff");
    EXPECT_EQ(m.id.empty(), false);
  }
  // A completed bye names its winner and carries no score.
  const auto withBye = buildBracket(division(3), rankedPools({{"A", 3}}));
  // The bye's winner is its seeded team, and the empty side reads "BYE" rather than a seed label.
  EXPECT_EQ(withBye[0].winnerId, "A1");
  EXPECT_FALSE(withBye[0].scoreA.has_value());
  EXPECT_EQ(withBye[0].placeholderB, "BYE");
}

// Counts below 2 are refused with the same message. 1025 would need a 2048 bracket and is refused.
// Exactly 1024 builds 1023 bracket matches plus third place, even though the pool holds only four
// teams.
TEST(Bracket, RefusesTooFewOrTooManyPlayoffTeams) {
  for (int count : {-1, 0, 1}) {
    try {
      buildBracket(division(count), rankedPools({{"A", 4}}));
      ADD_FAILURE() << count;
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), "At least two teams are needed to create playoffs.");
    }
  }
  try {
    buildBracket(division(1025), rankedPools({{"A", 4}}));
    ADD_FAILURE() << "a bracket of 2048 was built";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "A playoff bracket can hold at most 1024 teams.");
  }
  EXPECT_EQ(buildBracket(division(1024), rankedPools({{"A", 4}})).size(), 1024u);
}

// Takes every pool's rank-1 row in pool order, then every rank-2 row, skipping pool B once it runs
// out. The count caps the result, so 100 returns all six rows and 0 returns none.
TEST(Seeding, CrossPoolTakesRankByRank) {
  const auto standings = rankedPools({{"A", 3}, {"B", 1}, {"C", 2}});
  const auto seeds = seedCrossPool(standings, 5);
  std::vector<std::string> labels;
  for (const auto& s : seeds) labels.push_back(s.teamId + " " + s.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"A1 Pool A #1", "B1 Pool B #1", "C1 Pool C #1",
                                              "A2 Pool A #2", "C2 Pool C #2"}));
  EXPECT_EQ(seedCrossPool(standings, 100).size(), 6u);
  EXPECT_TRUE(seedCrossPool(standings, 0).empty());
}

// Every row is ordered by record regardless of its pool: B1 (3-0, +6), then B2 (3-0, +4), then A1
// (2-1). With the "overall" method the four seeds B1, B2, A1, A2 meet 1 v 4 and 2 v 3 in the
// semifinals.
TEST(Seeding, OverallRanksEveryRowByRecord) {
  // Pool B's second place has a better record than Pool A's winner.
  std::vector<PoolStandings> standings = {
      {"pool-A", "Pool A", {row("A1", "A", 1, 2, 1, 3.0, 30), row("A2", "A", 2, 1, 2, -3.0, 20)}},
      {"pool-B", "Pool B", {row("B1", "B", 1, 3, 0, 6.0, 33), row("B2", "B", 2, 3, 0, 4.0, 33)}},
  };
  const auto seeds = seedOverall(standings, 3);
  std::vector<std::string> labels;
  for (const auto& s : seeds) labels.push_back(s.teamId + " " + s.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"B1 Overall #1", "B2 Overall #2", "A1 Overall #3"}));

  const auto bracket = buildBracket(division(4, "overall"), standings);
  EXPECT_EQ(describe(bracket[0]), "Semifinals 1: B1 v A2 scheduled");
  EXPECT_EQ(describe(bracket[1]), "Semifinals 2: B2 v A1 scheduled");

  // Equal records keep pool order, then rank.
  std::vector<PoolStandings> level = {
      {"pool-A", "Pool A", {row("A1", "A", 1, 1, 1), row("A2", "A", 2, 1, 1)}},
      {"pool-B", "Pool B", {row("B1", "B", 1, 1, 1)}},
  };
  std::vector<std::string> ids;
  for (const auto& s : seedOverall(level, 3)) ids.push_back(s.teamId);
  EXPECT_EQ(ids, (std::vector<std::string>{"A1", "A2", "B1"}));
}

// A negative result means a ranks above b. The criteria are checked in order: win percentage (2-1
// beats 1-1), more wins at the same percentage (2-2 beats 1-1), fewer losses (0-0 beats 0-1, both
// at 0 %), larger differential (a gap within 1e-9 counts as equal), then more points for. Checking
// each pair both ways requires the result to flip sign.
TEST(Seeding, CompareOverallTakesTheFirstCriterionThatDiffers) {
  struct Case {
    std::string name;
    StandingsRow a, b;
    int expected;
  };
  const std::vector<Case> cases = {
      {"win percentage", row("a", "A", 1, 2, 1), row("b", "A", 2, 1, 1), -1},
      {"wins at the same percentage", row("a", "A", 1, 1, 1), row("b", "A", 2, 2, 2), 1},
      {"fewer losses: nothing played beats a loss at 0 %", row("a", "A", 1, 0, 0),
       row("b", "A", 2, 0, 1), -1},
      {"differential", row("a", "A", 1, 1, 1, 1.5), row("b", "A", 2, 1, 1, 2.5), 1},
      {"differential within 1e-9 is equal, points for decide", row("a", "A", 1, 1, 1, 2.0, 20),
       row("b", "A", 2, 1, 1, 2.0 + 1e-12, 21), 1},
      {"all equal", row("a", "A", 1, 1, 1, 2.0, 20), row("b", "A", 2, 1, 1, 2.0, 20), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareOverall(c.a, c.b), c.expected) << c.name;
    EXPECT_EQ(compareOverall(c.b, c.a), -c.expected) << c.name;
  }
}

// Brackets for every size from 0 to 64 teams, spread over one to eight
// pools, with the playoff team count at, below and above the team count.
TEST(Bracket, EveryBracketHasOneFinalAndSeatsEachTeamOnce) {
  // Pools are filled evenly, and the first teams % pools pools get one extra team, so 10 teams
  // over 3 pools gives 4, 3 and 3. Playoff counts are clamped to at least 2.
  for (int teams = 0; teams <= 64; ++teams) {
    for (int pools = 1; pools <= 8; ++pools) {
      std::vector<std::pair<std::string, int>> spec;
      for (int p = 0; p < pools; ++p) {
        spec.push_back({std::string(1, static_cast<char>('A' + p)),
                        teams / pools + (p < teams % pools ? 1 : 0)});
      }
      const auto standings = rankedPools(spec);
      for (int count : {2, std::max(2, teams - 3), std::max(2, teams), teams + 5}) {
        for (const char* method : {"cross-pool", "overall"}) {
          const auto bracket = buildBracket(division(count, method), standings);
          const std::string where = std::to_string(teams) + " teams, " + std::to_string(pools) +
                                    " pools, " + std::to_string(count) + " " + method;
          const auto finals = std::count_if(bracket.begin(), bracket.end(),
                                            [](const auto& m) { return m.stage == "Finals"; });
          EXPECT_EQ(finals, 1) << where;
          const int64_t size = bracketSize(count);
          // A bracket of size s has s - 1 matches, plus third place from size 4. For example, a
          // count of 5 gives size 8 and 7 + 1 = 8 matches, while a count of 2 gives 1 match.
          const size_t expectedMatches = static_cast<size_t>(size - 1) + (size >= 4 ? 1u : 0u);
          EXPECT_EQ(bracket.size(), expectedMatches) << where;

          // Counts each team's first-round appearances. min(teams, count) distinct teams must
          // appear, each exactly once, so with 3 teams and a count of 8 only three are seated and
          // the remaining slots stay empty.
          std::map<std::string, int> seated;
          for (const auto& m : bracket) {
            if (m.roundNumber != 1 || m.stage == "Third Place") continue;
            if (m.teamAId) ++seated[*m.teamAId];
            if (m.teamBId) ++seated[*m.teamBId];
          }
          EXPECT_EQ(seated.size(), static_cast<size_t>(std::min(teams, count))) << where;
          for (const auto& [team, times] : seated) EXPECT_EQ(times, 1) << where << " " << team;
        }
      }
    }
  }
}

TEST(Bracket, AdvanceByesRepeatsUntilNothingChanges) {
  // Built by hand: the bye's target comes first in the list, so only a
  // second pass sees the pass-through.
  PlayoffMatch target;
  target.id = "final";
  target.stage = "Finals";
  target.roundNumber = 2;
  PlayoffMatch bye;
  bye.id = "bye";
  bye.isBye = true;
  bye.teamBId = "B1";  // slot B only: the team in slot B advances
  bye.winnerAdvancesToId = "final";
  bye.winnerSlot = "B";
  // Neither slot is set, so advancement has no team to carry into the final's slot A.
  PlayoffMatch empty;
  empty.id = "empty";
  empty.isBye = true;
  empty.winnerAdvancesToId = "final";
  empty.winnerSlot = "A";
  // The final takes B1 into slot B but stays scheduled because slot A is still empty. The one-team
  // bye completes with B1 as its winner, while the empty bye stays scheduled with no winner.
  const auto advanced = advanceByes({target, bye, empty});
  EXPECT_EQ(advanced[0].teamBId, "B1");
  EXPECT_FALSE(advanced[0].teamAId.has_value());
  EXPECT_EQ(advanced[0].status, "scheduled");
  EXPECT_EQ(advanced[1].status, "completed");
  EXPECT_EQ(advanced[1].winnerId, "B1");
  EXPECT_EQ(advanced[2].status, "scheduled");
  EXPECT_FALSE(advanced[2].winnerId.has_value());
  // Already advanced: nothing moves again.
  EXPECT_EQ(advanceByes(advanced), advanced);
}

}  // namespace
}  // namespace courtlark
