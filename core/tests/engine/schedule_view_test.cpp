/*
 * Checks scheduleView, which turns a tournament, the selected division ids, a flag that is true in
 * the all-divisions cases and a display filter ("scheduled" or "all") into what the schedule page
 * shows. That covers the header, toolbar, buttons, a confirmation question, an empty-state panel
 * and one row per match. The helpers build inputs with the real engine, using generatePools,
 * generatePoolMatches and runScheduleGeneration with keepOrder. Each test thus walks a tournament
 * through registration, pools, matches and schedule, reading the view at each step.
 */
#include <gtest/gtest.h>

#include "engine/pool_matches.hpp"
#include "engine/pools.hpp"
#include "engine/schedule_view.hpp"
#include "pool_schedule_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::idsOf;
using fixtures::keepOrder;
using fixtures::ScopedTimeZone;
using fixtures::tournamentOf;

Tournament pooled(const Tournament& t, const std::vector<std::string>& ids) {
  return generatePools(t, ids, keepOrder()).tournament;
}

// A failed run is reported but returns the input tournament, so the calling test keeps going.
Tournament scheduled(const Tournament& t, const std::vector<std::string>& ids, bool all) {
  const ScheduleRun run = runScheduleGeneration(t, ids, all, keepOrder());
  EXPECT_FALSE(run.error) << run.error.value_or("");
  return run.tournament.value_or(t);
}

// Rows without a date label read as "", so they stay visible in the comparison.
std::vector<std::string> dates(const ScheduleView& view) {
  std::vector<std::string> out;
  for (const auto& row : view.rows) out.push_back(row.date.value_or(""));
  return out;
}

TEST(ScheduleView, HeaderAndEmptyPanelsFollowPoolsMatchesAndSchedule) {
  const Tournament registered = tournamentOf({{"a", "Mixed", 4, 1, 3}, {"b", "Open", 4, 1, 3}}, 4);
  const Tournament onePooled = pooled(registered, {"a"});

  // No divisions: only the page action.
  const ScheduleView bare = scheduleView(testing::emptyTournament(), {}, true, "scheduled");
  EXPECT_TRUE(bare.showHeader);
  EXPECT_FALSE(bare.showToolbar);
  EXPECT_EQ(bare.pageAction, "Score sheets →");
  EXPECT_EQ(bare.empty->text, "Generate pool matches first, then create a fixed-court schedule.");

  // All divisions, one without pools: not "has pools".
  const ScheduleView mixed = scheduleView(onePooled, idsOf(onePooled), true, "scheduled");
  EXPECT_FALSE(mixed.showHeader);
  EXPECT_EQ(mixed.empty->heading, "No schedule yet");
  EXPECT_EQ(mixed.empty->button->label, "Go to pools");
  EXPECT_EQ(mixed.empty->button->target, "pools");

  // One division with pools and no matches yet.
  const ScheduleView ready = scheduleView(onePooled, {"a"}, false, "scheduled");
  EXPECT_EQ(ready.heading, "Mixed");
  EXPECT_TRUE(ready.showToolbar);
  EXPECT_FALSE(ready.showDisplayFilter);
  EXPECT_FALSE(ready.showPrint);
  ASSERT_TRUE(ready.scheduleButton);
  EXPECT_EQ(ready.scheduleButton->label, "Generate schedule");
  EXPECT_TRUE(ready.scheduleButton->primary);
  EXPECT_EQ(ready.empty->text,
            "Now that pools have been assigned for this division, it's time to generate matches.");
  EXPECT_EQ(ready.empty->button->target, "schedule");

  // With every division pooled and matched but nothing timed, the panel asks for a fixed-court
  // schedule and the heading names all divisions.
  const Tournament bothPooled = pooled(registered, idsOf(registered));
  const Tournament matched =
      generatePoolMatches(bothPooled, idsOf(bothPooled), true, false, keepOrder());
  const ScheduleView toSchedule = scheduleView(matched, idsOf(matched), true, "scheduled");
  EXPECT_EQ(toSchedule.heading, "All Divisions");
  EXPECT_EQ(toSchedule.empty->text,
            "Now that pools have been assigned for all divisions, create a fixed-court schedule.");

  // A schedule in one division shows the header in all-divisions mode too.
  const Tournament timed = scheduled(onePooled, {"a"}, false);
  const ScheduleView timedAll = scheduleView(timed, idsOf(timed), true, "scheduled");
  EXPECT_TRUE(timedAll.showHeader);
  // In all-divisions mode with a schedule there is no heading, while the display filter and print
  // appear.
  EXPECT_FALSE(timedAll.heading);
  EXPECT_TRUE(timedAll.showDisplayFilter);
  EXPECT_TRUE(timedAll.showPrint);
  EXPECT_FALSE(timedAll.rows.empty());
}

// The button stays hidden while the schedule fits its inputs. A new court count brings it back as
// a secondary "Re-generate" with no question. A moved team adds the question, whose text says pool
// matches will be rebuilt and results discarded.
TEST(ScheduleView, ScheduleButtonComesBackWhenTheCourtsChangeWithoutAQuestion) {
  const Tournament registered = tournamentOf({{"a", "Mixed", 4, 1, 3}}, 4);
  const Tournament first = pooled(registered, {"a"});
  const ScheduleRun run = runScheduleGeneration(first, {"a"}, false, keepOrder());
  ASSERT_TRUE(run.tournament);
  // Matches were built first, so the desk commits them before the schedule.
  EXPECT_TRUE(run.built);
  EXPECT_EQ(run.notice, "Pool schedule generated.");
  ScheduleView view = scheduleView(*run.tournament, {"a"}, false, "scheduled");
  EXPECT_FALSE(view.scheduleButton);
  EXPECT_FALSE(view.question);

  Tournament fewerCourts = *run.tournament;
  fewerCourts.courtCount = 3;
  view = scheduleView(fewerCourts, {"a"}, false, "scheduled");
  ASSERT_TRUE(view.scheduleButton);
  EXPECT_EQ(view.scheduleButton->label, "Re-generate schedule");
  EXPECT_FALSE(view.scheduleButton->primary);
  EXPECT_FALSE(view.question);
  EXPECT_EQ(runScheduleGeneration(fewerCourts, {"a"}, false, keepOrder()).notice,
            "Pool schedule regenerated.");

  // A team moved into another pool since: the matches are rebuilt, and the
  // director is asked first.
  Tournament moved = pooled(tournamentOf({{"a", "Mixed", 4, 2, 3}}, 4), {"a"});
  moved = *runScheduleGeneration(moved, {"a"}, false, keepOrder()).tournament;
  moved.poolMemberships[0].poolId = moved.pools[1].id;
  view = scheduleView(moved, {"a"}, false, "scheduled");
  EXPECT_EQ(view.question,
            "Re-generate the schedule and rebuild pool matches for the current teams and "
            "pools? Existing pool results will be discarded.");
}

TEST(ScheduleView, RowsInTimeAndCourtOrderWithTheirWordsAndDatesOnChange) {
  // UTC makes stored instants read unchanged as local times, so 09:00Z shows as 9:00 AM.
  ScopedTimeZone zone("UTC");
  Tournament t = pooled(tournamentOf({{"a", "Mixed", 4, 1, 3}}, 4), {"a"});
  t = generatePoolMatches(t, {"a"}, false, false, keepOrder());
  ASSERT_GE(t.matches.size(), 3u);
  // Three matches are kept and retimed so that input order differs from time-and-court order:
  // match 2 at 9:00 on court 1 comes first, then match 1 on court 2, then match 0 at 9:28.
  t.matches.resize(3);
  t.matches[0].scheduledStartTime = "2025-05-03T09:28:00.000Z";
  t.matches[0].courtNumber = 1;
  t.matches[1].scheduledStartTime = "2025-05-03T09:00:00.000Z";
  t.matches[1].courtNumber = 2;
  t.matches[2].scheduledStartTime = "2025-05-03T09:00:00.000Z";
  t.matches[2].courtNumber = 1;
  // An unknown team id shows as TBD rather than dropping the row.
  t.matches[2].teamBId = "gone";
  t.matches[2].status = "completed";
  // Moved to a division that does not exist, this match falls outside the selected scope.
  t.matches[1].divisionId = "gone";

  ScheduleView view = scheduleView(t, {"a"}, false, "all");
  ASSERT_EQ(view.rows.size(), 2u);  // the match of a division gone is out of scope
  t.matches[1].divisionId = "a";
  view = scheduleView(t, {"a"}, false, "all");
  ASSERT_EQ(view.rows.size(), 3u);
  EXPECT_EQ(view.rows[0].matchId, t.matches[2].id);
  EXPECT_EQ(view.rows[1].matchId, t.matches[1].id);
  // A date shows on the first row and again where the start time changes: rows 0 and 1 share 9:00,
  // and row 2 at 9:28 shows May 3 again.
  EXPECT_EQ(dates(view), (std::vector<std::string>{"May 3", "", "May 3"}));
  EXPECT_EQ(view.rows[0].time, "9:00 AM");
  EXPECT_EQ(view.rows[0].court, "C1");
  EXPECT_EQ(view.rows[0].division, "Mixed");
  EXPECT_EQ(view.rows[0].label, "Pool A · Round " + std::to_string(t.matches[2].roundNumber));
  EXPECT_EQ(view.rows[0].teams.substr(view.rows[0].teams.size() - 7), " vs TBD");
  EXPECT_EQ(view.rows[0].status, "Completed");
  EXPECT_EQ(view.rows[2].status, "Scheduled");

  // "Scheduled" hides the completed match; the next row then carries the date.
  view = scheduleView(t, {"a"}, false, "scheduled");
  EXPECT_EQ(dates(view), (std::vector<std::string>{"May 3", "May 3"}));

  // With every match completed, the "scheduled" filter leaves no rows, and the empty panel points
  // to "Show all" without a button.
  for (auto& match : t.matches) match.status = "completed";
  view = scheduleView(t, {"a"}, false, "scheduled");
  EXPECT_TRUE(view.rows.empty());
  EXPECT_EQ(view.empty->heading, "No scheduled matches remaining");
  EXPECT_EQ(view.empty->text, "All matches are completed. Choose “Show all” to review them.");
  EXPECT_FALSE(view.empty->button);
}

}  // namespace
}  // namespace courtlark
