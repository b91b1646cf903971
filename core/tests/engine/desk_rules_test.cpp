/*
 * Checks the desk-side workflow rules on tournaments built by fixtures: the six-step checklist,
 * next-step links between views, when pending changes appear, which view a division's work
 * continues in, how roster changes are planned and applied, and how typed division settings are
 * stored. Planning and applying share one three-division tournament, so the plan's choice to ask
 * or apply can be checked against what applying actually clears. Failures are compared as message
 * text through failureOf.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/failure.hpp"
#include "engine/division_setting_input.hpp"
#include "engine/roster_plan.hpp"
#include "engine/workflow.hpp"
#include "pool_schedule_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::failureOf;
using fixtures::tournamentOf;

// Each step contributes its mark and a trailing space. A fresh tournament gives "1 2 3 4 5 6 ",
// and done steps show "✓".
std::string marks(const Tournament& t) {
  std::string out;
  for (const auto& step : workflowChecklist(t)) out += step.mark + " ";
  return out;
}

// "a" (Mixed) has pools and matches, "b" (Open) two teams and nothing
// generated, "c" (Senior) no teams at all.
Tournament rosterTournament() {
  Tournament t = fixtures::pooledAndMatched(tournamentOf({{"a", "Mixed", 4, 2, 3}}, 4));
  const Tournament rest = tournamentOf({{"b", "Open", 2, 1, 1}, {"c", "Senior", 0, 1, 1}}, 4);
  t.divisions.insert(t.divisions.end(), rest.divisions.begin(), rest.divisions.end());
  t.teams.insert(t.teams.end(), rest.teams.begin(), rest.teams.end());
  return t;
}

// Each step is judged on its own evidence: a division exists, a team exists, pools are generated,
// one match has a start time, one match is completed, and one playoff match exists.
TEST(WorkflowChecklist, MarksEachStepDoneAsTheTournamentGrows) {
  Tournament t = testing::emptyTournament();
  const std::vector<ChecklistStep> fresh = workflowChecklist(t);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Set up divisions", "divisions"},  {"Register teams", "teams"},
      {"Generate pools & matches", "pools"}, {"Create the schedule", "schedule"},
      {"Enter results & standings", "results"}, {"Build playoffs", "playoffs"}};
  ASSERT_EQ(fresh.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(fresh[i].label, rows[i].first);
    EXPECT_EQ(fresh[i].view, rows[i].second);
    EXPECT_FALSE(fresh[i].done);
  }
  EXPECT_EQ(marks(t), "1 2 3 4 5 6 ");

  t = tournamentOf({{"a", "Mixed", 0}}, 4);
  EXPECT_EQ(marks(t), "✓ 2 3 4 5 6 ");
  t = tournamentOf({{"a", "Mixed", 4, 2, 3}}, 4);
  EXPECT_EQ(marks(t), "✓ ✓ 3 4 5 6 ");
  t = fixtures::pooledAndMatched(t);
  EXPECT_EQ(marks(t), "✓ ✓ ✓ 4 5 6 ");
  t.matches[1].scheduledStartTime = "2025-05-03T14:00:00.000Z";
  EXPECT_EQ(marks(t), "✓ ✓ ✓ ✓ 5 6 ");
  t.matches[2].status = "completed";
  EXPECT_EQ(marks(t), "✓ ✓ ✓ ✓ ✓ 6 ");
  t.playoffMatches.push_back(PlayoffMatch{});
  EXPECT_EQ(marks(t), "✓ ✓ ✓ ✓ ✓ ✓ ");

  // A later step counts on its own: a bracket without any pool match.
  Tournament bracketOnly = testing::emptyTournament();
  bracketOnly.playoffMatches.push_back(PlayoffMatch{});
  EXPECT_EQ(marks(bracketOnly), "1 2 3 4 5 ✓ ");
}

// The "sheets" view sits between schedule and results, although the checklist has no step for it.
// Playoffs, overview, divisions, export and unknown views have no next step. A tournament with no
// divisions yields no steps at all.
TEST(NextStep, LeadsAlongTheWorkflowOnceThereAreDivisions) {
  const Tournament t = tournamentOf({{"a", "Mixed", 0}}, 4);
  const std::vector<std::pair<std::string, std::optional<NextStep>>> cases = {
      {"teams", NextStep{"Pools →", "pools"}},
      {"pools", NextStep{"Schedule →", "schedule"}},
      {"schedule", NextStep{"Score sheets →", "sheets"}},
      {"sheets", NextStep{"Enter results →", "results"}},
      {"results", NextStep{"Standings →", "standings"}},
      {"standings", NextStep{"Playoffs →", "playoffs"}},
      {"playoffs", std::nullopt},
      {"overview", std::nullopt},
      {"divisions", std::nullopt},
      {"export", std::nullopt},
      {"", std::nullopt},
  };
  const auto steps = nextSteps(t);
  const auto stepOf = [&](const std::string& view) -> std::optional<NextStep> {
    for (const auto& [stepView, next] : steps) {
      if (stepView == view) return next;
    }
    return std::nullopt;
  };
  for (const auto& [view, next] : cases) EXPECT_EQ(stepOf(view), next) << view;
  EXPECT_TRUE(nextSteps(testing::emptyTournament()).empty());
}

TEST(Workflow, PendingChangesShowOnceThereArePools) {
  const Tournament registered = tournamentOf({{"a", "Mixed", 4, 2, 3}}, 4);
  // Registered teams alone show no pending changes; generated pools make them show.
  EXPECT_FALSE(showsPendingChanges(registered));
  EXPECT_TRUE(showsPendingChanges(fixtures::pooledAndMatched(registered)));
}

// The result is "pools" when the division has nothing generated, and an unknown id gets "pools" as
// well. It is "schedule" while none of the division's own matches has a start time, and "results"
// once one of them does.
TEST(Workflow, DivisionWorkContinuesWherePoolsScheduleOrResultsAreDue) {
  Tournament t = rosterTournament();
  EXPECT_EQ(divisionWorkView(t, "b"), "pools");
  EXPECT_EQ(divisionWorkView(t, "missing"), "pools");
  EXPECT_EQ(divisionWorkView(t, "a"), "schedule");
  // A start time in another division does not count for "a".
  Match elsewhere = t.matches.front();
  elsewhere.divisionId = "b";
  elsewhere.scheduledStartTime = "2025-05-03T14:00:00.000Z";
  t.matches.push_back(elsewhere);
  EXPECT_EQ(divisionWorkView(t, "a"), "schedule");
  t.matches.front().scheduledStartTime = "2025-05-03T14:00:00.000Z";
  EXPECT_EQ(divisionWorkView(t, "a"), "results");
}

// A move asks for confirmation, and is marked as discarding data, when either division has
// generated data. Otherwise it applies with no question. A move to the team's own division, or
// with an unknown team or division, does nothing. Deleting asks whenever the division has teams,
// even with nothing generated. Removing asks only when the team plays pool matches, and it reports
// no result message.
TEST(PlanRosterChange, AsksBeforeDiscardingAndSaysWhatHappened) {
  Tournament t = rosterTournament();
  const std::string move =
      "? This will clear pools, matches, schedules, results, and playoffs for both divisions so "
      "they can be rebuilt.";
  const std::string removeQuestion =
      "This team already appears in scheduled matches. Remove it and clear dependent pool data?";
  struct Case {
    RosterChange change;
    RosterPlan plan;
  };
  const std::vector<Case> cases = {
      // Moves: from or to a division with generated data asks first.
      {{"moveTeamToDivision", "a-t1", "b", ""},
       {"confirm", true, "Move Mixed team 1 to Open" + move, "Mixed team 1 moved to Open."}},
      {{"moveTeamToDivision", "b-t1", "a", ""},
       {"confirm", true, "Move Open team 1 to Mixed" + move, "Open team 1 moved to Mixed."}},
      {{"moveTeamToDivision", "b-t1", "c", ""},
       {"apply", false, std::nullopt, "Open team 1 moved to Senior."}},
      {{"moveTeamToDivision", "b-t1", "b", ""}, {"none", false, std::nullopt, std::nullopt}},
      {{"moveTeamToDivision", "ghost", "b", ""}, {"none", false, std::nullopt, std::nullopt}},
      {{"moveTeamToDivision", "b-t1", "gone", ""}, {"none", false, std::nullopt, std::nullopt}},
      // Deleting a division with teams, pools or matches asks first.
      {{"deleteDivision", "", "a", ""},
       {"confirm", true, "Delete Mixed and its teams, pools, schedule, and results?",
        "Division deleted."}},
      {{"deleteDivision", "", "b", ""},
       {"confirm", true, "Delete Open and its teams, pools, schedule, and results?",
        "Division deleted."}},
      {{"deleteDivision", "", "c", ""}, {"apply", false, std::nullopt, "Division deleted."}},
      {{"deleteDivision", "", "gone", ""}, {"none", false, std::nullopt, std::nullopt}},
      // Removing a team that plays pool matches asks first.
      {{"removeTeam", "a-t2", "", ""}, {"confirm", true, removeQuestion, std::nullopt}},
      {{"removeTeam", "b-t2", "", ""}, {"apply", false, std::nullopt, std::nullopt}},
      {{"removeTeam", "ghost", "", ""}, {"none", false, std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(planRosterChange(t, c.change), c.plan)
        << c.change.kind << " " << c.change.teamId << " " << c.change.divisionId;
  }

  // A bracket alone is generated data for a move, but not content for a
  // delete (the team is).
  Tournament bracketOnly = tournamentOf({{"p", "Pro", 0}, {"q", "Open", 1}}, 4);
  PlayoffMatch bracketMatch;
  bracketMatch.divisionId = "p";
  bracketOnly.playoffMatches.push_back(bracketMatch);
  EXPECT_TRUE(planRosterChange(bracketOnly, {"moveTeamToDivision", "q-t1", "p", ""}).discards);
  EXPECT_EQ(planRosterChange(bracketOnly, {"deleteDivision", "", "p", ""}).action, "apply");

  // An unknown change kind fails with a message that names it.
  EXPECT_EQ(failureOf([&] { planRosterChange(t, {"renameEverything", "", "", ""}); }),
            "There is no roster change named renameEverything.");
}

// An outcome that is not changed must return a tournament equal to the input. Moving a team into
// its own pool is no change. Moving it to another pool of its division is a change, and moving it
// to a pool of another division fails.
TEST(ChangeRoster, SaysWhetherAnythingChanged) {
  const Tournament t = rosterTournament();
  const std::string poolOf1 = t.poolMemberships[0].poolId;  // a-t1's pool
  std::string otherPool;
  for (const auto& pool : t.pools) {
    if (pool.divisionId == "a" && pool.id != poolOf1) otherPool = pool.id;
  }
  struct Case {
    RosterChange change;
    bool changed;
  };
  const std::vector<Case> cases = {
      {{"moveTeamToPool", "a-t1", "", poolOf1}, false},
      {{"moveTeamToPool", "a-t1", "", otherPool}, true},
      {{"moveTeamToDivision", "b-t1", "b", ""}, false},
      {{"moveTeamToDivision", "b-t1", "c", ""}, true},
      {{"deleteDivision", "", "gone", ""}, false},
      {{"deleteDivision", "", "c", ""}, true},
      {{"removeTeam", "ghost", "", ""}, false},
      {{"removeTeam", "b-t2", "", ""}, true},
  };
  for (const auto& c : cases) {
    const ChangedTournament outcome = applyRosterChange(t, c.change);
    EXPECT_EQ(outcome.changed, c.changed) << c.change.kind << " " << c.change.teamId;
    EXPECT_EQ(outcome.tournament == t, !c.changed) << c.change.kind;
  }
  // The pool plan agrees: nothing to do for the team's own pool.
  EXPECT_EQ(planRosterChange(t, {"moveTeamToPool", "a-t1", "", poolOf1}).action, "none");
  EXPECT_EQ(planRosterChange(t, {"moveTeamToPool", "a-t1", "", otherPool}).action, "apply");
  EXPECT_EQ(failureOf([&] { applyRosterChange(t, {"moveTeamToPool", "b-t1", "", otherPool}); }),
            "Teams can only move within their division.");
}

TEST(ChangeRoster, AMoveClearsBothDivisionsExactlyWhenThePlanAsked) {
  const Tournament t = rosterTournament();
  // a-t1 leaves a division with generated data, so pools and matches are emptied; all of them
  // belong to "a" here.
  const Tournament cleared = applyRosterChange(t, {"moveTeamToDivision", "a-t1", "b", ""}).tournament;
  EXPECT_TRUE(cleared.pools.empty());
  EXPECT_TRUE(cleared.matches.empty());
  // Neither "b" nor "c" has generated data, so only the team's division changes.
  const Tournament kept = applyRosterChange(t, {"moveTeamToDivision", "b-t1", "c", ""}).tournament;
  EXPECT_EQ(kept.pools, t.pools);
  EXPECT_EQ(kept.matches, t.matches);
  EXPECT_EQ(kept.teams[4].divisionId, "c");
}

// Text fields are stored as typed. Number fields parse, and blank or spaces give 0. Count fields
// raise anything below 1 to 1, so "0", "", "-3" and "0.5" all give 1, while "2.5" stays 2.5.
// Values are compared as dumped text.
TEST(DivisionSettingValue, StoresWhatTheFieldsStore) {
  const std::vector<std::tuple<std::string, std::string, Json>> cases = {
      {"startTime", "2025-05-03T10:30", "2025-05-03T10:30"},
      {"startTime", "", ""},
      {"playoffSeedingMethod", "overall", "overall"},
      {"gameMinutes", "20", 20},
      {"gameMinutes", "", 0},
      {"gameMinutes", "  ", 0},
      {"gameMinutes", "12.5", 12.5},
      {"minimumRestMinutes", "-5", -5},
      {"poolCount", "0", 1},
      {"poolCount", "", 1},
      {"poolCount", "-3", 1},
      {"poolCount", "3", 3},
      {"poolCount", "0.5", 1},
      {"poolCount", "2.5", 2.5},
      {"poolRoundCount", "0", 1},
      {"poolRoundCount", "7", 7},
      {"playoffTeamCount", "", 1},
      {"playoffTeamCount", "8", 8},
  };
  for (const auto& [member, typed, stored] : cases) {
    const Json value = divisionSettingValue(member, typed);
    EXPECT_EQ(value.dump(), stored.dump()) << member << " '" << typed << "'";
  }
  // Text that is not a number and the overflowing "1e999" both fail with the field's label. An
  // unknown member fails with a message that names it.
  EXPECT_EQ(failureOf([] { divisionSettingValue("gameMinutes", "ten"); }),
            "Game minutes must be a number.");
  EXPECT_EQ(failureOf([] { divisionSettingValue("poolCount", "1e999"); }),
            "Number of pools must be a number.");
  EXPECT_EQ(failureOf([] { divisionSettingValue("courtCount", "4"); }),
            "A division has no setting named courtCount.");
}

}  // namespace
}  // namespace courtlark
