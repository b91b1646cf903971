/*
 * Tests the viewer-side live operations through the parsed door. They cover reading a viewer link,
 * showing the connection state, the reconnect back-off and cleaning the filters against a
 * snapshot. They also build the view model and toggle its sections. Toggles return new sections
 * and divisionsExpanded maps, and the page passes them back into liveViewModel, which is how the
 * two are checked working together. Most cases use one fixed snapshot; a malformed one checks that
 * the model is still drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "api/registry.hpp"

namespace courtlark {
namespace {

Json call(const std::string& op, const Json& args) { return coreRegistry().invokeParsed(op, args); }

Json value(const std::string& op, const Json& args) {
  const Json answer = call(op, args);
  EXPECT_EQ(answer.at("ok"), true) << op << ": " << answer.dump();
  // Returns null when "value" is absent, so the comparison fails cleanly instead of throwing.
  return answer.value("value", Json());
}

std::string error(const std::string& op, const Json& args) {
  const Json answer = call(op, args);
  EXPECT_EQ(answer.at("ok"), false) << op << ": " << answer.dump();
  // Returns an empty string when there is no "error", so a missing sentence shows up as a
  // mismatch.
  return answer.value("error", std::string());
}

// One division "open" with two teams, a completed pool match in pool "A", a scheduled final that
// still shows placeholder names, and standings with a differential of 2.
const Json kSnapshot = Json::parse(R"({
  "schemaVersion": 1, "tournament": {"title": "Spring Open"},
  "divisions": [{
    "id": "open", "name": "Open",
    "teams": [{"id": "t1", "name": "Ann"}, {"id": "t2", "name": "Bo"}],
    "matches": [
      {"id": "a1", "type": "pool", "poolId": "A", "poolName": "Pool A", "round": "Round 1",
       "court": "Court 1", "teamAId": "t1", "teamBId": "t2", "teamAName": "Ann",
       "teamBName": "Bo", "scoreA": 11, "scoreB": 9, "status": "complete"},
      {"id": "f1", "type": "playoff", "stage": "Final", "teamAName": "Winner of SF1",
       "teamBName": "TBD", "status": "scheduled"}],
    "standings": [{"poolId": "A", "poolName": "Pool A", "rows": [
      {"teamId": "t1", "rank": 1, "wins": 1, "losses": 0, "pointsFor": 11, "pointsAgainst": 9,
       "differential": 2}]}]
  }],
  "publishedAt": "2025-05-01T12:00:00.000Z"})");

TEST(LiveViewerDoor, LinkStateDelayAndRefreshControl) {
  const std::string id(32, 'c');
  const std::string capability(40, 'K');
  // A 32-character id in the query and a 40-character capability in the hash give a valid link.
  EXPECT_EQ(value("parseViewerLink", {{"search", "?live=" + id}, {"hash", "#" + capability}}),
            Json({{"shareId", id}, {"capability", capability}, {"valid", true}}));
  // Without a capability, the link is invalid and the share id is cleared as well, so nothing
  // partial is returned.
  EXPECT_EQ(value("parseViewerLink", {{"search", "?live=" + id}, {"hash", ""}}),
            Json({{"shareId", ""}, {"capability", ""}, {"valid", false}}));
  EXPECT_EQ(error("parseViewerLink", {{"search", "?live=" + id}}), "The argument hash is missing.");

  EXPECT_EQ(value("liveViewerStatePresentation", {{"state", "reconnecting"}}),
            Json({{"statusText", "Reconnecting"},
                  {"controlLabel", "Retrying live score connection"},
                  {"controlDisabled", true},
                  {"controlBusy", true},
                  {"tone", "amber"}}));
  EXPECT_EQ(error("liveViewerStatePresentation", {{"state", "paused"}}),
            "Unknown live viewer state: paused.");
  // The refresh control is expected to wait when the viewer is disconnected, and to be shown at
  // once when the share was revoked.
  EXPECT_EQ(value("liveRefreshControlVisibility", {{"state", "disconnected"}}), "later");
  EXPECT_EQ(value("liveRefreshControlVisibility", {{"state", "revoked"}}), "shown");
  EXPECT_EQ(error("liveRefreshControlVisibility", {{"state", 3}}),
            "The argument state must be a string.");

  // The delay starts at 750 ms and doubles on each attempt: 750, 1500, 3000, 6000, 12000. It is
  // capped at 24000 ms from attempt 5 on.
  const int64_t delays[] = {750, 1500, 3000, 6000, 12000, 24000, 24000};
  for (int attempts = 0; attempts < 7; ++attempts) {
    EXPECT_EQ(value("liveReconnectDelay", {{"attempts", attempts}}), delays[attempts]);
  }
  // 9007199254740991 is 2^53 - 1, the largest whole double. A number written as a double is still
  // accepted as whole, and the cap holds with no overflow.
  EXPECT_EQ(value("liveReconnectDelay", {{"attempts", 9007199254740991.0}}), 24000);
  EXPECT_EQ(error("liveReconnectDelay", {{"attempts", -1}}),
            "The argument attempts must be a whole number of at least 0.");
  EXPECT_EQ(error("liveReconnectDelay", {{"attempts", 1.5}}),
            "The argument attempts must be a whole number.");
}

TEST(LiveViewerDoor, CleansFiltersAgainstTheSnapshot) {
  // A division the snapshot lacks and the status "in-progress" both reset to "all". "completed" is
  // kept below, and the query is kept exactly, spaces included.
  EXPECT_EQ(
      value("cleanLiveViewerFilters",
            {{"filters", {{"divisionId", "gone"}, {"status", "in-progress"}, {"query", " A "}}},
             {"snapshot", kSnapshot}}),
      Json({{"divisionId", "all"}, {"status", "all"}, {"query", " A "}}));
  EXPECT_EQ(value("cleanLiveViewerFilters",
                  {{"filters", {{"divisionId", "open"}, {"status", "completed"}, {"query", ""}}},
                   {"snapshot", kSnapshot}}),
            Json({{"divisionId", "open"}, {"status", "completed"}, {"query", ""}}));
  // Missing filter members take their defaults: "all", "all" and an empty query.
  EXPECT_EQ(value("cleanLiveViewerFilters", {{"filters", Json::object()}, {"snapshot", kSnapshot}}),
            Json({{"divisionId", "all"}, {"status", "all"}, {"query", ""}}));
  EXPECT_EQ(error("cleanLiveViewerFilters", {{"filters", Json::object()}}),
            "The argument snapshot is missing.");
  EXPECT_EQ(error("cleanLiveViewerFilters", {{"filters", {{"query", 4}}}, {"snapshot", kSnapshot}}),
            "The argument query must be a string.");
}

TEST(LiveViewerDoor, ViewModelAndTogglesWorkTogether) {
  const Json filters = {{"divisionId", "all"}, {"status", "all"}, {"query", ""}};
  // Empty sections and divisionsExpanded maps leave every card collapsed.
  const Json first = value("liveViewModel", {{"snapshot", kSnapshot},
                                             {"filters", filters},
                                             {"sections", Json::object()},
                                             {"divisionsExpanded", Json::object()},
                                             {"narrow", false}});
  const Json& card = first.at("divisions").at(0);
  EXPECT_EQ(card.at("expanded"), false);
  EXPECT_EQ(card.at("toggleLabel"), "Expand Open");
  // The differential is shown with its sign and one decimal place, and scores are shown as text.
  EXPECT_EQ(card.at("standings").at("pools").at(0).at("rows").at(0).at("differential"), "+2.0");
  EXPECT_EQ(card.at("poolSections").at(0).at("matches").at(0).at("teamA").at("score"), "11");

  // The first press opens the card with everything in it closed.
  const Json pressed = value("toggleLiveSection", {{"snapshot", kSnapshot},
                                                   {"sections", Json::object()},
                                                   {"divisionsExpanded", Json::object()},
                                                   {"narrow", false},
                                                   {"divisionId", "open"},
                                                   {"target", {{"kind", "division"}}}});
  EXPECT_EQ(pressed, Json::parse(R"({"sections":{"open":{"poolSectionsExpanded":{"A":false},
      "playoffsExpanded":false,"standingsExpanded":false}},"divisionsExpanded":{"open":true}})"));
  // The maps returned by the toggle are fed straight back into the view model. This is the round
  // trip the page makes.
  const Json opened =
      value("liveViewModel", {{"snapshot", kSnapshot},
                              {"filters", filters},
                              {"sections", pressed.at("sections")},
                              {"divisionsExpanded", pressed.at("divisionsExpanded")},
                              {"narrow", false}});
  const Json& open = opened.at("divisions").at(0);
  EXPECT_EQ(open.at("expanded"), true);
  EXPECT_EQ(open.at("toggleLabel"), "Collapse Open");
  EXPECT_EQ(open.at("standings").at("expanded"), false);
  EXPECT_EQ(open.at("poolSections").at(0).at("expanded"), false);
  EXPECT_EQ(open.at("playoffs").at("expanded"), false);

  const Json pool =
      value("toggleLiveSection", {{"snapshot", kSnapshot},
                                  {"sections", pressed.at("sections")},
                                  {"divisionsExpanded", pressed.at("divisionsExpanded")},
                                  {"narrow", false},
                                  {"divisionId", "open"},
                                  {"target", {{"kind", "pool"}, {"poolKey", "A"}}}});
  EXPECT_EQ(pool.at("sections").at("open").at("poolSectionsExpanded").at("A"), true);
  // A pool toggle changes only that pool's entry and leaves divisionsExpanded as it was.
  EXPECT_EQ(pool.at("divisionsExpanded"), pressed.at("divisionsExpanded"));

  // The maps and narrow are left out of base, so each call below fails on the argument it breaks:
  // an unknown kind, a pool with no key, or sections that are not an object.
  const Json base = {{"snapshot", kSnapshot}, {"divisionId", "open"}};
  Json unknown = base;
  unknown["target"] = {{"kind", "scores"}};
  EXPECT_EQ(error("toggleLiveSection", unknown), "Unknown live viewer section: scores.");
  Json poolWithoutKey = base;
  poolWithoutKey["target"] = {{"kind", "pool"}};
  EXPECT_EQ(error("toggleLiveSection", poolWithoutKey), "The argument poolKey is missing.");
  Json badSections = base;
  badSections["target"] = {{"kind", "playoffs"}};
  badSections["sections"] = "open";
  EXPECT_EQ(error("toggleLiveSection", badSections), "The argument sections must be an object.");
}

TEST(LiveViewerDoor, AStrangeSnapshotIsDrawnAsFarAsItGoes) {
  const Json filters = {{"divisionId", "open"}, {"status", "all"}, {"query", ""}};
  // Whatever a publisher sent, the page gets a model it can draw.
  const Json odd = Json::parse(R"({"divisions": [7, {
    "id": "open", "name": "Open", "teams": "none",
    "matches": [null, {"id": "m", "teamAName": 5, "scoreA": "11", "scoreB": 3.5,
                       "court": 2, "status": ["complete"]}],
    "standings": [{"poolId": "A", "rows": [{"teamId": "x", "rank": "1", "differential": "big"}]}]
  }]})");
  // The maps and narrow are left out, and the call is still expected to succeed.
  const Json view = value("liveViewModel", {{"snapshot", odd}, {"filters", filters}});
  ASSERT_EQ(view.at("divisions").size(), 1u);
  const Json& open = view.at("divisions").at(0);
  EXPECT_EQ(open.at("teamCountLabel"), "0 teams");
  const Json& row = open.at("standings").at("pools").at(0).at("rows").at(0);
  // The rank given as text reads 0 and the unknown team id reads "Team". The differential "big"
  // becomes "0.0", and missing wins and losses become 0.
  EXPECT_EQ(row, Json({{"rank", 0},
                       {"teamName", "Team"},
                       {"wins", 0},
                       {"losses", 0},
                       {"differential", "0.0"}}));
  const Json& card = open.at("poolSections").at(1).at("matches").at(0);
  // A non-string name shows as empty, so its label is just " score". A score held as text shows as
  // an em dash, while the number 3.5 is shown as is. A numeric court reads "Court TBD" and an
  // array status reads "Scheduled".
  EXPECT_EQ(card.at("teamA"), Json({{"name", ""}, {"score", "\u2014"}, {"scoreLabel", " score"}}));
  EXPECT_EQ(card.at("teamB").at("score"), "3.5");
  EXPECT_EQ(card.at("court"), "Court TBD");
  EXPECT_EQ(card.at("statusLabel"), "Scheduled");

  // A divisions member that is not an array, or missing altogether, gives an empty model flagged
  // noDivisions. The selected "open" is then cleaned back to "all".
  for (const char* divisions : {R"({"divisions": "many"})", R"({})"}) {
    const Json none =
        value("liveViewModel", {{"snapshot", Json::parse(divisions)}, {"filters", filters}});
    EXPECT_EQ(none.at("noDivisions"), true) << divisions;
    // The model says which filters it was built with: the cleaned ones.
    EXPECT_EQ(none.at("filters").at("divisionId"), "all") << divisions;
    // A selected division the snapshot lacks reads as "All divisions".
    EXPECT_EQ(none.at("filterStatusLine"),
              "Showing 0 of 0 matches \u00b7 All divisions \u00b7 All matches");
  }
  // Only the top level must be an object. A snapshot given as an array is refused, while bad
  // contents inside an object are drawn as far as they go.
  EXPECT_EQ(error("liveViewModel", {{"snapshot", Json::array()}, {"filters", filters}}),
            "The argument snapshot must be an object.");
}

}  // namespace
}  // namespace courtlark
