/*
 * Tests that planPools, planSchedule and planPlayoffs compare a tournament with the generation
 * baselines stored in it, and answer with an action word plus a list of reasons. Also tests that
 * completePlayoffBaselines fills in a missing playoff baseline. Most cases start from
 * generatedAndScheduled, whose baselines match the tournament exactly, then apply one change to a
 * fresh copy. The whole reason list is flattened by lines and compared at once, so wording, ids
 * and order are all pinned. The playoff tests first create a bracket, because creating one records
 * the baseline that planPlayoffs compares against.
 */
#include "engine/plans.hpp"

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

// "Mixed 4.0" with pools of 4/3/3, generated and scheduled, nothing changed
// since.
Tournament generatedAndScheduled() {
  // Ten teams split 4/3/3; every count in the expected reason texts below starts from this split.
  Tournament t = divisionWithPools({{"A", {"t01", "t02", "t03", "t04"}},
                                    {"B", {"t05", "t06", "t07"}},
                                    {"C", {"t08", "t09", "t10"}}},
                                   "Mixed 4.0");
  // The pool baseline is stored before any change, so later membership edits show up as
  // differences from it.
  t.generation.pools.set(kDivision, poolsBaselineOf(t, t.divisions[0], PoolMemberIds(t)));
  // One match with a start time and a court is enough schedule output; clearing its time is what
  // the "schedule output missing" case relies on.
  Match match = poolMatch("A", "t01", "t02");
  match.scheduledStartTime = "2025-03-05T15:00:00.000Z";
  match.courtNumber = 1;
  t.matches.push_back(match);
  // Taken last, after the match exists, so the schedule baseline covers settings, pools and roster
  // as they stand and any later edit is a difference.
  t.generation.schedule = scheduleBaselineOf(t);
  return t;
}

// Drops the team and its pool membership, so its pool shrinks while the pool record itself stays
// in the tournament.
void removeTeam(Tournament& t, const std::string& teamId) {
  std::erase_if(t.teams, [&](const Team& team) { return team.id == teamId; });
  std::erase_if(t.poolMemberships, [&](const PoolMembership& m) { return m.teamId == teamId; });
}

// The new team gets no pool membership, which is why the pool plan counts it as not in the
// generated pools.
void addTeam(Tournament& t, const std::string& teamId) {
  Team team;
  team.id = teamId;
  team.divisionId = kDivision;
  team.name = teamId;
  t.teams.push_back(team);
}

// Flattens each reason to "id | title | detail" so a whole expected list, order included, can be
// compared in one assertion.
std::vector<std::string> lines(const std::vector<PendingChange>& reasons) {
  std::vector<std::string> out;
  for (const auto& r : reasons) out.push_back(r.id + " | " + r.title + " | " + r.detail);
  return out;
}

TEST(Plans, PoolAndSchedulePlansAfterEachChange) {
  // rebuild is the expected rebuildPoolMatches; compare the game-minutes and pool-rounds cases,
  // where only the second expects the pool matches to be rebuilt.
  struct Case {
    std::string name;
    std::function<void(Tournament&)> change;
    std::string poolAction;
    std::vector<std::string> poolReasons;
    std::string scheduleAction;
    std::vector<std::string> scheduleReasons;
    bool rebuild;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](Tournament&) {}, "randomize", {}, "none", {}, false},
      {"one team added",
       [](Tournament& t) { addTeam(t, "t11"); },
       "regenerate",
       {"pool-teams-added-division-1 | Mixed 4.0: teams added | 1 team is not in the generated "
        "pools and would be assigned."},
       "regenerate",
       {"schedule-roster-division-1 | Mixed 4.0: team roster changed | The current roster has 1 "
        "added; the schedule would include the current teams."},
       true},
      {"two teams added, one removed",
       [](Tournament& t) {
         // 10 + 2 - 1 = 11 teams; t01 leaves pool A, so the assigned teams sit 3/3/3 while the two
         // new ones are unassigned, and both pool reasons appear, additions first.
         addTeam(t, "t11");
         addTeam(t, "t12");
         removeTeam(t, "t01");
       },
       "regenerate",
       // 11 teams over 3 pools would be 4/4/3.
       {"pool-teams-added-division-1 | Mixed 4.0: teams added | 2 teams are not in the generated "
        "pools and would be assigned.",
        "pool-teams-removed-division-1 | Mixed 4.0: pool sizes are uneven | 1 team was removed; "
        "the current 3/3/3 split would be rebalanced."},
       "regenerate",
       {"schedule-roster-division-1 | Mixed 4.0: team roster changed | The current roster has 2 "
        "added, 1 removed; the schedule would include the current teams.",
        "schedule-pools-division-1 | Mixed 4.0: pools changed | The schedule would use the "
        "current pool assignments and structure."},
       true},
      {"a team removed from the pool of four leaves an even split",
       [](Tournament& t) { removeTeam(t, "t01"); },
       "randomize",
       {},
       "regenerate",
       {"schedule-roster-division-1 | Mixed 4.0: team roster changed | The current roster has 1 "
        "removed; the schedule would include the current teams.",
        "schedule-pools-division-1 | Mixed 4.0: pools changed | The schedule would use the "
        "current pool assignments and structure."},
       true},
      {"a team removed from a pool of three leaves 4/2/3",
       [](Tournament& t) { removeTeam(t, "t05"); },
       "regenerate",
       {"pool-teams-removed-division-1 | Mixed 4.0: pool sizes are uneven | 1 team was removed; "
        "the current 4/2/3 split would be rebalanced."},
       "regenerate",
       {"schedule-roster-division-1 | Mixed 4.0: team roster changed | The current roster has 1 "
        "removed; the schedule would include the current teams.",
        "schedule-pools-division-1 | Mixed 4.0: pools changed | The schedule would use the "
        "current pool assignments and structure."},
       true},
      {"two teams removed from the pools of three",
       [](Tournament& t) {
         // Both teams leave pool B, so 4/3/3 becomes 4/1/3, and the detail counts 2 removed.
         removeTeam(t, "t05");
         removeTeam(t, "t06");
       },
       "regenerate",
       {"pool-teams-removed-division-1 | Mixed 4.0: pool sizes are uneven | 2 teams were removed; "
        "the current 4/1/3 split would be rebalanced."},
       "regenerate",
       {"schedule-roster-division-1 | Mixed 4.0: team roster changed | The current roster has 2 "
        "removed; the schedule would include the current teams.",
        "schedule-pools-division-1 | Mixed 4.0: pools changed | The schedule would use the "
        "current pool assignments and structure."},
       true},
      {"a team moved from Pool A to Pool B",
       [](Tournament& t) { t.poolMemberships[0].poolId = "pool-B"; },
       "regenerate",
       {"pool-sizes-division-1 | Mixed 4.0: pool sizes changed | The generated 4/3/3 split is "
        "now 3/4/3; pools would be rebalanced."},
       "regenerate",
       {"schedule-pools-division-1 | Mixed 4.0: pools changed | The schedule would use the "
        "current pool assignments and structure."},
       true},
      {"two teams swapped between pools",
       [](Tournament& t) {
         // Moving membership 0 alone gives 3/4/3 in the case above; moving membership 4 back to A
         // restores 4/3/3, so the pool plan sees nothing uneven while the schedule still sees new
         // assignments.
         t.poolMemberships[0].poolId = "pool-B";
         t.poolMemberships[4].poolId = "pool-A";
       },
       "randomize",
       {},
       "regenerate",
       {"schedule-pools-division-1 | Mixed 4.0: pools changed | The schedule would use the "
        "current pool assignments and structure."},
       true},
      {"game minutes changed",
       [](Tournament& t) { t.divisions[0].gameMinutes = 20; },
       "randomize",
       {},
       "regenerate",
       {"schedule-settings-division-1 | Mixed 4.0: division settings changed | Game minutes "
        "changed; the schedule would be rebuilt with the current settings."},
       false},
      {"start time and rest changed",
       [](Tournament& t) {
         // Two settings change at once; the detail names both, start time first, then minimum
         // rest.
         t.divisions[0].startTime = "2025-03-05T10:00";
         t.divisions[0].minimumRestMinutes = 0;
       },
       "randomize",
       {},
       "regenerate",
       {"schedule-settings-division-1 | Mixed 4.0: division settings changed | Start time, "
        "Minimum rest minutes changed; the schedule would be rebuilt with the current settings."},
       false},
      {"pool-play rounds changed",
       [](Tournament& t) { t.divisions[0].poolRoundCount = 3; },
       "randomize",
       {},
       "regenerate",
       {"schedule-settings-division-1 | Mixed 4.0: division settings changed | Pool-play rounds "
        "changed; the schedule would be rebuilt with the current settings."},
       true},
      {"number of pools changed",
       [](Tournament& t) { t.divisions[0].poolCount = 4; },
       "regenerate",
       {"pool-count-division-1 | Mixed 4.0: pool count changed | Pools would be rebuilt to use 4 "
        "pools instead of the generated 3."},
       "regenerate",
       {"schedule-settings-division-1 | Mixed 4.0: division settings changed | Number of pools "
        "changed; the schedule would be rebuilt with the current settings."},
       true},
      {"court count from 4 to 3",
       [](Tournament& t) { t.courtCount = 3; },
       "randomize",
       {},
       "regenerate",
       {"schedule-courts | Court count changed | The schedule would redistribute matches across "
        "3 courts instead of 4."},
       false},
      {"court count changed and changed back",
       [](Tournament& t) {
         // The value is set and then reset before planning; plans compare values with the
         // baseline, so a change that ends where it began reads as nothing changed.
         t.courtCount = 3;
         t.courtCount = 4;
       },
       "randomize",
       {},
       "none",
       {},
       false},
      {"schedule baseline missing while matches have start times",
       [](Tournament& t) { t.generation.schedule.reset(); },
       "randomize",
       {},
       "regenerate",
       {"schedule-baseline-missing | Schedule generation details are unavailable | The schedule "
        "would be rebuilt from the current tournament data."},
       true},
      {"schedule baseline missing and nothing scheduled",
       [](Tournament& t) {
         // With neither a baseline nor any start time there is nothing to compare, so the schedule
         // plan is "generate" with no reasons, unlike the case above where start times remain.
         t.generation.schedule.reset();
         t.matches[0].scheduledStartTime.reset();
       },
       "randomize",
       {},
       "generate",
       {},
       false},
      {"schedule output missing",
       [](Tournament& t) { t.matches[0].scheduledStartTime.reset(); },
       "randomize",
       {},
       "regenerate",
       {"schedule-output-missing | Schedule output is missing | The schedule would be generated "
        "from the current tournament data."},
       false},
      {"a division added without pools",
       [](Tournament& t) {
         // A copy of the first division under a new id, with no pools or matches; the pool plan
         // for kDivision is unaffected and only the schedule plan reports the division list
         // changing.
         Division added = t.divisions[0];
         added.id = "division-2";
         added.name = "Men's 3.0";
         t.divisions.push_back(added);
       },
       "randomize",
       {},
       "regenerate",
       {"schedule-divisions | Divisions changed | The schedule would be rebuilt to match the "
        "current divisions."},
       true},
      {"a division with no pools but a pool count keeps its pools reason",
       [](Tournament& t) {
         // The schedule baseline is retaken after the pools are cleared, yet the expected schedule
         // reason is still "pools changed", while the pool plan asks to generate.
         t.pools.clear();
         t.poolMemberships.clear();
         t.generation.schedule = scheduleBaselineOf(t);
       },
       "generate",
       {},
       "regenerate",
       {"schedule-pools-division-1 | Mixed 4.0: pools changed | The schedule would use the "
        "current pool assignments and structure."},
       true},
  };
  // Every case starts from a fresh fixture, so no change leaks into the next case.
  for (const auto& c : cases) {
    Tournament t = generatedAndScheduled();
    c.change(t);
    // Pool plans are asked for a list of division ids; the schedule plan below covers the whole
    // tournament.
    const PoolPlan pools = planPools(t, {kDivision});
    EXPECT_EQ(pools.action, c.poolAction) << c.name;
    EXPECT_EQ(lines(pools.reasons), c.poolReasons) << c.name;
    const SchedulePlan schedule = planSchedule(t);
    EXPECT_EQ(schedule.action, c.scheduleAction) << c.name;
    EXPECT_EQ(lines(schedule.reasons), c.scheduleReasons) << c.name;
    EXPECT_EQ(schedule.rebuildPoolMatches, c.rebuild) << c.name;
  }
}

// Each case lacks something the pool plan needs: any division at all, the requested division, or
// the stored pool baseline. All three expect "generate" with an empty reason list rather than a
// failure.
TEST(Plans, PoolPlanAsksToGenerateWithoutGeneratedPools) {
  const Tournament generated = generatedAndScheduled();
  Tournament noBaseline = generated;
  noBaseline.generation.pools.clear();
  Tournament empty = testing::emptyTournament();
  const std::vector<std::tuple<std::string, Tournament, std::vector<std::string>>> cases = {
      {"no divisions", empty, {}},
      {"unknown division", generated, {"division-9"}},
      {"no pools baseline", noBaseline, {kDivision}},
  };
  for (const auto& [name, tournament, ids] : cases) {
    const PoolPlan plan = planPools(tournament, ids);
    EXPECT_EQ(plan.action, "generate") << name;
    EXPECT_TRUE(plan.reasons.empty()) << name;
  }
}

TEST(Plans, PlayoffPlanFollowsTheBaseline) {
  Tournament t = generatedAndScheduled();
  // A playoff team count with no bracket yet plans "none": there is no playoff baseline to compare
  // with.
  t.divisions[0].playoffTeamCount = 4;
  EXPECT_EQ(planPlayoffs(t).action, "none");

  // A fixed draw keeps createBracket repeatable; the same source is reused when the bracket is
  // recreated below.
  const RandomSource random = sequenceRandomSource({0.5});
  // Creating the bracket stores the playoff baseline, so the unchanged tournament still plans
  // "none".
  Tournament withBracket = createBracket(t, kDivision, random).tournament;
  EXPECT_EQ(planPlayoffs(withBracket).action, "none");

  struct Case {
    std::string name;
    std::function<void(Division&)> change;
    std::string detail;
  };
  const std::vector<Case> cases = {
      {"seeding method", [](Division& d) { d.playoffSeedingMethod = "overall"; },
       "Seeding method changed; the playoff bracket would be regenerated with the current "
       "settings."},
      {"both settings",
       [](Division& d) {
         // With both settings changed, the detail lists them as "Playoff teams, Seeding method".
         d.playoffTeamCount = 8;
         d.playoffSeedingMethod = "overall";
       },
       "Playoff teams, Seeding method changed; the playoff bracket would be regenerated with the "
       "current settings."},
      {"absent method reads as cross-pool", [](Division& d) { d.playoffSeedingMethod.reset(); },
       ""},
  };
  for (const auto& c : cases) {
    Tournament changed = withBracket;
    c.change(changed.divisions[0]);
    const PlayoffPlan plan = planPlayoffs(changed);
    // An empty detail marks a change that must read as no change: clearing the seeding method
    // compares equal to the baseline, since an absent method reads as cross-pool.
    if (c.detail.empty()) {
      EXPECT_EQ(plan.action, "none") << c.name;
      EXPECT_TRUE(plan.reasons.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(plan.action, "regenerate") << c.name;
    EXPECT_EQ(lines(plan.reasons),
              (std::vector<std::string>{"playoff-settings-division-1 | Mixed 4.0: playoff "
                                        "settings changed | " +
                                        c.detail}))
        << c.name;
    // Creating the bracket again records the new settings.
    const Tournament recreated = createBracket(changed, kDivision, random).tournament;
    // Recreating from the changed division rewrites the baseline, so the same settings no longer
    // count as a change.
    EXPECT_EQ(planPlayoffs(recreated).action, "none") << c.name;
  }
}

TEST(Plans, MissingPlayoffBaselinesAreCompletedOnce) {
  Tournament t = generatedAndScheduled();
  t.divisions[0].playoffTeamCount = 4;
  t.divisions[0].playoffSeedingMethod = "overall";
  // The bracket is built with 4 teams and "overall" seeding, so the rebuilt entry for kDivision
  // differs from the defaults checked for the orphan.
  t = createBracket(t, kDivision, sequenceRandomSource({0.5})).tournament;
  // A playoff match whose division no longer exists; completion still gives it a baseline entry.
  PlayoffMatch orphan;
  orphan.id = "orphan";
  orphan.divisionId = "deleted-division";
  t.playoffMatches.push_back(orphan);
  // Dropping the stored playoff baselines creates the state that completePlayoffBaselines repairs.
  t.generation.playoffs.reset();

  // The first entry is the real division with its current playoff settings. The second is the
  // orphan, with team count 0 and cross-pool seeding.
  const BaselineCompletion completed = completePlayoffBaselines(t);
  EXPECT_TRUE(completed.added);
  ASSERT_TRUE(completed.tournament.generation.playoffs.has_value());
  const auto& playoffs = *completed.tournament.generation.playoffs;
  ASSERT_EQ(playoffs.size(), 2u);
  EXPECT_EQ(playoffs.entries()[0].first, kDivision);
  EXPECT_EQ(playoffs.entries()[0].second.playoffTeamCount, 4);
  EXPECT_EQ(playoffs.entries()[0].second.playoffSeedingMethod, "overall");
  EXPECT_EQ(playoffs.entries()[1].first, "deleted-division");
  EXPECT_EQ(playoffs.entries()[1].second.playoffTeamCount, 0);
  EXPECT_EQ(playoffs.entries()[1].second.playoffSeedingMethod, "cross-pool");
  // With the baseline now matching the division, the playoff plan has nothing to regenerate.
  EXPECT_EQ(planPlayoffs(completed.tournament).action, "none");

  // A second run finds every baseline present, reports added as false and returns an equal
  // tournament, so completion happens once.
  const BaselineCompletion again = completePlayoffBaselines(completed.tournament);
  EXPECT_FALSE(again.added);
  EXPECT_EQ(again.tournament, completed.tournament);
}

}  // namespace
}  // namespace courtlark
