/*
 * Checks pendingChanges on a tournament whose pools, schedule and bracket were all generated and
 * recorded. An untouched copy yields no rows, and each case edits the copy and checks the rows in
 * pool, schedule and playoff order. Each row key joins its scope, reason and the reason's index
 * within its own plan.
 */
#include "engine/pending_changes.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/baselines.hpp"
#include "engine/playoff_results.hpp"
#include "engine/pools.hpp"
#include "engine/schedule_generation.hpp"
#include "results_fixtures.hpp"

namespace courtlark {
namespace {

using namespace results_fixtures;

// "Mixed 4.0" with two pools of three, scheduled and with a bracket, nothing
// changed since.
Tournament generatedScheduledAndBracketed() {
  // The pool baseline is recorded after the playoff count is set, and the schedule baseline after
  // the one scheduled match is added, so both hold the current values. The bracket is then built
  // with a fixed random source.
  Tournament t = divisionWithPools({{"A", {"t01", "t02", "t03"}}, {"B", {"t04", "t05", "t06"}}},
                                   "Mixed 4.0");
  t.divisions[0].playoffTeamCount = 4;
  t.generation.pools.set(kDivision, poolsBaselineOf(t, t.divisions[0], PoolMemberIds(t)));
  Match match = poolMatch("A", "t01", "t02");
  match.scheduledStartTime = "2025-03-05T15:00:00.000Z";
  match.courtNumber = 1;
  t.matches.push_back(match);
  t.generation.schedule = scheduleBaselineOf(t);
  return createBracket(t, kDivision, sequenceRandomSource({0.5})).tournament;
}

std::vector<std::string> shown(const std::vector<PendingRow>& rows) {
  std::vector<std::string> out;
  // Key, line and detail are joined with " | ".
  for (const auto& row : rows) out.push_back(row.key + " | " + row.line + " | " + row.detail);
  return out;
}

TEST(PendingChanges, PoolThenScheduleThenPlayoffRowsUnderTheirScope) {
  struct Case {
    std::string name;
    std::function<void(Tournament&)> change;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](Tournament&) {}, {}},
      {"court count", [](Tournament& t) { t.courtCount = 6; },
       {"Schedule-schedule-courts-0 | Schedule: Court count changed | The schedule would "
        "redistribute matches across 6 courts instead of 4."}},
      {"a team added and the seeding changed",
       [](Tournament& t) {
         Team team;
         team.id = "t07";
         team.divisionId = kDivision;
         team.name = "t07";
         t.teams.push_back(team);
         t.divisions[0].playoffSeedingMethod = "overall";
       },
       {"Pools-pool-teams-added-division-1-0 | Pools: Mixed 4.0: teams added | 1 team is not in "
        "the generated pools and would be assigned.",
        "Schedule-schedule-roster-division-1-0 | Schedule: Mixed 4.0: team roster changed | The "
        "current roster has 1 added; the schedule would include the current teams.",
        "Playoffs-playoff-settings-division-1-0 | Playoffs: Mixed 4.0: playoff settings changed "
        "| Seeding method changed; the playoff bracket would be regenerated with the current "
        "settings."}},
      {"a key counts the reasons of its own plan",
       [](Tournament& t) {
         t.courtCount = 6;
         t.divisions[0].gameMinutes = 20;
       },
       {"Schedule-schedule-courts-0 | Schedule: Court count changed | The schedule would "
        "redistribute matches across 6 courts instead of 4.",
        "Schedule-schedule-settings-division-1-1 | Schedule: Mixed 4.0: division settings changed "
        "| Game minutes changed; the schedule would be rebuilt with the current settings."}},
  };
  // The two schedule reasons in the last case share one plan, so they are numbered 0 and 1, while
  // the pool and playoff reasons each start again at 0.
  for (const auto& c : cases) {
    Tournament t = generatedScheduledAndBracketed();
    c.change(t);
    const std::vector<PendingRow> rows = pendingChanges(t);
    EXPECT_EQ(shown(rows), c.rows) << c.name;
  }
}

}  // namespace
}  // namespace courtlark
