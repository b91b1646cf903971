/*
 * Checks buildRoundRobin, which turns a list of team ids, a round count and a random source into
 * numbered rounds of pairings with an optional bye team. keepOrder leaves the ring as given, so
 * expected rounds can be written out by hand, while sequenceRandomSource feeds fixed draws to show
 * how the ring is shuffled first. The cases cover the rotation for even and odd team counts,
 * repetition once a cycle is used up, meeting every pair exactly once, the round-count limits, and
 * a team id that resembles a bye marker.
 */
#include "engine/round_robin.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/failure.hpp"
#include "pool_schedule_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::keepOrder;

// Pairings are compared side for side in list order, so T4 vs T2 and T2 vs T4 count as different.
struct ExpectedRound {
  std::vector<std::pair<std::string, std::string>> pairings;
  std::string bye;  // empty when nobody sits out
};

// The ASSERT on the pairing count returns from this helper before the loop, so a short round never
// indexes past its pairings; a missing bye compares as the empty string.
void expectRound(const RoundRobinRound& round, int number, const ExpectedRound& expected) {
  EXPECT_EQ(round.roundNumber, number);
  ASSERT_EQ(round.pairings.size(), expected.pairings.size()) << "round " << number;
  for (size_t k = 0; k < expected.pairings.size(); ++k) {
    EXPECT_EQ(round.pairings[k].teamAId, expected.pairings[k].first) << "round " << number;
    EXPECT_EQ(round.pairings[k].teamBId, expected.pairings[k].second) << "round " << number;
  }
  EXPECT_EQ(round.byeTeamId.value_or(""), expected.bye) << "round " << number;
}

// One cycle has n-1 rounds for an even count n and n rounds for an odd one; each case asks for 6,
// so round k must equal cycle round k mod cycle length, e.g. round 6 of five teams repeats round
// 1.
TEST(RoundRobin, TheCircleMethodKeepsTheFirstPositionAndRepeatsPastACycle) {
  struct Case {
    std::vector<std::string> ring;
    int roundCount;
    // One cycle; rounds past it repeat these in order.
    std::vector<ExpectedRound> cycle;
  };
  // With five teams each team sits out once per cycle (T1, T4, T2, T5, T3), and T1 is listed first
  // in every pairing it plays.
  const std::vector<Case> cases = {
      {{"T1", "T2", "T3", "T4"},
       6,
       {{{{"T1", "T4"}, {"T2", "T3"}}, ""},
        {{{"T1", "T3"}, {"T4", "T2"}}, ""},
        {{{"T1", "T2"}, {"T3", "T4"}}, ""}}},
      {{"T1", "T2", "T3", "T4", "T5"},
       6,
       {{{{"T2", "T5"}, {"T3", "T4"}}, "T1"},
        {{{"T1", "T5"}, {"T2", "T3"}}, "T4"},
        {{{"T1", "T4"}, {"T5", "T3"}}, "T2"},
        {{{"T1", "T3"}, {"T4", "T2"}}, "T5"},
        {{{"T1", "T2"}, {"T4", "T5"}}, "T3"}}},
      {{"T1", "T2"}, 6, {{{{"T1", "T2"}}, ""}}},
      {{"T1", "T2", "T3"},
       6,
       {{{{"T2", "T3"}}, "T1"}, {{{"T1", "T3"}}, "T2"}, {{{"T1", "T2"}}, "T3"}}},
  };
  for (const auto& c : cases) {
    // Labels failures with the team count, since each case has a different ring size.
    SCOPED_TRACE(c.ring.size());
    const auto rounds = buildRoundRobin(c.ring, c.roundCount, keepOrder());
    ASSERT_EQ(rounds.size(), static_cast<size_t>(c.roundCount));
    for (int k = 0; k < c.roundCount; ++k) {
      expectRound(rounds[static_cast<size_t>(k)], k + 1, c.cycle[k % c.cycle.size()]);
    }
  }
}

TEST(RoundRobin, TheRingIsDrawnFromTheRandomSource) {
  // Draws of 0 swap each position, last first, with the first one:
  // T1 T2 T3 T4 becomes T2 T3 T4 T1, so T2 holds the fixed position.
  const auto rounds = buildRoundRobin({"T1", "T2", "T3", "T4"}, 1, sequenceRandomSource({0.0}));
  ASSERT_EQ(rounds.size(), 1u);
  // The shuffled ring then pairs first with last and second with third, giving T2 vs T1 and T3 vs
  // T4.
  expectRound(rounds[0], 1, {{{"T2", "T1"}, {"T3", "T4"}}, ""});
}

TEST(RoundRobin, AFullCycleMeetsEveryPairOnce) {
  std::vector<std::string> teams;
  for (int k = 0; k < 8; ++k) teams.push_back("team-" + std::to_string(k));
  // Eight teams over seven rounds is one full cycle, whatever ring the draws produce: 8·7/2 = 28
  // distinct pairs, each met once, and no team may appear twice in one round.
  const auto rounds = buildRoundRobin(teams, 7, sequenceRandomSource({0.3, 0.8, 0.1, 0.6}));
  std::map<std::set<std::string>, int> meetings;
  for (const auto& round : rounds) {
    std::set<std::string> playing;
    for (const auto& pairing : round.pairings) {
      ++meetings[{pairing.teamAId, pairing.teamBId}];
      EXPECT_TRUE(playing.insert(pairing.teamAId).second);
      EXPECT_TRUE(playing.insert(pairing.teamBId).second);
    }
  }
  EXPECT_EQ(meetings.size(), 28u);
  for (const auto& [pair, count] : meetings) EXPECT_EQ(count, 1);
}

// The 1 to 1000 round limit is enforced only when there are at least two teams; fewer teams give
// no rounds and no failure, even for a count of 6 or 0.
TEST(RoundRobin, RoundCountsAndSmallPools) {
  struct Case {
    std::vector<std::string> teams;
    int roundCount;
    size_t rounds;      // when it succeeds
    std::string error;  // when it fails
  };
  const std::vector<Case> cases = {
      {{}, 6, 0, ""},
      {{"T1"}, 6, 0, ""},
      {{"T1"}, 0, 0, ""},  // no rounds to build, so the count is not read
      {{"T1", "T2"}, 0, 0, "Pool-play rounds must be at least 1."},
      {{"T1", "T2"}, -3, 0, "Pool-play rounds must be at least 1."},
      {{"T1", "T2"}, 1000, 1000, ""},
      {{"T1", "T2"}, 1001, 0, "Pool-play rounds must be at most 1000."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.teams.size()) + " teams, " + std::to_string(c.roundCount));
    if (c.error.empty()) {
      EXPECT_EQ(buildRoundRobin(c.teams, c.roundCount, keepOrder()).size(), c.rounds);
    } else {
      // The Failure message is compared exactly, and returning without throwing is itself recorded
      // as a failure.
      try {
        buildRoundRobin(c.teams, c.roundCount, keepOrder());
        ADD_FAILURE() << "expected a failure";
      } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), c.error.c_str());
      }
    }
  }
}

TEST(RoundRobin, ATeamIdThatLooksLikeAByeMarkerStillPlays) {
  // Three teams over three rounds is one cycle in which each team sits out once and plays twice,
  // so two matches for "__BYE__" show it is paired like any other id.
  const auto rounds = buildRoundRobin({"__BYE__", "T2", "T3"}, 3, keepOrder());
  int played = 0;
  for (const auto& round : rounds) {
    for (const auto& pairing : round.pairings) {
      played += pairing.teamAId == "__BYE__" || pairing.teamBId == "__BYE__";
    }
  }
  EXPECT_EQ(played, 2);
}

}  // namespace
}  // namespace courtlark
