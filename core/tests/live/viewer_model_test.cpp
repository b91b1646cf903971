/*
 * Tests the view model the page renders from a snapshot. readViewerSnapshot turns published JSON
 * into a ViewerSnapshot. liveViewModel then combines it with the filters, the sections the
 * spectator opened or closed, the division cards the spectator expanded and a narrow-screen flag.
 * The result is JSON with counts, a status line, an optional empty state, division cards,
 * standings, pool sections, playoffs and match cards. Most tests share one sample snapshot and
 * vary only the inputs to liveViewModel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live/viewer_model.hpp"
#include "live/viewer_sections.hpp"
#include "live/viewer_snapshot.hpp"
#include "viewer_fixture.hpp"

namespace courtlark {
namespace {

namespace fx = viewer_fixture;

// Two start instants one hour apart. Matches in the same pool that share one are ordered by court
// number.
const std::string kOne = "2025-05-01T13:00:00.000Z";
const std::string kTwo = "2025-05-01T14:00:00.000Z";

// Open Doubles: two pools with standings, a pool only its matches name, a
// match in no pool and a final. Mixed: one team and one match. Juniors:
// nothing yet.
Json sampleSnapshot() {
  const Json openTeams = {fx::team("t1", "Ann Lee"), fx::team("t2", "Bo Park"),
                          fx::team("t3", "Cy Dunn"), fx::team("t4", "Di Eng")};
  // a2 is listed before a1 but is on Court 10 against a1's Court 2 at the same start, so ordering
  // must put a1 first. a1 also carries a pool name that differs from the standings, and u1 is
  // stripped of its pool by withoutNulls.
  const Json openMatches = {
      fx::poolMatch(
          "a2", "A", "Cy Dunn", "Di Eng",
          {{"court", "Court 10"}, {"scheduledStartTime", kOne}, {"status", "in-progress"}}),
      fx::poolMatch("a1", "A", "Ann Lee", "Bo Park",
                    {{"court", "Court 2"},
                     {"scheduledStartTime", kOne},
                     {"status", "complete"},
                     {"scoreA", 11},
                     {"scoreB", 7},
                     {"poolName", "Pool A (renamed)"}}),
      fx::poolMatch("b1", "B", "Ann Lee", "Di Eng", {{"scheduledStartTime", kTwo}}),
      fx::poolMatch("z1", "Z", "Bo Park", "Cy Dunn", {{"poolName", "Late Pool"}}),
      fx::with(fx::poolMatch("u1", "-", "Di Eng", "Bo Park"),
               {{"poolId", nullptr}, {"poolName", nullptr}}),
      fx::playoffMatch("f1", "Winner of SF1", "Winner of SF2"),
  };
  // Pool A's second row names a team id that is not in the division, and its differential of -1.25
  // tests rounding. Pool B has no rows.
  const Json openStandings = {
      {{"poolId", "A"},
       {"poolName", "Pool A"},
       {"rows",
        {{{"teamId", "t1"}, {"rank", 1}, {"wins", 1}, {"losses", 0}, {"differential", 4}},
         {{"teamId", "gone"}, {"rank", 2}, {"wins", 0}, {"losses", 1}, {"differential", -1.25}}}}},
      {{"poolId", "B"}, {"poolName", "Pool B"}, {"rows", Json::array()}},
  };
  return fx::snapshot({
      fx::division("open", "Open Doubles", openTeams, openMatches, openStandings),
      fx::division("mixed", "Mixed", Json::array({fx::team("t9", "Solo")}),
                   Json::array({fx::poolMatch("x1", "M", "Solo", "Bye")})),
      fx::division("juniors", "Juniors", Json::array(), Json::array()),
  });
}

// Only members the fixture set to null are dropped, so that a test can
// leave a member out.
Json withoutNulls(Json value) {
  for (Json& division : value["divisions"]) {
    for (Json& match : division["matches"]) {
      for (const char* key : {"poolId", "poolName"}) {
        if (match.contains(key) && match[key].is_null()) match.erase(key);
      }
    }
  }
  return value;
}

// Builds the view from the sample snapshot with only the given inputs changed. The section records
// and expanded cards default to empty, and the screen defaults to wide.
Json model(const LiveViewerFilters& filters, const LiveSectionRecords& sections = {},
           const DivisionsExpanded& expanded = {}, bool narrow = false) {
  return liveViewModel(readViewerSnapshot(withoutNulls(sampleSnapshot())), filters, sections,
                       expanded, narrow);
}

// Collects card ids in the order the model emits them.
std::vector<std::string> ids(const Json& cards) {
  std::vector<std::string> out;
  for (const Json& card : cards) out.push_back(card.at("id"));
  return out;
}

using Ids = std::vector<std::string>;

// Open Doubles holds 6 of the sample's 7 matches. Selecting it makes its card open and not
// collapsible, and with no query there is no per-card count.
TEST(LiveViewModel, ASelectedDivisionOpensWithEverySection) {
  const Json view = model({"open", "all", ""});
  EXPECT_EQ(view.at("totalMatches"), 6);
  EXPECT_EQ(view.at("visibleMatches"), 6);
  EXPECT_EQ(view.at("filterStatusLine"),
            "Showing 6 of 6 matches \u00b7 Open Doubles \u00b7 All matches");
  EXPECT_TRUE(view.at("emptyState").is_null());
  EXPECT_EQ(view.at("noDivisions"), false);
  ASSERT_EQ(view.at("divisions").size(), 1u);

  const Json& open = view.at("divisions").at(0);
  EXPECT_EQ(open.at("name"), "Open Doubles");
  EXPECT_EQ(open.at("expanded"), true);
  EXPECT_EQ(open.at("collapsible"), false);
  EXPECT_EQ(open.at("filterMiss"), false);
  EXPECT_TRUE(open.at("countLabel").is_null());
  EXPECT_EQ(open.at("teamCountLabel"), "4 teams");

  const Json& standings = open.at("standings");
  EXPECT_EQ(standings.at("expanded"), true);
  EXPECT_EQ(standings.at("toggleLabel"), "Standings");
  EXPECT_EQ(standings.at("countLabel"), "2 pools");
  const Json& rows = standings.at("pools").at(0).at("rows");
  EXPECT_EQ(standings.at("pools").at(0).at("poolName"), "Pool A");
  // Positive differentials get a '+' and one decimal. An unknown team id falls back to the name
  // "Team", and -1.25 rounds away from zero to -1.3.
  EXPECT_EQ(rows.at(0), Json({{"rank", 1},
                              {"teamName", "Ann Lee"},
                              {"wins", 1},
                              {"losses", 0},
                              {"differential", "+4.0"}}));
  EXPECT_EQ(rows.at(1).at("teamName"), "Team");  // a team no longer in the division
  EXPECT_EQ(rows.at(1).at("differential"), "-1.3");
  EXPECT_TRUE(standings.at("pools").at(1).at("rows").empty());

  // Sections from the standings first, then as the matches name them; a
  // pool keeps the name it was first seen with.
  const Json& pools = open.at("poolSections");
  const struct {
    const char* key;
    const char* name;
    Ids matches;
    const char* count;
  } expected[] = {
      {"A", "Pool A", {"a1", "a2"}, "2 matches"},
      {"B", "Pool B", {"b1"}, "1 match"},
      {"Z", "Late Pool", {"z1"}, "1 match"},
      {"pool-unknown", "Unassigned pool", {"u1"}, "1 match"},
  };
  // Four sections: A and B in standings order, then Z as first named by a match, then the match
  // with no pool under a fixed key. Counts use "match" only for exactly one.
  ASSERT_EQ(pools.size(), std::size(expected));
  for (size_t i = 0; i < pools.size(); ++i) {
    EXPECT_EQ(pools[i].at("key"), expected[i].key);
    EXPECT_EQ(pools[i].at("name"), expected[i].name);
    EXPECT_EQ(pools[i].at("expanded"), true);
    EXPECT_EQ(pools[i].at("countLabel"), expected[i].count) << expected[i].key;
    EXPECT_TRUE(pools[i].at("emptyText").is_null());
    EXPECT_EQ(ids(pools[i].at("matches")), expected[i].matches) << expected[i].key;
  }
  // The whole playoffs object is compared, with its matches copied in from itself, so the test
  // fails if any other member appears.
  EXPECT_EQ(open.at("playoffs"), Json({{"expanded", true},
                                       {"countLabel", "1 match"},
                                       {"emptyText", nullptr},
                                       {"matches", open.at("playoffs").at("matches")}}));
  EXPECT_EQ(ids(open.at("playoffs").at("matches")), Ids{"f1"});
}

// On a narrow screen only the standings start closed, and every other section stays open.
TEST(LiveViewModel, ANarrowScreenStartsWithTheStandingsClosed) {
  const Json view = model({"open", "all", ""}, {}, {}, true);
  const Json& open = view.at("divisions").at(0);
  EXPECT_EQ(open.at("expanded"), true);
  EXPECT_EQ(open.at("standings").at("expanded"), false);
  EXPECT_EQ(open.at("poolSections").at(0).at("expanded"), true);
  EXPECT_EQ(open.at("playoffs").at("expanded"), true);
}

// With every division shown, cards start closed and collapsible. A card has standings or playoffs
// only when its division has them, and Juniors has no pool sections at all.
TEST(LiveViewModel, AllDivisionsAreClosedUntilTheSpectatorOpensOne) {
  const Json closed = model({"all", "all", ""});
  EXPECT_EQ(closed.at("filterStatusLine"),
            "Showing 7 of 7 matches \u00b7 All divisions \u00b7 All matches");
  const struct {
    const char* name;
    const char* toggle;
    const char* teams;
    bool hasStandings, hasPlayoffs;
    size_t pools;
  } expected[] = {
      {"Open Doubles", "Expand Open Doubles", "4 teams", true, true, 4},
      {"Mixed", "Expand Mixed", "1 team", false, false, 1},
      {"Juniors", "Expand Juniors", "0 teams", false, false, 0},
  };
  ASSERT_EQ(closed.at("divisions").size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Json& card = closed.at("divisions")[i];
    EXPECT_EQ(card.at("name"), expected[i].name);
    EXPECT_EQ(card.at("expanded"), false);
    EXPECT_EQ(card.at("collapsible"), true);
    EXPECT_EQ(card.at("toggleLabel"), expected[i].toggle);
    EXPECT_EQ(card.at("teamCountLabel"), expected[i].teams);
    EXPECT_EQ(!card.at("standings").is_null(), expected[i].hasStandings) << expected[i].name;
    EXPECT_EQ(!card.at("playoffs").is_null(), expected[i].hasPlayoffs) << expected[i].name;
    EXPECT_EQ(card.at("poolSections").size(), expected[i].pools) << expected[i].name;
  }

  // The expanded map opens only cards marked true. False, or no entry, leaves a card closed.
  const Json opened = model({"all", "all", ""}, {}, {{"mixed", true}, {"juniors", false}});
  EXPECT_EQ(opened.at("divisions")[0].at("expanded"), false);
  EXPECT_EQ(opened.at("divisions")[1].at("expanded"), true);
  EXPECT_EQ(opened.at("divisions")[1].at("toggleLabel"), "Collapse Mixed");
  EXPECT_EQ(opened.at("divisions")[2].at("expanded"), false);

  // A choice kept for the card means nothing once its division is selected.
  const Json selected = model({"open", "all", ""}, {}, {{"open", false}});
  EXPECT_EQ(selected.at("divisions")[0].at("expanded"), true);
  EXPECT_EQ(selected.at("divisions")[0].at("toggleLabel"), "Collapse Open Doubles");
}

// Match cards are built from a snapshot assembled in code, so that fields can be left unset, which
// JSON fixtures cannot easily do.
TEST(LiveViewModel, MatchCardsSayWhatIsKnown) {
  ViewerSnapshot snapshot;
  ViewerDivision division{"d", "D", {}, {}, {}};
  const auto add = [&](ViewerMatch match) { division.matches.push_back(std::move(match)); };
  ViewerMatch bare;  // a pool match with nothing but its names
  bare.id = "bare";
  bare.teamAName = "Ann";
  bare.teamBName = "TBD";
  add(bare);
  ViewerMatch done = bare;
  done.id = "done";
  done.status = "complete";
  done.scoreA = 11;
  done.scoreB = 0;
  done.court = "Court 4";
  done.round = "Round 3";
  done.scheduledStartTime = "soon";  // handed on raw: the page says "Unknown time"
  add(done);
  ViewerMatch playing = bare;
  playing.id = "playing";
  playing.status = "in-progress";
  playing.scoreA = 5;
  add(playing);
  ViewerMatch semifinal = bare;
  semifinal.id = "semifinal";
  semifinal.playoff = true;
  semifinal.stage = "Semifinals";
  add(semifinal);
  ViewerMatch stageless = semifinal;
  stageless.id = "stageless";
  stageless.stage.reset();
  add(stageless);
  snapshot.divisions.push_back(division);

  // All five matches are pool or playoff cards of one division. bare, done and playing fall into
  // one pool section, since none has a pool id, and semifinal and stageless are playoffs.
  const Json view = liveViewModel(snapshot, {"d", "all", ""}, {}, {}, false);
  const Json& pool = view.at("divisions")[0].at("poolSections")[0].at("matches");
  const Json& playoffs = view.at("divisions")[0].at("playoffs").at("matches");
  // Missing values get placeholders: "Court TBD", "Round TBD", a dash for each score, and
  // "Scheduled" for an unset status. The start time stays null.
  EXPECT_EQ(pool[0], Json::parse(R"({"id":"bare","kind":"pool","scheduledStartTime":null,
      "court":"Court TBD","round":"Round TBD","statusLabel":"Scheduled","completed":false,
      "teamA":{"name":"Ann","score":"\u2014","scoreLabel":"Ann score"},
      "teamB":{"name":"TBD","score":"\u2014","scoreLabel":"TBD score"}})"));
  EXPECT_EQ(pool[1].at("scheduledStartTime"), "soon");
  EXPECT_EQ(pool[1].at("court"), "Court 4");
  EXPECT_EQ(pool[1].at("round"), "Round 3");
  EXPECT_EQ(pool[1].at("statusLabel"), "Completed");
  EXPECT_EQ(pool[1].at("completed"), true);
  EXPECT_EQ(pool[1].at("teamA").at("score"), "11");
  EXPECT_EQ(pool[1].at("teamB").at("score"), "0");
  EXPECT_EQ(pool[2].at("statusLabel"), "In progress");
  EXPECT_EQ(pool[2].at("completed"), false);
  // A score is shown per side, so playing shows 5 for team A and still a dash for team B.
  EXPECT_EQ(pool[2].at("teamB").at("score"), "\u2014");
  EXPECT_EQ(playoffs[0].at("kind"), "playoff");
  EXPECT_EQ(playoffs[0].at("stage"), "Semifinals");
  // Playoff cards carry a stage instead of a round, and an absent stage reads "Playoffs".
  EXPECT_FALSE(playoffs[0].contains("round"));
  EXPECT_EQ(playoffs[1].at("stage"), "Playoffs");
}

// The status line counts visible matches against all matches in the chosen scope, always writing
// "matches" even for 1. The query is shown trimmed, in its original case and in quotes, and a
// blank query is left out. The empty-state heading depends on the cause: a scope with no matches
// at all wins over the filters, then a non-blank query gives "No matching names", and otherwise
// the status filter gives "No matching scores".
TEST(LiveViewModel, FiltersGiveTheStatusLineAndTheEmptyState) {
  const char* noNames = "No matching names";
  const struct Case {
    LiveViewerFilters filters;
    const char* line;
    const char* heading;  // none when matches show
    const char* text;
  } cases[] = {
      {{"all", "completed", ""},
       "Showing 1 of 7 matches \u00b7 All divisions \u00b7 Completed",
       nullptr,
       nullptr},
      {{"all", "scheduled", " ann "},
       "Showing 1 of 7 matches \u00b7 All divisions \u00b7 Scheduled \u00b7 \u201cann\u201d",
       nullptr,
       nullptr},
      {{"all", "completed", "zed"},
       "Showing 0 of 7 matches \u00b7 All divisions \u00b7 Completed \u00b7 \u201czed\u201d",
       noNames,
       "No completed matches for \u201czed\u201d using the above filters."},
      {{"all", "all", "  Zed "},
       "Showing 0 of 7 matches \u00b7 All divisions \u00b7 All matches \u00b7 \u201cZed\u201d",
       noNames,
       "No matches for \u201cZed\u201d using the above filters."},
      {{"open", "scheduled", "ann lee"},
       "Showing 1 of 6 matches \u00b7 Open Doubles \u00b7 Scheduled \u00b7 \u201cann lee\u201d",
       nullptr,
       nullptr},
      {{"mixed", "completed", ""},
       "Showing 0 of 1 matches \u00b7 Mixed \u00b7 Completed",
       "No matching scores",
       "No completed matches using the above filters."},
      {{"mixed", "scheduled", "   "},
       "Showing 1 of 1 matches \u00b7 Mixed \u00b7 Scheduled",
       nullptr,
       nullptr},
      {{"juniors", "all", ""},
       "Showing 0 of 0 matches \u00b7 Juniors \u00b7 All matches",
       "No matches have been published yet",
       "The organizer has not published any matches in this scope."},
      {{"juniors", "completed", "ann"},
       "Showing 0 of 0 matches \u00b7 Juniors \u00b7 Completed \u00b7 \u201cann\u201d",
       "No matches have been published yet",
       "The organizer has not published any matches in this scope."},
  };
  for (const auto& c : cases) {
    const Json view = model(c.filters);
    EXPECT_EQ(view.at("filterStatusLine"), c.line);
    if (c.heading) {
      EXPECT_EQ(view.at("emptyState"), Json({{"heading", c.heading}, {"text", c.text}})) << c.line;
    } else {
      EXPECT_TRUE(view.at("emptyState").is_null()) << c.line;
    }
    // The division cards stay under an empty state.
    EXPECT_EQ(view.at("divisions").size(), c.filters.divisionId == "all" ? 3u : 1u) << c.line;
  }
}

// Once any query is present, even spaces only, each card states how many of its matches pass. A
// card that keeps none says "No matching names" and is marked as a miss. With "ann", Open Doubles
// keeps a1 and b1.
TEST(LiveViewModel, ATypedQueryCountsEachDivisionsMatches) {
  const struct Case {
    std::string query;
    std::vector<const char*> counts;  // nullptr: no count shown
    std::vector<bool> misses;
  } cases[] = {
      {"", {nullptr, nullptr, nullptr}, {false, false, false}},
      {"ann", {"2 matches", "No matching names", "No matching names"}, {false, true, true}},
      {"solo", {"No matching names", "1 match", "No matching names"}, {true, false, true}},
      // Spaces alone filter nothing, but the query is there: each card says
      // what it holds.
      {"  ", {"6 matches", "1 match", "No matching names"}, {false, false, true}},
  };
  for (const auto& c : cases) {
    const Json view = model({"all", "all", c.query});
    for (size_t i = 0; i < 3; ++i) {
      const Json& card = view.at("divisions")[i];
      if (c.counts[i]) {
        EXPECT_EQ(card.at("countLabel"), c.counts[i]) << c.query << " " << i;
      } else {
        EXPECT_TRUE(card.at("countLabel").is_null()) << c.query << " " << i;
      }
      EXPECT_EQ(card.at("filterMiss"), c.misses[i]) << c.query << " " << i;
    }
  }

  // Sections emptied by the filters say so; the playoffs stay while the
  // division has any.
  const Json open = model({"open", "completed", ""}).at("divisions")[0];
  // Pool B's only match, b1, is scheduled, so under "completed" its section stays and reports
  // zero. The playoffs behave the same way because f1 is scheduled too.
  EXPECT_EQ(open.at("poolSections")[1].at("emptyText"),
            "No matches in this pool match the current filters.");
  EXPECT_EQ(open.at("poolSections")[1].at("countLabel"), "0 matches");
  EXPECT_EQ(open.at("playoffs").at("emptyText"), "No playoff matches match the current filters.");
  EXPECT_EQ(open.at("playoffs").at("countLabel"), "0 matches");
  EXPECT_EQ(open.at("standings").at("pools").size(), 2u);  // never filtered
}

// Stored choices win over the defaults for any query, even one that empties every section. On a
// narrow screen the standings would start closed, but the record opens them. The record's unknown
// pool key "gone" is ignored, and pool B, having no entry, keeps its default.
TEST(LiveViewModel, TheSpectatorsChoicesOverlayTheDefaultsWhateverTheFilters) {
  LiveSectionRecords sections;
  sections["open"].poolSectionsExpanded = {{"A", false}, {"gone", false}};
  sections["open"].playoffsExpanded = false;
  sections["open"].standingsExpanded = true;
  // The loop variable is a copy made from each string literal, so each model call gets its own
  // query.
  for (const std::string query : {"", "ann", "zed"}) {
    const Json open = model({"open", "all", query}, sections, {}, true).at("divisions")[0];
    EXPECT_EQ(open.at("poolSections")[0].at("expanded"), false) << query;
    EXPECT_EQ(open.at("poolSections")[1].at("expanded"), true) << query;
    EXPECT_EQ(open.at("playoffs").at("expanded"), false) << query;
    EXPECT_EQ(open.at("standings").at("expanded"), true) << query;
  }
}

// With no divisions, the noDivisions flag carries the message, so emptyState stays null even
// though zero matches show.
TEST(LiveViewModel, NoDivisionsYet) {
  const Json view = liveViewModel(readViewerSnapshot(fx::snapshot(Json::array())),
                                  {"all", "all", ""}, {}, {}, false);
  EXPECT_EQ(view.at("noDivisions"), true);
  EXPECT_TRUE(view.at("divisions").empty());
  EXPECT_TRUE(view.at("emptyState").is_null());
  EXPECT_EQ(view.at("totalMatches"), 0);
}

TEST(LiveViewModel, StandingsDifferentialsWithOneDecimal) {
  // One decimal, rounded half away from zero on the binary value: 2.25 is exact and becomes 2.3,
  // while 1.45 is stored just below its decimal value and becomes 1.4. The sign follows the
  // unrounded value, so 0.04 gives "+0.0" and -0.04 gives "-0.0", but zero of either sign gives
  // "0.0".
  const std::vector<std::pair<double, std::string>> cases = {
      {2, "+2.0"},       {-1.5, "-1.5"},           {0, "0.0"},
      {-0.0, "0.0"},     {2.25, "+2.3"},           {1.45, "+1.4"},
      {1.0 / 3, "+0.3"}, {-2.0 / 3, "-0.7"},       {0.04, "+0.0"},
      {-0.04, "-0.0"},   {123456.96, "+123457.0"},
  };
  ViewerPoolStandings pool{"A", "Pool A", {}};
  // Every row uses the team id "t" with rank 1 and zero wins and losses, so only the differential
  // varies.
  for (const auto& [value, text] : cases) pool.rows.push_back({"t", 1, 0, 0, value});
  ViewerSnapshot snapshot;
  snapshot.divisions.push_back({"d", "D", {{"t", "Ann"}}, {}, {pool}});
  const Json rows = liveViewModel(snapshot, {"d", "all", ""}, {}, {}, false)
                        .at("divisions")[0]
                        .at("standings")
                        .at("pools")[0]
                        .at("rows");
  ASSERT_EQ(rows.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(rows[i].at("differential"), cases[i].second) << cases[i].first;
  }
}

TEST(LiveViewModel, AHugeSnapshotIsReadInOnePass) {
  // Twenty thousand pools of one match each, with their standings, and long
  // names against a long query: every step is linear or n log n.
  Json matches = Json::array();
  Json standings = Json::array();
  // Court numbers fall as the pool index rises, but each pool holds one match, so section order
  // comes from the standings and m0 heads the first section.
  for (int i = 0; i < 20000; ++i) {
    const std::string pool = "p" + std::to_string(i);
    standings.push_back({{"poolId", pool}, {"poolName", pool}, {"rows", Json::array()}});
    matches.push_back(fx::poolMatch(
        "m" + std::to_string(i), pool, std::string(40, 'a'), "b",
        {{"court", "Court " + std::to_string(20000 - i)}, {"scheduledStartTime", kOne}}));
  }
  // A query of 20 'a's and a 'c' shares a long prefix with every 40-'a' name yet matches none,
  // which forces the search through its worst case on every match.
  const std::string query = std::string(20, 'a') + "c";
  const ViewerSnapshot snapshot = readViewerSnapshot(
      fx::snapshot(Json::array({fx::division("d", "D", Json::array(), matches, standings)})));
  const Json all = liveViewModel(snapshot, {"d", "all", ""}, {}, {}, false);
  EXPECT_EQ(all.at("visibleMatches"), 20000);
  EXPECT_EQ(all.at("divisions")[0].at("poolSections").size(), 20000u);
  EXPECT_EQ(all.at("divisions")[0].at("poolSections")[0].at("matches")[0].at("id"), "m0");
  const Json none = liveViewModel(snapshot, {"d", "all", query}, {}, {}, false);
  EXPECT_EQ(none.at("visibleMatches"), 0);
}

}  // namespace
}  // namespace courtlark
