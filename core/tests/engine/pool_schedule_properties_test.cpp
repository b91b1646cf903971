// The schedule's promises checked over many random tournaments: every pool
// round starts together on distinct courts, rounds keep their order, teams
// rest, and no court holds two matches at once.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/failure.hpp"
#include "common/time.hpp"
#include "engine/schedule.hpp"
#include "engine/tournament_lookup.hpp"
#include "pool_schedule_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::DivisionSetup;
using fixtures::ScopedTimeZone;

// Bounds for the random shapes: total teams shared by all divisions, the largest pool count a
// division may ask for, and the most courts a tournament may have.
constexpr int kTournaments = 400;
constexpr int kMaxTeams = 64;
constexpr int kMaxPools = 8;
constexpr int kMaxCourts = 12;

// Picks the shape of each tournament; the draws inside the engine come from
// a second, separate sequence.
class Picker {
 public:
  // A fixed seed fixes every later pick, so a failing tournament number reproduces on each run.
  explicit Picker(uint64_t seed) : state_(seed) {}
  // Advances a 64-bit linear congruential state (wrapping modulo 2^64) and reduces its upper bits
  // into [low, high]; callers keep low <= high, since the modulus would otherwise be zero or wrap.
  int between(int low, int high) {  // inclusive
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return low + static_cast<int>((state_ >> 33) % static_cast<uint64_t>(high - low + 1));
  }
  // Six-decimal fractions from 0 to 0.999999, always below 1, as the engine's draws expect.
  double unit() { return between(0, 999999) / 1e6; }

 private:
  uint64_t state_;
};

// Every pick happens in a fixed order, so the picker stays in step from one tournament to the
// next; pools are generated only for divisions with teams, then matches one division at a time.
Tournament randomTournament(Picker& pick) {
  const int divisionCount = pick.between(1, 3);
  int teamsLeft = pick.between(0, kMaxTeams);
  std::vector<DivisionSetup> setups;
  for (int d = 0; d < divisionCount; ++d) {
    // The last division takes whatever remains, so the counts always add up to the first draw; any
    // division may get zero, e.g. a budget of 10 split 4, 6, 0.
    const int teams = d + 1 == divisionCount ? teamsLeft : pick.between(0, teamsLeft);
    teamsLeft -= teams;
    DivisionSetup setup;
    setup.id = "d" + std::to_string(d);
    setup.name = "Division " + std::to_string(d + 1);
    setup.teams = teams;
    // Clamped to the team count but never below one, so 3 teams and a draw of 5 ask for 3 pools
    // and a teamless division still asks for 1.
    setup.poolCount = std::max(1, std::min(teams, pick.between(1, kMaxPools)));
    setup.rounds = pick.between(1, 7);
    // Yields 08:00, 08:30, 09:00 or 09:30.
    setup.startTime = "2025-05-03T0" + std::to_string(pick.between(8, 9)) + ":" +
                      (pick.between(0, 1) ? "00" : "30");
    // Zero-minute games and zero rest are allowed, which tests back-to-back placement.
    setup.gameMinutes = pick.between(0, 20);
    setup.restMinutes = pick.between(0, 20);
    setups.push_back(setup);
  }
  Tournament t = fixtures::tournamentOf(setups, pick.between(1, kMaxCourts));
  std::vector<double> draws;
  // The same seventeen fractions are handed to every generator call for this tournament.
  for (int k = 0; k < 17; ++k) draws.push_back(pick.unit());
  std::vector<std::string> withTeams;
  for (const auto& division : t.divisions) {
    if (!teamsOfDivision(t, division.id).empty()) withTeams.push_back(division.id);
  }
  // With no division holding teams, generatePools would fail with "Add teams before generating
  // pools.", so the tournament is returned without pools or matches.
  if (withTeams.empty()) return t;
  t = generatePools(t, withTeams, sequenceRandomSource(draws)).tournament;
  for (const auto& id : withTeams) {
    // A division whose pools all hold one team gets no matches.
    try {
      // One division per call, so one division's failure leaves the others' matches in place.
      t = generatePoolMatches(t, {id}, false, true, sequenceRandomSource(draws));
    } catch (const Failure&) {
    }
  }
  return t;
}

// A match's occupied span in milliseconds; the end is open, so the next span may start exactly
// there.
struct Slot {
  int64_t start;
  int64_t end;
  const Match* match;
};

// Minutes to milliseconds, truncated; 13 gives 780000.
int64_t minutes(double value) { return static_cast<int64_t>(value * 60000); }

// Groups every match by court, by team and by pool round, then checks court overlaps, team rest,
// one shared start and distinct courts per round, and round order.
void checkSchedule(const Tournament& t, const std::vector<Match>& matches) {
  std::map<std::string, const Division*> divisionOf;
  for (const auto& division : t.divisions) divisionOf[division.id] = &division;
  std::map<int, std::vector<Slot>> byCourt;
  std::map<std::string, std::vector<Slot>> byTeam;
  std::map<std::string, std::map<int, std::set<int64_t>>> poolRoundStarts;
  std::map<std::string, std::map<int, std::set<int>>> poolRoundCourts;
  std::map<std::string, std::map<int, int>> poolRoundSizes;

  for (const auto& match : matches) {
    // ASSERT leaves only this function, skipping the remaining checks for this tournament.
    ASSERT_TRUE(match.scheduledStartTime && match.courtNumber) << match.id << " not placed";
    const Division& division = *divisionOf.at(match.divisionId);
    const int64_t start = parseInstant(*match.scheduledStartTime).value();
    // The division start is read as local time, which is why the test fixes the time zone.
    EXPECT_GE(start, parseLocalDateTime(division.startTime).value());
    EXPECT_GE(*match.courtNumber, 1);
    EXPECT_LE(*match.courtNumber, t.courtCount);
    const Slot slot{start, start + minutes(division.gameMinutes), &match};
    byCourt[*match.courtNumber].push_back(slot);
    byTeam[match.teamAId].push_back(slot);
    byTeam[match.teamBId].push_back(slot);
    poolRoundStarts[match.poolId][match.roundNumber].insert(start);
    poolRoundCourts[match.poolId][match.roundNumber].insert(*match.courtNumber);
    ++poolRoundSizes[match.poolId][match.roundNumber];
  }
  const auto byStart = [](const Slot& a, const Slot& b) { return a.start < b.start; };
  for (auto& [court, slots] : byCourt) {
    std::sort(slots.begin(), slots.end(), byStart);
    for (size_t k = 1; k < slots.size(); ++k) {
      EXPECT_GE(slots[k].start, slots[k - 1].end) << "court " << court << " double-booked";
    }
  }
  for (auto& [team, slots] : byTeam) {
    std::sort(slots.begin(), slots.end(), byStart);
    for (size_t k = 1; k < slots.size(); ++k) {
      // A team lies in one division, so the earlier match's division gives the rest it needs.
      const Division& division = *divisionOf.at(slots[k - 1].match->divisionId);
      EXPECT_GE(slots[k].start, slots[k - 1].end + minutes(division.minimumRestMinutes))
          << team << " did not rest";
    }
  }
  for (const auto& [poolId, rounds] : poolRoundStarts) {
    const Division& division = *divisionOf.at(findPool(t, poolId)->divisionId);
    // The minimum marks the first round, which has no predecessor to rest after.
    int64_t previousEnd = std::numeric_limits<int64_t>::min();
    // std::map walks rounds in ascending number, so each is compared with the one numbered just
    // below.
    for (const auto& [round, starts] : rounds) {
      ASSERT_EQ(starts.size(), 1u) << poolId << " round " << round << " split";
      EXPECT_EQ(poolRoundCourts[poolId][round].size(),
                static_cast<size_t>(poolRoundSizes[poolId][round]))
          << poolId << " round " << round << " shares a court";
      const int64_t start = *starts.begin();
      if (previousEnd != std::numeric_limits<int64_t>::min()) {
        EXPECT_GE(start, previousEnd + minutes(division.minimumRestMinutes))
            << poolId << " round " << round << " out of order";
      }
      previousEnd = start + minutes(division.gameMinutes);
    }
  }
}

TEST(SchedulePromises, HoldForRandomTournaments) {
  // Local start times depend on TZ; fixing it keeps the check the same on every machine.
  ScopedTimeZone zone("America/Chicago");
  Picker pick(20250503);
  int scheduled = 0;
  int refused = 0;
  for (int n = 0; n < kTournaments; ++n) {
    const Tournament t = randomTournament(pick);
    SCOPED_TRACE("tournament " + std::to_string(n));
    const BuiltSchedule schedule = buildSchedule(t);
    if (schedule.errors.empty()) {
      ++scheduled;
      EXPECT_EQ(schedule.matches.size(), t.matches.size());
      checkSchedule(t, schedule.matches);
    } else {
      // A refusal comes only from a round wider than the courts, and then
      // nothing is placed.
      ++refused;
      // A refusal must be exactly the court-capacity errors and must leave the matches as they
      // were.
      EXPECT_EQ(schedule.errors, checkCourtCapacity(t));
      EXPECT_EQ(schedule.matches, t.matches);
    }
    // Stops at the first failing tournament so the trace names a single case.
    if (::testing::Test::HasFailure()) break;
  }
  // Both outcomes must have been exercised for the check to mean anything.
  EXPECT_GT(scheduled, kTournaments / 4);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace courtlark
