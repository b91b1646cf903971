/*
 * Checks the scheduling layer: checkCourtCapacity reports pool rounds that need more courts than
 * the tournament has, buildSchedule gives each pool match a start instant and a court, and
 * generateSchedule builds missing matches, places them and records a baseline. Fixtures build
 * tournaments from division setups (id, name, team count, pool count, rounds, then optionally a
 * local start, game minutes and rest minutes, which default to 09:00 on 3 May 2025, 13 and 15).
 * ScopedTimeZone sets the zone in which each test's local start times are read. Placements are
 * compared per pool round rather than per match.
 */
#include "engine/schedule.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/schedule_generation.hpp"
#include "engine/tournament_lookup.hpp"
#include "pool_schedule_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::DivisionSetup;
using fixtures::keepOrder;
using fixtures::pooledAndMatched;
using fixtures::ScopedTimeZone;
using fixtures::tournamentOf;

// A zone behind UTC, so that local start times and stored instants differ.
constexpr const char* kChicago = "America/Chicago";

// Where one pool round landed: a shared start, or "mixed" when its matches disagree, plus the
// courts in match order, with 0 for a match that has no court.
struct PlacedRound {
  std::string start;
  std::vector<int> courts;
};

// Start and courts of every pool round, keyed "<pool name>/<round>" within
// "<division id>:"; a round whose matches disagree on the start shows "mixed".
std::map<std::string, PlacedRound> placedRounds(const Tournament& t,
                                                const std::vector<Match>& matches) {
  std::map<std::string, PlacedRound> rounds;
  for (const auto& match : matches) {
    const Pool* pool = findPool(t, match.poolId);
    // An unknown pool shows as "?" and a missing start as "none", so such matches still appear and
    // make the comparison fail rather than being skipped.
    const std::string key = match.divisionId + ":" + (pool ? pool->name : "?") + "/" +
                            std::to_string(match.roundNumber);
    PlacedRound& round = rounds[key];
    const std::string start = match.scheduledStartTime.value_or("none");
    // Every match pushes one court, so an empty court list marks the first match of this round,
    // which sets the start.
    if (round.courts.empty()) {
      round.start = start;
    } else if (round.start != start) {
      round.start = "mixed";
    }
    round.courts.push_back(match.courtNumber.value_or(0));
  }
  return rounds;
}

void expectRounds(const Tournament& t, const std::vector<Match>& matches,
                  const std::map<std::string, PlacedRound>& expected) {
  const auto actual = placedRounds(t, matches);
  // Equal sizes plus every expected key being present means no unexpected round was placed.
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [key, round] : expected) {
    ASSERT_TRUE(actual.count(key)) << key;
    EXPECT_EQ(actual.at(key).start, round.start) << key;
    EXPECT_EQ(actual.at(key).courts, round.courts) << key;
  }
}

// Eight teams in two pools of four play two matches per pool each round, so four courts hold both
// pools at once: Pool A on courts 1-2 and Pool B on 3-4, with rounds 28 minutes apart (13 game
// plus 15 rest).
TEST(BuildSchedule, OneDivisionTwoPoolsFourCourts) {
  ScopedTimeZone zone(kChicago);
  const Tournament t = pooledAndMatched(tournamentOf({{"d", "Mixed", 8, 2, 3}}, 4));
  const BuiltSchedule schedule = buildSchedule(t);
  EXPECT_TRUE(schedule.errors.empty());
  // 09:00, 09:28 and 09:56 on 3 May 2025, five hours behind UTC.
  expectRounds(t, schedule.matches,
               {{"d:Pool A/1", {"2025-05-03T14:00:00.000Z", {1, 2}}},
                {"d:Pool B/1", {"2025-05-03T14:00:00.000Z", {3, 4}}},
                {"d:Pool A/2", {"2025-05-03T14:28:00.000Z", {1, 2}}},
                {"d:Pool B/2", {"2025-05-03T14:28:00.000Z", {3, 4}}},
                {"d:Pool A/3", {"2025-05-03T14:56:00.000Z", {1, 2}}},
                {"d:Pool B/3", {"2025-05-03T14:56:00.000Z", {3, 4}}}});
}

// Trace on two courts: "one" (13 game, 15 rest) starts at 14:00. The courts free at 14:13 for
// "two" (20 game, 0 rest), which ends at 14:33. "one" is rested by 14:28 but waits for the courts
// until 14:33. "two" then waits for the courts until 14:46. "one" is rested by 15:01 but the
// courts free at 15:06, and "two" follows at 15:19. A court frees when its game ends; rest only
// delays that division's next round.
TEST(BuildSchedule, TwoDivisionsTakeTurnsOnTwoCourts) {
  ScopedTimeZone zone(kChicago);
  const Tournament t =
      pooledAndMatched(tournamentOf({{"one", "Mixed", 4, 1, 3, "2025-05-03T09:00", 13, 15},
                                     {"two", "Open", 4, 1, 3, "2025-05-03T09:00", 20, 0}},
                                    2));
  const BuiltSchedule schedule = buildSchedule(t);
  EXPECT_TRUE(schedule.errors.empty());
  expectRounds(t, schedule.matches,
               {{"one:Pool A/1", {"2025-05-03T14:00:00.000Z", {1, 2}}},
                {"two:Pool A/1", {"2025-05-03T14:13:00.000Z", {1, 2}}},
                {"one:Pool A/2", {"2025-05-03T14:33:00.000Z", {1, 2}}},
                {"two:Pool A/2", {"2025-05-03T14:46:00.000Z", {1, 2}}},
                {"one:Pool A/3", {"2025-05-03T15:06:00.000Z", {1, 2}}},
                {"two:Pool A/3", {"2025-05-03T15:19:00.000Z", {1, 2}}}});
}

// Pool B waits for the courts until 14:13. Pool A's round 2 is held to 14:28 by its 15-minute rest
// even though the courts free at 14:26. Pool B's round 2 goes at 14:41, when its rest and the
// courts both allow it.
TEST(BuildSchedule, PoolsOfOneDivisionAlternateWhenCourtsAreShort) {
  ScopedTimeZone zone(kChicago);
  const Tournament t = pooledAndMatched(tournamentOf({{"d", "Mixed", 8, 2, 2}}, 2));
  expectRounds(t, buildSchedule(t).matches,
               {{"d:Pool A/1", {"2025-05-03T14:00:00.000Z", {1, 2}}},
                {"d:Pool B/1", {"2025-05-03T14:13:00.000Z", {1, 2}}},
                {"d:Pool A/2", {"2025-05-03T14:28:00.000Z", {1, 2}}},
                {"d:Pool B/2", {"2025-05-03T14:41:00.000Z", {1, 2}}}});
}

TEST(BuildSchedule, StartTimesAndLengthsAsTheDirectorTypedThem) {
  struct Case {
    const char* zone;
    DivisionSetup setup;
    std::vector<std::string> roundStarts;  // rounds 1 and 2 when placed
    std::string error;
  };
  // Two teams in one pool over two rounds give one match per round, so schedule.matches[0] and [1]
  // are rounds 1 and 2.
  const auto division = [](std::string start, double game, double rest) {
    return DivisionSetup{"d", "Mixed 3.5", 2, 1, 2, std::move(start), game, rest};
  };
  // Chicago is six hours behind in January 1970, so a bare 09:00 becomes 15:00Z. The expected
  // Sydney 23:00 on 31 December puts 09:00 local ten hours ahead. Zero minutes place both rounds
  // at 14:00, and 12.5 minutes carries into seconds. An empty, unreadable or impossible (30
  // February) start all give the same message. The minute limits reject values just outside 0 to
  // 10080, negative fractions included.
  const std::vector<Case> cases = {
      {kChicago,
       division("2025-05-03T09:00", 13, 15),
       {"2025-05-03T14:00:00.000Z", "2025-05-03T14:28:00.000Z"},
       ""},
      // A bare time of day is read on 1 January 1970 (standard time then).
      {kChicago,
       division("09:00", 13, 15),
       {"1970-01-01T15:00:00.000Z", "1970-01-01T15:28:00.000Z"},
       ""},
      // Ahead of UTC that day falls before the epoch; it still starts on time.
      {"Australia/Sydney",
       division("09:00", 13, 15),
       {"1969-12-31T23:00:00.000Z", "1969-12-31T23:28:00.000Z"},
       ""},
      // Matches of no length: the next round may start at once.
      {kChicago,
       division("2025-05-03T09:00", 0, 0),
       {"2025-05-03T14:00:00.000Z", "2025-05-03T14:00:00.000Z"},
       ""},
      {kChicago,
       division("2025-05-03T09:00", 12.5, 0),
       {"2025-05-03T14:00:00.000Z", "2025-05-03T14:12:30.000Z"},
       ""},
      {kChicago,
       division("", 13, 15),
       {},
       "Set a start time for Mixed 3.5 before generating the schedule."},
      {kChicago,
       division("soon", 13, 15),
       {},
       "Set a start time for Mixed 3.5 before generating the schedule."},
      {kChicago,
       division("2025-02-30T09:00", 13, 15),
       {},
       "Set a start time for Mixed 3.5 before generating the schedule."},
      {kChicago,
       division("2025-05-03T09:00", -1, 15),
       {},
       "Game minutes for Mixed 3.5 must be from 0 to 10080."},
      {kChicago,
       division("2025-05-03T09:00", 10081, 15),
       {},
       "Game minutes for Mixed 3.5 must be from 0 to 10080."},
      {kChicago,
       division("2025-05-03T09:00", 13, -0.5),
       {},
       "Minimum rest minutes for Mixed 3.5 must be from 0 to 10080."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup.startTime + " " + std::to_string(c.setup.gameMinutes) + "/" +
                 std::to_string(c.setup.restMinutes) + " in " + c.zone);
    // The zone is set per case before the tournament is built, so each start is read in that
    // case's zone.
    ScopedTimeZone zone(c.zone);
    Tournament t = pooledAndMatched(tournamentOf({c.setup}, 4));
    // A prior time and court 3 on the first match: success must overwrite them with round 1's
    // start and court 1, and failure must leave them as they were.
    t.matches[0].scheduledStartTime = "2025-01-01T00:00:00.000Z";
    t.matches[0].courtNumber = 3;
    const BuiltSchedule schedule = buildSchedule(t);
    if (c.error.empty()) {
      ASSERT_TRUE(schedule.errors.empty());
      ASSERT_EQ(schedule.matches.size(), 2u);
      EXPECT_EQ(schedule.matches[0].scheduledStartTime, c.roundStarts[0]);
      EXPECT_EQ(schedule.matches[1].scheduledStartTime, c.roundStarts[1]);
      EXPECT_EQ(schedule.matches[0].courtNumber, 1);
    } else {
      // Each failing case yields exactly one error, which names the division by both id and name.
      ASSERT_EQ(schedule.errors.size(), 1u);
      EXPECT_EQ(schedule.errors[0].message, c.error);
      EXPECT_EQ(schedule.errors[0].divisionId, "d");
      EXPECT_EQ(schedule.errors[0].divisionName, "Mixed 3.5");
      EXPECT_EQ(schedule.matches, t.matches);  // nothing placed, nothing cleared
    }
  }
}

// The idle division has no teams, an empty start and negative game minutes, and it is placed
// first. No error means the start and length checks apply only to divisions with matches to place,
// and "d" still opens at 14:00Z.
TEST(BuildSchedule, ADivisionWithNothingToPlaceNeedsNoStartTime) {
  ScopedTimeZone zone(kChicago);
  Tournament t = pooledAndMatched(tournamentOf({{"d", "Mixed", 4, 1, 3}}, 4));
  Division idle = tournamentOf({{"idle", "Open", 0}}, 4).divisions[0];
  idle.startTime = "";
  idle.gameMinutes = -5;
  t.divisions.insert(t.divisions.begin(), idle);
  const BuiltSchedule schedule = buildSchedule(t);
  EXPECT_TRUE(schedule.errors.empty());
  EXPECT_EQ(schedule.matches[0].scheduledStartTime, "2025-05-03T14:00:00.000Z");
}

TEST(BuildSchedule, ResultsStayAndOnlyPoolMatchesArePlaced) {
  ScopedTimeZone zone(kChicago);
  // Four teams in one pool over two rounds make four matches; matches[3] is placed as a round-2
  // match, at 14:28 on court 2.
  Tournament t = pooledAndMatched(tournamentOf({{"d", "Mixed", 4, 1, 2}}, 4));
  t.matches[3].status = "completed";
  t.matches[3].scoreA = 11;
  t.matches[3].scoreB = 9;
  t.matches[3].scheduledStartTime = "2025-01-01T00:00:00.000Z";
  t.matches[3].courtNumber = 4;
  const BuiltSchedule schedule = buildSchedule(t);
  // Placing changes only the time and court: the played match keeps its status and scores, while
  // its old time and court are replaced.
  const Match& played = schedule.matches[3];
  EXPECT_EQ(played.status, "completed");
  EXPECT_EQ(played.scoreA, 11);
  EXPECT_EQ(played.scoreB, 9);
  EXPECT_EQ(played.scheduledStartTime, "2025-05-03T14:28:00.000Z");
  EXPECT_EQ(played.courtNumber, 2);
}

TEST(BuildSchedule, ALaterDivisionStartsFromItsOwnTime) {
  ScopedTimeZone zone(kChicago);
  // "late" is listed first and may start at 10:00 local (15:00Z), but "early" holds both courts
  // until its third round ends at 14:56 + 13 = 15:09, so "late" starts then.
  const Tournament t = pooledAndMatched(tournamentOf(
      {{"late", "Open", 4, 1, 1, "2025-05-03T10:00"}, {"early", "Mixed", 4, 1, 3}}, 2));
  expectRounds(t, buildSchedule(t).matches,
               {{"early:Pool A/1", {"2025-05-03T14:00:00.000Z", {1, 2}}},
                {"early:Pool A/2", {"2025-05-03T14:28:00.000Z", {1, 2}}},
                {"early:Pool A/3", {"2025-05-03T14:56:00.000Z", {1, 2}}},
                {"late:Pool A/1", {"2025-05-03T15:09:00.000Z", {1, 2}}}});
}

TEST(CheckCourtCapacity, NamesEveryRoundThatCannotFit) {
  // Pools of six play three matches a round; pools of five play two.
  const Tournament t =
      pooledAndMatched(tournamentOf({{"a", "Mixed", 11, 2, 2}, {"b", "Open", 6, 1, 1}}, 2));
  // Eleven teams split into pools of six and five, with Pool A the larger. Pool A of "a" fails in
  // both of its rounds, while its pool of five, at two matches a round, fits. "b" has one pool of
  // six over a single round. Errors come in division order, then round order.
  const std::vector<ScheduleError> expected = {
      {"a", "Mixed", t.pools[0].id, "Pool A",
       "Pool A requires 3 simultaneous courts in round 1, but this tournament has only 2 courts."},
      {"a", "Mixed", t.pools[0].id, "Pool A",
       "Pool A requires 3 simultaneous courts in round 2, but this tournament has only 2 courts."},
      {"b", "Open", t.pools[2].id, "Pool A",
       "Pool A requires 3 simultaneous courts in round 1, but this tournament has only 2 courts."},
  };
  EXPECT_EQ(checkCourtCapacity(t), expected);

  Tournament roomy = t;
  // One more court clears every error.
  roomy.courtCount = 3;
  EXPECT_TRUE(checkCourtCapacity(roomy).empty());

  // With one match already timed, buildSchedule refuses with the same errors and hands the matches
  // back untouched, prior time included.
  Tournament scheduledBefore = t;
  scheduledBefore.matches[0].scheduledStartTime = "2025-01-01T00:00:00.000Z";
  const BuiltSchedule refused = buildSchedule(scheduledBefore);
  EXPECT_EQ(refused.errors, expected);
  EXPECT_EQ(refused.matches, scheduledBefore.matches);
}

TEST(GenerateSchedule, CommitsBuiltMatchesThenPlacesEveryDivision) {
  ScopedTimeZone zone(kChicago);
  // Division "old" already has scheduled matches; "new" has pools only.
  Tournament t =
      pooledAndMatched(tournamentOf({{"old", "Mixed", 4, 1, 1}, {"new", "Open", 5, 2, 1}}, 4));
  // Only "new" is asked for and it has pools but no matches. Its matches are built first and
  // returned unplaced in built, while the returned tournament has every match placed, those of
  // "old" included.
  std::erase_if(t.matches, [](const Match& m) { return m.divisionId == "new"; });

  const ScheduleGeneration outcome = generateSchedule(t, {"new"}, false, false, keepOrder());
  ASSERT_FALSE(outcome.error.has_value());
  ASSERT_TRUE(outcome.built.has_value());
  EXPECT_EQ(outcome.built->matches.size(), 2u + 2u);  // pools of three and two
  for (const auto& match : outcome.built->matches) {
    if (match.divisionId == "new") EXPECT_FALSE(match.scheduledStartTime.has_value());
  }
  ASSERT_TRUE(outcome.tournament.has_value());
  for (const auto& match : outcome.tournament->matches) {
    EXPECT_TRUE(match.scheduledStartTime.has_value()) << match.divisionId;
  }

  // The baseline records the court count and, for each of the two divisions, its settings, teams
  // and pool membership at generation time.
  const ScheduleBaseline& baseline = outcome.tournament->generation.schedule.value();
  EXPECT_EQ(baseline.courtCount, 4);
  ASSERT_EQ(baseline.divisions.size(), 2u);
  const ScheduleDivisionBaseline& fresh = *baseline.divisions.find("new");
  EXPECT_EQ(fresh.poolCount, 2);
  EXPECT_EQ(fresh.poolRoundCount, 1);
  EXPECT_EQ(fresh.startTime, "2025-05-03T09:00");
  EXPECT_EQ(fresh.gameMinutes, 13);
  EXPECT_EQ(fresh.minimumRestMinutes, 15);
  EXPECT_EQ(fresh.teamIds,
            (std::vector<std::string>{"new-t1", "new-t2", "new-t3", "new-t4", "new-t5"}));
  ASSERT_EQ(fresh.pools.size(), 2u);
  EXPECT_EQ(fresh.pools[0].sortOrder, 0);
  // keepOrder deals teams to pools in turn, so five teams split into t1, t3, t5 and t2, t4.
  EXPECT_EQ(fresh.pools[0].teamIds, (std::vector<std::string>{"new-t1", "new-t3", "new-t5"}));
  EXPECT_EQ(fresh.pools[1].teamIds, (std::vector<std::string>{"new-t2", "new-t4"}));

  // Run again: nothing to build, so nothing to commit first.
  const ScheduleGeneration again =
      generateSchedule(*outcome.tournament, {"new"}, false, false, keepOrder());
  EXPECT_FALSE(again.built.has_value());
  EXPECT_EQ(again.tournament->matches, outcome.tournament->matches);
}

TEST(GenerateSchedule, StopsWithTheFirstSentence) {
  ScopedTimeZone zone(kChicago);
  const Tournament pooled =
      generatePools(tournamentOf({{"d", "Mixed", 6, 1, 1}}, 2), {"d"}, keepOrder()).tournament;
  // Building succeeds and is handed back for committing; placing fails.
  const ScheduleGeneration crowded = generateSchedule(pooled, {"d"}, false, false, keepOrder());
  EXPECT_TRUE(crowded.built.has_value());
  EXPECT_FALSE(crowded.tournament.has_value());
  EXPECT_EQ(crowded.error,
            "Pool A requires 3 simultaneous courts in round 1, but this tournament has only 2 "
            "courts.");

  const Tournament bare = tournamentOf({{"d", "Mixed", 6, 1, 1}}, 2);
  // Without pools nothing is built and nothing is placed; only the message comes back.
  const ScheduleGeneration unpooled = generateSchedule(bare, {"d"}, true, false, keepOrder());
  EXPECT_FALSE(unpooled.built.has_value());
  EXPECT_FALSE(unpooled.tournament.has_value());
  EXPECT_EQ(unpooled.error, "Generate pools for all divisions first.");
}

}  // namespace
}  // namespace courtlark
