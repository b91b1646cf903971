/*
 * Checks standingsView, which builds the standings page for a division selection. The page has a
 * header, heading and page action, a fixed column list, one section per division with pools
 * holding a card per pool, and an empty panel when no section remains. When ties had to be drawn,
 * the view also returns a copy of the tournament carrying the new draws for the caller to save;
 * when nothing new was drawn it returns none. The threeDivisions fixture stores divisions and
 * pools out of start-time and sort order and includes a division without pools, so the tests show
 * which order the page follows. differentialText and differentialTrend, which format a
 * differential, are checked last.
 */
#include "engine/standings_view.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "results_fixtures.hpp"

namespace courtlark {
namespace {

using results_fixtures::played;

// Draws that never repeat, so every tie comes out in one fixed order.
RandomSource draws() { return sequenceRandomSource({0.9, 0.1, 0.5, 0.7, 0.3, 0.2, 0.8, 0.6}); }

// Start times are plain strings; the fixture's three differ only in the hour, which is what orders
// the sections.
Division division(const std::string& id, const std::string& name, const std::string& start) {
  Division d;
  d.id = id;
  d.tournamentId = "tour-1";
  d.name = name;
  d.startTime = start;
  return d;
}

// Adds the pool, one team per id named after that id, and a membership for each, so row names
// equal team ids in the assertions.
void addPool(Tournament& t, const std::string& divisionId, const std::string& id,
             const std::string& name, int sortOrder, const std::vector<std::string>& teamIds) {
  Pool pool;
  pool.id = id;
  pool.divisionId = divisionId;
  pool.name = name;
  pool.sortOrder = sortOrder;
  t.pools.push_back(pool);
  for (const auto& teamId : teamIds) {
    Team team;
    team.id = teamId;
    team.divisionId = divisionId;
    team.name = teamId;
    t.teams.push_back(team);
    t.poolMemberships.push_back({id, teamId, Json::object()});
  }
}

// The id joins both teams and team A's score, which is unique within these fixtures. The match is
// completed with both scores, so it counts.
Match result(const std::string& divisionId, const std::string& poolId, const std::string& a,
             const std::string& b, int scoreA, int scoreB) {
  Match match;
  match.id = "m-" + a + "-" + b + "-" + std::to_string(scoreA);
  match.divisionId = divisionId;
  match.poolId = poolId;
  match.teamAId = a;
  match.teamBId = b;
  match.status = "completed";
  match.scoreA = scoreA;
  match.scoreB = scoreB;
  return match;
}

// Stored order Late, Early, Bare; by start time Early (9:00) comes first.
// Late's pools are stored with "Pool B" before "Pool A" (sort orders 1, 0).
// Bare has a team and no pool.
Tournament threeDivisions() {
  Tournament t = testing::emptyTournament();
  t.divisions = {division("late", "Late", "2025-03-05T10:00"),
                 division("early", "Early", "2025-03-05T09:00"),
                 division("bare", "Bare", "2025-03-05T08:00")};
  addPool(t, "late", "late-b", "Pool B", 1, {"L3", "L4"});
  addPool(t, "late", "late-a", "Pool A", 0, {"L1", "L2"});
  addPool(t, "early", "early-a", "Pool A", 0, {"E1", "E2", "E3"});
  Team bare;
  bare.id = "B1";
  bare.divisionId = "bare";
  bare.name = "B1";
  // Bare's team belongs to no pool, so Bare never gets a section.
  t.teams.push_back(bare);
  // Each of Late's pools gets one decided match, and Early's three matches form the cycle the card
  // test works through.
  t.matches = {
      result("late", "late-a", "L1", "L2", 11, 4), result("late", "late-b", "L3", "L4", 5, 11),
      result("early", "early-a", "E1", "E2", 11, 9), result("early", "early-a", "E2", "E3", 11, 2),
      result("early", "early-a", "E3", "E1", 11, 3)};
  return t;
}

std::vector<std::string> cardIds(const StandingsSection& section) {
  std::vector<std::string> ids;
  for (const auto& card : section.cards) ids.push_back(card.poolId);
  return ids;
}

TEST(StandingsView, HeaderAndEmptyPanelFollowTheScope) {
  const Tournament t = threeDivisions();
  Tournament unpooled = t;
  unpooled.pools.clear();
  struct Case {
    std::string name;
    Tournament tournament;
    std::vector<std::string> divisionIds;
    bool all;
    bool showHeader;
    std::optional<std::string> heading;
    std::optional<std::string> pageAction;
    bool empty;
  };
  // Per the table, a tournament with no divisions offers "Playoffs →" and a header without a
  // heading, even when a name is selected. One selected division with pools shows its name as the
  // heading. All-divisions mode, an unpooled division or a missing division hides the header.
  const std::vector<Case> cases = {
      {"no divisions",
       testing::emptyTournament(),
       {},
       true,
       true,
       std::nullopt,
       "Playoffs →",
       true},
      {"no divisions, one selected in name only",
       testing::emptyTournament(),
       {"gone"},
       false,
       true,
       std::nullopt,
       "Playoffs →",
       true},
      {"selected division with pools", t, {"early"}, false, true, "Early", std::nullopt, false},
      {"selected division without pools",
       t,
       {"bare"},
       false,
       false,
       std::nullopt,
       std::nullopt,
       true},
      {"selected division that is gone",
       t,
       {"gone"},
       false,
       false,
       std::nullopt,
       std::nullopt,
       true},
      {"all divisions, some with pools",
       t,
       {"late", "early", "bare"},
       true,
       false,
       std::nullopt,
       std::nullopt,
       false},
      {"all divisions, none with pools",
       unpooled,
       {"late", "early", "bare"},
       true,
       false,
       std::nullopt,
       std::nullopt,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StandingsView view = standingsView(c.tournament, c.divisionIds, c.all, draws());
    EXPECT_EQ(view.showHeader, c.showHeader);
    EXPECT_EQ(view.heading, c.heading);
    EXPECT_EQ(view.pageAction, c.pageAction);
    // The columns are the same in every scope, empty or not.
    EXPECT_EQ(view.columns, (std::vector<std::string>{"#", "Team", "W", "L", "PF", "PA", "+/-"}));
    ASSERT_EQ(view.empty.has_value(), c.empty);
    // Sections are empty exactly when the empty panel is shown, so the page never shows both.
    EXPECT_EQ(view.sections.empty(), c.empty);
    if (c.empty) {
      EXPECT_EQ(view.empty->icon, "↗");
      EXPECT_EQ(view.empty->heading, "Standings appear after pools are generated");
      EXPECT_EQ(view.empty->text,
                "Every registered team will appear, even before results are entered.");
      ASSERT_TRUE(view.empty->button.has_value());
      EXPECT_EQ(view.empty->button->label, "Set up pools");
      EXPECT_EQ(view.empty->button->target, "pools");
    }
  }
}

TEST(StandingsView, SectionsByStartTimeAndCardsBySortOrder) {
  const Tournament t = threeDivisions();
  const StandingsView all = standingsView(t, {"late", "early", "bare"}, true, draws());
  ASSERT_EQ(all.sections.size(), 2u);  // "Bare" has no pool
  // Sections follow start time, Early at 9:00 before Late at 10:00, not stored order. Cards follow
  // sortOrder, so late-a (0) precedes late-b (1).
  EXPECT_EQ(all.sections[0].divisionId, "early");
  EXPECT_EQ(all.sections[0].name, "Early");
  EXPECT_EQ(cardIds(all.sections[0]), (std::vector<std::string>{"early-a"}));
  EXPECT_EQ(all.sections[1].divisionId, "late");
  EXPECT_EQ(all.sections[1].name, "Late");
  EXPECT_EQ(cardIds(all.sections[1]), (std::vector<std::string>{"late-a", "late-b"}));

  const StandingsView one = standingsView(t, {"late"}, false, draws());
  ASSERT_EQ(one.sections.size(), 1u);
  EXPECT_EQ(one.sections[0].divisionId, "late");
  // With one division selected the section has no name, while its cards keep the same order.
  EXPECT_EQ(one.sections[0].name, std::nullopt);
  EXPECT_EQ(cardIds(one.sections[0]), (std::vector<std::string>{"late-a", "late-b"}));
}

TEST(StandingsView, CardShowsRankedRowsAndTheMatchesPlayed) {
  // E1 beats E2 11-9, E2 beats E3 11-2, E3 beats E1 11-3: one win each, so
  // the differential decides: E2 +3.5, E1 -3.0, E3 -0.5.
  const StandingsView view = standingsView(threeDivisions(), {"early"}, false, draws());
  ASSERT_EQ(view.sections.size(), 1u);
  ASSERT_EQ(view.sections[0].cards.size(), 1u);
  const StandingsCard& card = view.sections[0].cards[0];
  EXPECT_EQ(card.eyebrow, "POOL STANDINGS");
  EXPECT_EQ(card.poolName, "Pool A");
  EXPECT_EQ(card.playedLabel, "3 matches played");
  struct Row {
    std::string teamId;
    int64_t rank, wins, losses, pointsFor, pointsAgainst;
    std::string differential, trend;
  };
  // Points come from the cycle: E2 scores 9 + 11 = 20 and concedes 11 + 2 = 13, E3 goes 13-14, and
  // E1 14-20. E3's -0.5 still has a negative trend.
  const std::vector<Row> expected = {{"E2", 1, 1, 1, 20, 13, "+3.5", "positive"},
                                     {"E3", 2, 1, 1, 13, 14, "-0.5", "negative"},
                                     {"E1", 3, 1, 1, 14, 20, "-3.0", "negative"}};
  ASSERT_EQ(card.rows.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].teamId);
    const StandingsTableRow& row = card.rows[i];
    EXPECT_EQ(row.teamId, expected[i].teamId);
    EXPECT_EQ(row.teamName, expected[i].teamId);
    EXPECT_EQ(row.rank, expected[i].rank);
    EXPECT_EQ(row.wins, expected[i].wins);
    EXPECT_EQ(row.losses, expected[i].losses);
    EXPECT_EQ(row.pointsFor, expected[i].pointsFor);
    EXPECT_EQ(row.pointsAgainst, expected[i].pointsAgainst);
    EXPECT_EQ(row.differential, expected[i].differential);
    EXPECT_EQ(row.trend, expected[i].trend);
  }
}

TEST(StandingsView, PlayedCountIsAlwaysPluralAndCountsOnlyCountedMatches) {
  using results_fixtures::divisionWithPools;
  using results_fixtures::kDivision;
  using results_fixtures::poolMatch;
  struct Case {
    std::string name;
    std::vector<Match> matches;
    std::string label;
  };
  Match drawn = played("A", "a", "b", 7, 7);  // equal scores are not counted
  // poolMatch leaves this match unplayed, so it too is left out of the count.
  Match unplayed = poolMatch("A", "b", "c");
  const std::vector<Case> cases = {
      {"nothing played", {}, "0 matches played"},
      {"one match", {played("A", "a", "b", 11, 7)}, "1 matches played"},
      {"uncounted matches", {played("A", "a", "b", 11, 7), drawn, unplayed}, "1 matches played"},
      {"two matches",
       {played("A", "a", "b", 11, 7), played("A", "b", "c", 11, 7)},
       "2 matches played"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tournament t = divisionWithPools({{"A", {"a", "b", "c"}}});
    t.matches = c.matches;
    // Every case uses one pool of three members, so all three rows show whatever was played.
    const StandingsView view = standingsView(t, {kDivision}, false, draws());
    ASSERT_EQ(view.sections.size(), 1u);
    EXPECT_EQ(view.sections[0].cards.at(0).playedLabel, c.label);
    EXPECT_EQ(view.sections[0].cards.at(0).rows.size(), 3u);  // every member, played or not
  }
}

// Flattens sections, cards and rows in page order, so whole orderings can be compared.
std::vector<std::string> rowOrder(const StandingsView& view) {
  std::vector<std::string> ids;
  for (const auto& section : view.sections)
    for (const auto& card : section.cards)
      for (const auto& row : card.rows) ids.push_back(row.teamId);
  return ids;
}

TEST(StandingsView, NewDrawsComeBackToBeSavedOnceAndThenHold) {
  // Nothing played: every pool of two or more is one tie, broken by a draw.
  Tournament t = threeDivisions();
  t.matches.clear();
  // With all three divisions in scope, each pool of two or more is drawn, while Bare, having no
  // pool, adds no keys.
  const StandingsView first = standingsView(t, {"late", "early", "bare"}, true, draws());
  ASSERT_TRUE(first.tournament.has_value());
  // Per pool a key for the tied group and one per team: 3 + 3 + 4.
  EXPECT_EQ(first.tournament->standingsDraws.size(), 10u);
  // Applying only the new draws to the input must give exactly the returned copy.
  Tournament saved = t;
  saved.standingsDraws = first.tournament->standingsDraws;
  EXPECT_EQ(*first.tournament, saved);  // nothing but the draws changed

  // Once saved, the same order comes back whatever the random source says.
  const StandingsView again =
      standingsView(saved, {"late", "early", "bare"}, true, sequenceRandomSource({0.0, 0.99}));
  // No copy comes back when every tie was already stored, since there is nothing to save.
  EXPECT_FALSE(again.tournament.has_value());
  EXPECT_EQ(rowOrder(again), rowOrder(first));
}

TEST(StandingsView, OnlyTheSelectedDivisionsTiesAreDrawn) {
  Tournament t = threeDivisions();
  t.matches.clear();
  const StandingsView view = standingsView(t, {"late"}, false, draws());
  ASSERT_TRUE(view.tournament.has_value());
  // Late alone has two pools of two teams, three keys each, six in all. Every key starts with a
  // late pool id; rfind at position 0 acts as a prefix test.
  EXPECT_EQ(view.tournament->standingsDraws.size(), 6u);
  for (const auto& [key, value] : view.tournament->standingsDraws) {
    EXPECT_EQ(key.rfind("late-", 0), 0u) << key;
  }
  // A division without pools draws nothing and the empty panel asks nothing.
  EXPECT_FALSE(standingsView(t, {"bare"}, false, draws()).tournament.has_value());
  // Decided standings draw nothing either.
  EXPECT_FALSE(standingsView(threeDivisions(), {"early"}, false, draws()).tournament.has_value());
}

TEST(StandingsView, DifferentialIsOneExactlyRoundedDecimalWithItsSign) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::string text;
    std::string trend;
  };
  // 2.25 is exact in binary and rounds away from zero for both signs, while 1.45 is stored just
  // below and rounds down. The value's sign, not its shown digits, sets the sign and trend, so
  // 0.04 shows "+0.0" yet is positive, and both zeros show "0.0" as even. Large values print in
  // full without an exponent, and 99.95 carries to "+100.0". Non-finite values show a dash, with
  // NaN as even and infinities by their sign.
  const std::vector<Case> cases = {
      {2.25, "+2.3", "positive"},
      {-2.25, "-2.3", "negative"},
      {1.45, "+1.4", "positive"},  // held a little below 1.45
      {-1.5, "-1.5", "negative"},
      {0, "0.0", "even"},
      {-0.0, "0.0", "even"},
      {0.04, "+0.0", "positive"},  // above zero, however small it shows
      {-0.04, "-0.0", "negative"},
      {11.0 / 3, "+3.7", "positive"},
      {-1.0 / 3, "-0.3", "negative"},
      {99.95, "+100.0", "positive"},
      {1e21, "+1000000000000000000000.0", "positive"},
      {nan, "—", "even"},
      {infinity, "—", "positive"},
      {-infinity, "—", "negative"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(differentialText(c.value), c.text) << c.value;
    EXPECT_EQ(differentialTrend(c.value), c.trend) << c.value;
  }
}

}  // namespace
}  // namespace courtlark
