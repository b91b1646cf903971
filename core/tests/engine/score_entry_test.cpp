#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "engine/plans.hpp"
#include "engine/pool_results.hpp"
#include "engine/score_entry.hpp"
#include "engine/standings.hpp"
#include "results_fixtures.hpp"

namespace courtlark {
namespace {

using namespace results_fixtures;

// Pool A's cycle needs one more result to become a three-way tie with equal
// differentials, which only a draw can order; pool B has nothing played.
Tournament oneResultFromACycle() {
  Tournament t = divisionWithPools({{"A", {"A1", "A2", "A3"}}, {"B", {"B1", "B2"}}});
  t.matches = {played("A", "A1", "A2", 11, 5), played("A", "A2", "A3", 11, 5),
               poolMatch("A", "A3", "A1"), poolMatch("B", "B1", "B2")};
  return t;
}

std::vector<std::string> everyDivisionId(const Tournament& t) {
  std::vector<std::string> ids;
  for (const auto& division : t.divisions) ids.push_back(division.id);
  return ids;
}

// The same draws for every call: a source moves on as it is drawn from.
RandomSource draws() { return sequenceRandomSource({0.25, 0.75, 0.5}); }

// What the desk would get from the five calls one after the other.
void expectSameAsTheCallsInTurn(const Tournament& before, const PoolScoreEntry& entry,
                                const std::string& matchId, int scoreA, int scoreB) {
  const RandomSource random = draws();
  const Tournament recorded = recordPoolResult(before, matchId, scoreA, scoreB, random);
  const StandingsRefresh refresh = refreshStandings(recorded, std::string(kDivision), random);
  const Tournament& expected = refresh.changed ? refresh.tournament : recorded;
  EXPECT_EQ(entry.tournament, expected);
  EXPECT_EQ(entry.standings, refresh.standings);
  EXPECT_EQ(toJson(entry.pools), toJson(planPools(expected, everyDivisionId(expected))));
  EXPECT_EQ(toJson(entry.schedule), toJson(planSchedule(expected)));
  EXPECT_EQ(toJson(entry.playoffs), toJson(planPlayoffs(expected)));
}

TEST(EnterPoolScore, RecordsRefreshesAndPlansInOneStep) {
  const Tournament t = oneResultFromACycle();

  // The cycle closes: the tie is drawn and the draw stored.
  const PoolScoreEntry entry = enterPoolScore(t, "match-A3-A1", 11, 5, draws());
  EXPECT_TRUE(entry.changed);
  EXPECT_EQ(entry.tournament.matches[2].status, "completed");
  EXPECT_FALSE(entry.tournament.standingsDraws.empty());
  ASSERT_EQ(entry.standings.size(), 2u);
  expectSameAsTheCallsInTurn(t, entry, "match-A3-A1", 11, 5);

  // The same result again changes nothing, draws included.
  const PoolScoreEntry again = enterPoolScore(entry.tournament, "match-A3-A1", 11, 5, draws());
  EXPECT_FALSE(again.changed);
  EXPECT_EQ(again.tournament, entry.tournament);
  EXPECT_EQ(again.standings, entry.standings);

  // A result in the other pool leaves pool A's draw as it was.
  const PoolScoreEntry other = enterPoolScore(entry.tournament, "match-B1-B2", 4, 11, draws());
  EXPECT_TRUE(other.changed);
  EXPECT_EQ(other.tournament.standingsDraws, entry.tournament.standingsDraws);
  expectSameAsTheCallsInTurn(entry.tournament, other, "match-B1-B2", 4, 11);
}

TEST(EnterPoolScore, UnknownMatchesAndRefusedScores) {
  const Tournament t = oneResultFromACycle();
  const RandomSource random = sequenceRandomSource({0.5});

  const PoolScoreEntry unknown = enterPoolScore(t, "no-such-match", 11, 5, random);
  EXPECT_FALSE(unknown.changed);
  EXPECT_EQ(unknown.tournament, t);
  EXPECT_TRUE(unknown.standings.empty());
  EXPECT_EQ(toJson(unknown.schedule), toJson(planSchedule(t)));

  for (const auto& [a, b, sentence] : std::vector<std::tuple<int64_t, int64_t, std::string>>{
           {7, 7, "A match must have one final winner."},
           {-1, 11, "Enter two non-negative whole-number scores."}}) {
    try {
      enterPoolScore(t, "match-A3-A1", a, b, random);
      ADD_FAILURE() << a << "-" << b << " was accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(std::string(failure.what()), sentence);
    }
  }
}

TEST(TypePoolScore, SavesOnlyAFilledPairWithoutAMessage) {
  const Tournament t = oneResultFromACycle();
  struct Case {
    std::string a;
    std::string b;
    std::string message;
    std::optional<std::pair<int, int>> recorded;
  };
  const std::vector<Case> cases = {
      {"11", "5", "", std::pair{11, 5}},
      {" 7 ", "1e1", "", std::pair{7, 10}},  // as a number field reads them
      {"3.0", "0", "", std::pair{3, 0}},
      {"11", "", "", std::nullopt},
      {"", "", "", std::nullopt},
      {"1.5", "", "", std::nullopt},
      {"11", "11", "A match must have one final winner.", std::nullopt},
      {"1.5", "11", "Enter two non-negative whole-number scores.", std::nullopt},
      {"-1", "11", "Enter two non-negative whole-number scores.", std::nullopt},
      {"11", "2147483648", "Enter two non-negative whole-number scores.", std::nullopt},
  };
  for (const auto& c : cases) {
    const TypedPoolScore typed = typePoolScore(t, "match-A3-A1", c.a, c.b, draws());
    const std::string name = c.a + "|" + c.b;
    EXPECT_EQ(typed.message, c.message) << name;
    ASSERT_EQ(typed.entry.has_value(), c.recorded.has_value()) << name;
    if (!c.recorded) continue;
    EXPECT_TRUE(typed.entry->changed) << name;
    EXPECT_EQ(typed.entry->tournament.matches[2].scoreA, c.recorded->first) << name;
    EXPECT_EQ(typed.entry->tournament.matches[2].scoreB, c.recorded->second) << name;
    expectSameAsTheCallsInTurn(t, *typed.entry, "match-A3-A1", c.recorded->first,
                               c.recorded->second);
  }

  // The stored result typed again is saved as nothing new.
  const Tournament saved = typePoolScore(t, "match-A3-A1", "11", "5", draws()).entry->tournament;
  const TypedPoolScore again = typePoolScore(saved, "match-A3-A1", "11", "5", draws());
  ASSERT_TRUE(again.entry);
  EXPECT_FALSE(again.entry->changed);
}

}  // namespace
}  // namespace courtlark
