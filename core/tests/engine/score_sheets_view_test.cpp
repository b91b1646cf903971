/*
 * Checks scoreSheetsView, which turns a tournament, a division selection, an all-divisions flag
 * and a round choice into the printable score-sheet page. That page has a header and heading, a
 * round filter, a page action, a print label, ordered cards with a parallel list of match ids, and
 * an empty panel when no card remains. The fixtures build two four-team divisions, and only "a"
 * has a pool. Pool matches are always between a-t1 and a-t2, and each case sets their round, start
 * and court. One test covers the page chrome per scope, one the order and wording of cards, and
 * one how the round filter narrows what prints.
 */
#include "engine/score_sheets_view.hpp"

#include <gtest/gtest.h>

#include "pool_schedule_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::ScopedTimeZone;
using fixtures::tournamentOf;

// "Mixed" (a) and "Open" (b), four teams each; only "Mixed" has a pool.
Tournament registered() {
  // Only division "a" gets a pool, so each scope can be tried with a pooled division, an unpooled
  // one, or both.
  Tournament t = tournamentOf({{"a", "Mixed", 4, 1, 3}, {"b", "Open", 4, 1, 3}}, 4);
  Pool pool;
  pool.id = "pool-a";
  pool.divisionId = "a";
  pool.name = "Pool A";
  t.pools.push_back(pool);
  return t;
}

// Every match is a-t1 against a-t2 in pool-a of division "a". An absent start or court stands for
// an unscheduled or courtless match, and tests overwrite other fields afterwards to break a
// reference.
Match poolMatch(const std::string& id, int round, std::optional<std::string> start,
                std::optional<int> court) {
  Match match;
  match.id = id;
  match.divisionId = "a";
  match.poolId = "pool-a";
  match.roundNumber = round;
  match.teamAId = "a-t1";
  match.teamBId = "a-t2";
  match.scheduledStartTime = std::move(start);
  match.courtNumber = court;
  return match;
}

// Joins each round option as value=label, so one comparison checks the options' order, values and
// words together.
std::vector<std::string> values(const ScoreSheetsView& view) {
  std::vector<std::string> out;
  for (const auto& option : view.roundOptions) out.push_back(option.value + "=" + option.label);
  return out;
}

TEST(ScoreSheetsView, HeaderFilterAndEmptyPanelFollowPoolsAndSchedule) {
  const Tournament pooledOnly = registered();
  Tournament timed = registered();
  timed.matches.push_back(poolMatch("m1", 1, "2025-05-03T09:00:00.000Z", 1));
  Tournament bothPooled = registered();
  // Copying pool A into division "b" pools both divisions, which is the only case where the table
  // expects the "All Divisions" heading.
  bothPooled.pools.push_back(bothPooled.pools[0]);
  bothPooled.pools.back().id = "pool-b";
  bothPooled.pools.back().divisionId = "b";
  // Matches left behind by divisions since removed print nothing.
  Tournament leftOver = testing::emptyTournament();
  leftOver.matches.push_back(poolMatch("m1", 1, "2025-05-03T09:00:00.000Z", 1));

  struct Case {
    std::string name;
    Tournament tournament;
    std::vector<std::string> divisionIds;
    bool all;
    bool showHeader;
    std::optional<std::string> heading;
    bool showRoundFilter;
    std::optional<std::string> pageAction;
    std::string printLabel;
  };
  // Per the table, the "Enter results →" action appears only when the tournament has no divisions,
  // and the print label says "sheets" even for one. The header is hidden when the scope holds an
  // unpooled division, unless all-divisions mode has a scheduled match.
  const std::vector<Case> cases = {
      {"no divisions", testing::emptyTournament(), {}, true, true, std::nullopt, false,
       "Enter results →", "▤ Print 0 sheets"},
      {"no divisions, matches left over", leftOver, {}, true, true, std::nullopt, true,
       "Enter results →", "▤ Print 0 sheets"},
      {"one division without pools", pooledOnly, {"b"}, false, false, std::nullopt, false,
       std::nullopt, "▤ Print 0 sheets"},
      {"all divisions, one without pools", pooledOnly, {"a", "b"}, true, false, std::nullopt,
       false, std::nullopt, "▤ Print 0 sheets"},
      {"one division with pools, nothing scheduled", pooledOnly, {"a"}, false, true, "Mixed",
       false, std::nullopt, "▤ Print 0 sheets"},
      {"all divisions with pools", bothPooled, {"a", "b"}, true, true, "All Divisions", false,
       std::nullopt, "▤ Print 0 sheets"},
      {"a schedule in all-divisions mode shows the header", timed, {"a", "b"}, true, true,
       std::nullopt, true, std::nullopt, "▤ Print 1 sheets"},
      {"another division's schedule is not this one's", timed, {"b"}, false, false,
       std::nullopt, false, std::nullopt, "▤ Print 0 sheets"},
  };
  // Every case asks for round "all", and the view is expected to echo that choice back.
  for (const auto& c : cases) {
    const ScoreSheetsView view = scoreSheetsView(c.tournament, c.divisionIds, c.all, "all");
    EXPECT_EQ(view.showHeader, c.showHeader) << c.name;
    EXPECT_EQ(view.heading, c.heading) << c.name;
    EXPECT_EQ(view.showRoundFilter, c.showRoundFilter) << c.name;
    EXPECT_EQ(view.pageAction, c.pageAction) << c.name;
    EXPECT_EQ(view.printLabel, c.printLabel) << c.name;
    EXPECT_EQ(view.round, "all") << c.name;
    // Cards and print ids run in parallel, and the empty panel is expected exactly when there are
    // no cards, whichever way each case goes.
    EXPECT_EQ(view.cards.size(), view.printMatchIds.size()) << c.name;
    if (!view.cards.empty()) {
      EXPECT_FALSE(view.empty) << c.name;
      continue;
    }
    EXPECT_TRUE(view.printMatchIds.empty()) << c.name;
    ASSERT_TRUE(view.empty) << c.name;
    EXPECT_EQ(view.empty->icon, "▤") << c.name;
    EXPECT_EQ(view.empty->heading, "No scheduled matches") << c.name;
    EXPECT_EQ(view.empty->text, "Generate the schedule to create printable score sheets.")
        << c.name;
    ASSERT_TRUE(view.empty->button) << c.name;
    EXPECT_EQ(view.empty->button->label, "Go to schedule") << c.name;
    EXPECT_EQ(view.empty->button->target, "schedule") << c.name;
  }
}

TEST(ScoreSheetsView, CardsInTimeAndCourtOrderWithTheirWords) {
  // Fixing the zone to UTC makes card times independent of the machine, so 13:28Z prints as 1:28
  // PM and 09:00Z as 9:00 AM.
  ScopedTimeZone zone("UTC");
  Tournament t = registered();
  t.matches = {
      poolMatch("late", 1, "2025-05-03T13:28:00.000Z", 1),
      poolMatch("court-2", 1, "2025-05-03T09:00:00.000Z", 2),
      poolMatch("first-on-1", 2, "2025-05-03T09:00:00.000Z", 1),
      poolMatch("unscheduled", 3, std::nullopt, 1),
      poolMatch("second-on-1", 1, "2025-05-03T09:00:00.000Z", 1),
      poolMatch("no-court", 1, "2025-05-03T09:00:00.000Z", std::nullopt),
  };
  // matches[1] is court-2, whose team B now names no team and should read "TBD". matches[4] is
  // second-on-1, whose pool no longer exists, so its meta leaves the pool name blank.
  t.matches[1].teamBId = "gone";
  t.matches[4].poolId = "gone";
  // A match of a removed division at 8:00 would sort first, so it shows up only in all-divisions
  // mode, where its card reads "Unassigned".
  Match stray = poolMatch("stray", 1, "2025-05-03T08:00:00.000Z", 1);
  stray.divisionId = "gone";
  t.matches.push_back(stray);
  // A playoff match at the same early time is expected in neither view, since only pool matches
  // become sheets.
  Match playoff = poolMatch("playoff", 1, "2025-05-03T08:00:00.000Z", 1);
  playoff.matchType = "playoff";
  t.matches.push_back(playoff);

  const ScoreSheetsView one = scoreSheetsView(t, {"a"}, false, "all");
  // A missing court counts as court 0; equal time and court keep stored order.
  EXPECT_EQ(one.printMatchIds, (std::vector<std::string>{"no-court", "first-on-1", "second-on-1",
                                                         "court-2", "late"}));
  // Five cards remain because the unscheduled match, the stray and the playoff are left out. Round
  // numbers play no part in the order: first-on-1 (round 2) still prints before second-on-1 (round
  // 1).
  ASSERT_EQ(one.cards.size(), 5u);
  for (size_t i = 0; i < one.cards.size(); ++i) {
    EXPECT_EQ(one.cards[i].matchId, one.printMatchIds[i]);
  }
  // A missing court prints as a dash rather than the 0 it sorts as.
  EXPECT_EQ(one.cards[0].court, "Court -");
  EXPECT_EQ(one.cards[1].court, "Court 1");
  EXPECT_EQ(one.cards[1].time, "9:00 AM");
  EXPECT_EQ(one.cards[4].time, "1:28 PM");
  EXPECT_EQ(one.cards[1].teamA, "Mixed team 1");
  EXPECT_EQ(one.cards[1].teamB, "Mixed team 2");
  EXPECT_EQ(one.cards[3].teamB, "TBD");
  // Meta joins division, pool name and round as "division — pool · Round n".
  EXPECT_EQ(one.cards[1].meta, "Mixed — Pool A · Round 2");
  EXPECT_EQ(one.cards[2].meta, "Mixed —  · Round 1");  // its pool is gone
  EXPECT_EQ(one.printLabel, "▤ Print 5 sheets");

  // All divisions take every pool match, a division gone included.
  const ScoreSheetsView all = scoreSheetsView(t, {"a", "b"}, true, "all");
  // Six is the five cards above plus the stray; the playoff is still left out.
  ASSERT_EQ(all.cards.size(), 6u);
  EXPECT_EQ(all.cards[0].matchId, "stray");
  EXPECT_EQ(all.cards[0].meta, "Unassigned — Pool A · Round 1");
}

TEST(ScoreSheetsView, RoundFilterNarrowsThePrintableList) {
  Tournament t = registered();
  t.matches = {
      poolMatch("r10", 10, "2025-05-03T10:00:00.000Z", 1),
      poolMatch("r2-late", 2, "2025-05-03T11:00:00.000Z", 1),
      poolMatch("r2", 2, "2025-05-03T09:00:00.000Z", 1),
      poolMatch("r3-unscheduled", 3, std::nullopt, std::nullopt),
  };
  struct Case {
    std::string round;
    std::vector<std::string> printed;
    std::string printLabel;
  };
  // "all" keeps time order: r2 at 9:00, r10 at 10:00, r2-late at 11:00. A round value is matched
  // exactly as given, so "02" finds nothing. A round no match plays, such as "7", is still echoed
  // back with an empty list.
  const std::vector<Case> cases = {
      {"all", {"r2", "r10", "r2-late"}, "▤ Print 3 sheets"},
      {"2", {"r2", "r2-late"}, "▤ Print 2 sheets"},
      {"10", {"r10"}, "▤ Print 1 sheets"},
      // Offered, since an unscheduled match plays it, yet nothing to print.
      {"3", {}, "▤ Print 0 sheets"},
      {"7", {}, "▤ Print 0 sheets"},
      {"02", {}, "▤ Print 0 sheets"},
  };
  for (const auto& c : cases) {
    const ScoreSheetsView view = scoreSheetsView(t, {"a"}, false, c.round);
    EXPECT_EQ(view.round, c.round);
    EXPECT_EQ(view.printMatchIds, c.printed) << c.round;
    EXPECT_EQ(view.cards.size(), c.printed.size()) << c.round;
    EXPECT_EQ(view.printLabel, c.printLabel) << c.round;
    EXPECT_EQ(view.empty.has_value(), c.printed.empty()) << c.round;
    // The filter stays while the scope has a schedule, whatever round is chosen.
    EXPECT_TRUE(view.showRoundFilter) << c.round;
    // After "All rounds", the options list every round the scoped pool matches play, unscheduled
    // r3 included. They are ordered by number, so 10 follows 3.
    EXPECT_EQ(values(view), (std::vector<std::string>{"all=All rounds", "2=Round 2",
                                                      "3=Round 3", "10=Round 10"}))
        << c.round;
  }
}

}  // namespace
}  // namespace courtlark
