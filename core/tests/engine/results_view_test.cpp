/*
 * Tests resultsView, which turns a tournament, a division selection, a round filter and the scores
 * being typed into the results screen. The screen is made of header and heading flags, a round
 * picker, one card per scheduled pool match, and an empty-state panel when no card remains.
 * Fixtures start from registered() and add hand-built pool matches with chosen rounds, start times
 * and courts, then read the cards back by match id. The card checks cover court and time text,
 * team name lines from nameLines, the division/pool/round meta line, and the messages for typed
 * score pairs.
 */
#include "engine/results_view.hpp"

#include <gtest/gtest.h>

#include "pool_schedule_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::ScopedTimeZone;
using fixtures::tournamentOf;
using Lines = std::vector<std::string>;

// "Mixed" (a) and "Open" (b), four teams each; only "Mixed" has a pool.
Tournament registered() {
  // tournamentOf is given one pool per division here, yet the only pool present is the one pushed
  // below for "a". That leaves "b" without pools.
  Tournament t = tournamentOf({{"a", "Mixed", 4, 1, 3}, {"b", "Open", 4, 1, 3}}, 4);
  Pool pool;
  pool.id = "pool-a";
  pool.divisionId = "a";
  pool.name = "Pool A";
  t.pools.push_back(pool);
  return t;
}

// Every match built here is a-t1 against a-t2 in pool-a. A missing start or court makes the match
// unscheduled.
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

// Takes the match by value and returns a completed copy carrying both scores.
Match completed(Match match, int a, int b) {
  match.status = "completed";
  match.scoreA = a;
  match.scoreB = b;
  return match;
}

std::vector<std::string> ids(const ResultsView& view) {
  std::vector<std::string> out;
  for (const auto& card : view.cards) out.push_back(card.matchId);
  return out;
}

TEST(ResultsView, HeaderHeadingAndPageActionFollowPoolsScheduleAndDivisions) {
  const Tournament pooledOnly = registered();
  Tournament timed = registered();
  timed.matches.push_back(poolMatch("m1", 1, "2025-05-03T09:00:00.000Z", 1));
  Tournament bothPooled = registered();
  // Copies Pool A and reassigns the copy to division "b", so both divisions have a pool.
  bothPooled.pools.push_back(bothPooled.pools[0]);
  bothPooled.pools.back().id = "pool-b";
  bothPooled.pools.back().divisionId = "b";

  struct Case {
    std::string name;
    Tournament tournament;
    std::vector<std::string> divisionIds;
    bool all;
    bool showHeader;
    std::optional<std::string> heading;
    bool showRoundFilter;
    std::optional<std::string> pageAction;
    size_t cards;
  };
  // A selected division without pools hides the header unless a scheduled match exists; with no
  // divisions at all the header shows and offers a "Standings →" action. The heading is the
  // division name for one division and "All Divisions" for all, but only when every selected
  // division has pools.
  const std::vector<Case> cases = {
      {"no divisions", testing::emptyTournament(), {}, true, true, std::nullopt, false,
       "Standings →", 0},
      {"one division without pools", pooledOnly, {"b"}, false, false, std::nullopt, false,
       std::nullopt, 0},
      {"all divisions, one without pools", pooledOnly, {"a", "b"}, true, false, std::nullopt,
       false, std::nullopt, 0},
      {"one division with pools, nothing scheduled", pooledOnly, {"a"}, false, true, "Mixed",
       false, std::nullopt, 0},
      {"all divisions with pools", bothPooled, {"a", "b"}, true, true, "All Divisions", false,
       std::nullopt, 0},
      {"a schedule without pools everywhere shows the header, no heading", timed, {"a", "b"},
       true, true, std::nullopt, true, std::nullopt, 1},
      {"one division with pools and a schedule", timed, {"a"}, false, true, "Mixed", true,
       std::nullopt, 1},
      {"another division's schedule is not this one's", timed, {"b"}, false, false,
       std::nullopt, false, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    // Round "all" and no typed entries, so only the selection and the tournament vary between
    // rows.
    const ResultsView view = resultsView(c.tournament, c.divisionIds, c.all, "all", {});
    EXPECT_EQ(view.showHeader, c.showHeader) << c.name;
    EXPECT_EQ(view.heading, c.heading) << c.name;
    EXPECT_EQ(view.showRoundFilter, c.showRoundFilter) << c.name;
    EXPECT_EQ(view.pageAction, c.pageAction) << c.name;
    EXPECT_EQ(view.round, "all") << c.name;
    EXPECT_EQ(view.cards.size(), c.cards) << c.name;
    // The empty panel is present exactly when no card is produced.
    EXPECT_EQ(view.empty.has_value(), c.cards == 0) << c.name;
  }

  const ResultsView empty = resultsView(pooledOnly, {"a"}, false, "all", {});
  ASSERT_TRUE(empty.empty);
  EXPECT_EQ(empty.empty->icon, "✓");
  EXPECT_EQ(empty.empty->heading, "No matches waiting for results");
  EXPECT_EQ(empty.empty->text, "Generate and schedule pool matches first.");
  ASSERT_TRUE(empty.empty->button);
  EXPECT_EQ(empty.empty->button->label, "Go to schedule");
  EXPECT_EQ(empty.empty->button->target, "schedule");
}

// Cards are ordered by start time, then by court. Round number plays no part, so r10 at 10:00 sits
// between the 09:00 round-2 matches and r2-late at 11:00.
TEST(ResultsView, RoundFilterNarrowsTheScheduledListInItsOrder) {
  Tournament t = registered();
  t.matches = {
      poolMatch("r10", 10, "2025-05-03T10:00:00.000Z", 1),
      poolMatch("r2-late", 2, "2025-05-03T11:00:00.000Z", 1),
      poolMatch("r2-court-2", 2, "2025-05-03T09:00:00.000Z", 2),
      poolMatch("r2", 2, "2025-05-03T09:00:00.000Z", 1),
      poolMatch("r3-unscheduled", 3, std::nullopt, std::nullopt),
  };
  struct Case {
    std::string round;
    std::vector<std::string> shown;
  };
  // "7" is not a round any match plays; it is still echoed back as the selected round and simply
  // yields no cards.
  const std::vector<Case> cases = {
      {"all", {"r2", "r2-court-2", "r10", "r2-late"}},
      {"2", {"r2", "r2-court-2", "r2-late"}},
      {"10", {"r10"}},
      // Offered, since an unscheduled match plays it, yet nothing to enter.
      {"3", {}},
      {"7", {}},
  };
  for (const auto& c : cases) {
    const ResultsView view = resultsView(t, {"a"}, false, c.round, {});
    EXPECT_EQ(view.round, c.round);
    EXPECT_EQ(ids(view), c.shown) << c.round;
    EXPECT_EQ(view.empty.has_value(), c.shown.empty()) << c.round;
    EXPECT_TRUE(view.showRoundFilter) << c.round;
    // The options are "all" plus each round that any match plays, in numeric order (2, 3, 10), so
    // round 10 comes last rather than sorting as text before 2. The unscheduled match contributes
    // round 3.
    ASSERT_EQ(view.roundOptions.size(), 4u) << c.round;
    EXPECT_EQ(view.roundOptions[0].value, "all");
    EXPECT_EQ(view.roundOptions[0].label, "All rounds");
    EXPECT_EQ(view.roundOptions[3].value, "10");
    EXPECT_EQ(view.roundOptions[3].label, "Round 10");
  }
}

TEST(ResultsView, FieldsShowTypedTextElseStoredScoreAndTheTypedPairsMessage) {
  Tournament t = registered();
  t.matches = {
      completed(poolMatch("m1", 1, "2025-05-03T09:00:00.000Z", 1), 11, 7),
      poolMatch("m2", 1, "2025-05-03T09:00:00.000Z", 2),
  };
  struct Case {
    std::string name;
    std::string matchId;
    std::optional<TypedScores> typed;
    std::string textA;
    std::string textB;
    std::optional<std::string> message;
  };
  // A typed side overrides the stored score, a side typed as nullopt falls back to the stored one,
  // and an empty string stays empty. A message appears only when both texts are non-empty: equal
  // scores need a winner, and a fraction fails the whole-number rule.
  const std::vector<Case> cases = {
      {"stored scores", "m1", std::nullopt, "11", "7", std::nullopt},
      {"nothing stored, nothing typed", "m2", std::nullopt, "", "", std::nullopt},
      {"typed over stored", "m1", TypedScores{"9", "11"}, "9", "11", std::nullopt},
      {"one side typed, the other stored", "m1", TypedScores{std::nullopt, "13"}, "11", "13",
       std::nullopt},
      {"a cleared field stays empty", "m1", TypedScores{"", std::nullopt}, "", "7",
       std::nullopt},
      {"a tie", "m2", TypedScores{"11", "11"}, "11", "11",
       "A match must have one final winner."},
      {"a tie against the stored score", "m1", TypedScores{"7", std::nullopt}, "7", "7",
       "A match must have one final winner."},
      {"a fraction", "m2", TypedScores{"1.5", "11"}, "1.5", "11",
       "Enter two non-negative whole-number scores."},
      {"a fraction with the other side empty", "m2", TypedScores{"1.5", std::nullopt}, "1.5", "",
       std::nullopt},
      {"a fraction against an empty text", "m2", TypedScores{"", "1.5"}, "", "1.5",
       std::nullopt},
  };
  for (const auto& c : cases) {
    TypedEntries entries;
    // Only the case's own match receives typed text; the other match gets none.
    if (c.typed) entries[c.matchId] = *c.typed;
    const ResultsView view = resultsView(t, {"a"}, false, "all", entries);
    ASSERT_EQ(ids(view), (std::vector<std::string>{"m1", "m2"})) << c.name;
    // Both matches start at 09:00, so m1 on court 1 comes before m2 on court 2.
    const ResultCard& card = view.cards[c.matchId == "m1" ? 0 : 1];
    EXPECT_EQ(card.textA, c.textA) << c.name;
    EXPECT_EQ(card.textB, c.textB) << c.name;
    EXPECT_EQ(card.message, c.message) << c.name;
    // An entry belongs to its own match only.
    const ResultCard& other = view.cards[c.matchId == "m1" ? 1 : 0];
    // When m1 is typed, the other card is m2, which has nothing stored; otherwise it is m1,
    // showing its stored 11.
    EXPECT_EQ(other.textA, c.matchId == "m1" ? "" : "11") << c.name;
    EXPECT_FALSE(other.message) << c.name;
  }
}

TEST(ResultsView, CardWordsNameLinesAndCompletedMark) {
  // Fixes the zone so the UTC start times format as 9:05 AM and 1:28 PM.
  ScopedTimeZone zone("UTC");
  Tournament t = registered();
  t.teams[0].name = "Ana Diaz / Bo Li";
  t.teams[1].name = "  Cy /  / Di ";
  t.matches = {
      completed(poolMatch("done", 1, "2025-05-03T13:28:00.000Z", 3), 11, 4),
      poolMatch("open", 2, "2025-05-03T09:05:00.000Z", 2),
  };
  // Points the open match at a missing team and a missing pool: the team shows as "TBD" and the
  // pool name in meta is empty.
  t.matches[1].teamBId = "gone";
  t.matches[1].poolId = "gone";
  // A match in a missing division is left out of the single-division view but appears under
  // "Unassigned" when all divisions are shown.
  Match stray = poolMatch("stray", 1, "2025-05-03T08:00:00.000Z", 1);
  stray.divisionId = "gone";
  t.matches.push_back(stray);
  // A playoff match is never shown here, though it is scheduled.
  Match playoff = poolMatch("playoff", 1, "2025-05-03T08:00:00.000Z", 1);
  playoff.matchType = "playoff";
  t.matches.push_back(playoff);

  const ResultsView view = resultsView(t, {"a"}, false, "all", {});
  ASSERT_EQ(ids(view), (std::vector<std::string>{"open", "done"}));
  const ResultCard& open = view.cards[0];
  const ResultCard& done = view.cards[1];
  EXPECT_EQ(open.court, "Court 2");
  EXPECT_EQ(open.time, "9:05 AM");
  EXPECT_EQ(done.time, "1:28 PM");
  EXPECT_EQ(open.teamA, (Lines{"Ana Diaz", "Bo Li"}));
  EXPECT_EQ(open.labelA, "Ana Diaz / Bo Li score");
  EXPECT_EQ(open.teamB, (Lines{"TBD"}));
  EXPECT_EQ(open.labelB, "TBD score");
  EXPECT_EQ(done.teamB, (Lines{"Cy", "Di"}));
  // The score label uses the stored name untouched, extra spaces included, while the name lines
  // are trimmed.
  EXPECT_EQ(done.labelB, "  Cy /  / Di  score");
  EXPECT_EQ(open.meta, "Mixed —  · Round 2");  // its pool is gone
  EXPECT_EQ(done.meta, "Mixed — Pool A · Round 1");
  EXPECT_FALSE(open.completed);
  EXPECT_TRUE(done.completed);

  // All divisions take every pool match, a division gone included.
  const ResultsView all = resultsView(t, {"a", "b"}, true, "all", {});
  ASSERT_EQ(ids(all), (std::vector<std::string>{"stray", "open", "done"}));
  EXPECT_EQ(all.cards[0].meta, "Unassigned — Pool A · Round 1");
}

// nameLines splits only at a slash with a space before it; pieces are trimmed and empty ones
// dropped, so a blank name gives no lines.
TEST(ResultsView, NameLinesSplitOnlyAtTheSpacedSlash) {
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"Solo", {"Solo"}},
      {"A/B", {"A/B"}},
      {"A / B / C", {"A", "B", "C"}},
      {" / A / ", {"A"}},
      {"A /  B", {"A", "B"}},
      {"", {}},
  };
  for (const auto& [name, lines] : cases) EXPECT_EQ(nameLines(name), lines) << name;
}

}  // namespace
}  // namespace courtlark
