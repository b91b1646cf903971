/*
 * Exercises the playoffs view and its actions through the core registry, which takes an operation
 * name with JSON argument text and answers with ok plus either value or error. A two-team division
 * is seeded from one pool and bracketed. The view is then checked field by field against the shape
 * the page draws, both for one chosen division and for an empty tournament. Malformed entries must
 * be refused with one sentence, and the result, bracket and entry-text actions report their
 * outcomes inside value.
 */
#include <gtest/gtest.h>

#include "../engine/results_fixtures.hpp"
#include "api/registry.hpp"
#include "engine/bracket.hpp"
#include "model/record_json.hpp"

namespace courtlark {
namespace {

using namespace results_fixtures;

// Round-trips through the registry as the page does: arguments go in as text and the reply text is
// parsed back, so every test sees the same ok/value/error envelope.
Json call(const std::string& op, const Json& args) {
  return Json::parse(coreRegistry().invoke(op, args.dump()));
}

// Two teams, "Ana / Bo" and "Cy", and their one-match bracket.
Tournament twoTeamBracket() {
  Tournament t = divisionWithPools({{"A", {"T1", "T2"}}});
  t.teams[0].name = "Ana / Bo";
  t.teams[1].name = "Cy";
  PoolStandings pool{"pool-A", "Pool A", {}};
  // Ranks 1 and 2 go to T1 and T2, so T1 is the top seed and takes side a of the single Finals
  // match, as the saved result below confirms.
  for (int rank = 1; rank <= 2; ++rank) {
    StandingsRow row;
    row.teamId = "T" + std::to_string(rank);
    row.rank = rank;
    pool.rows.push_back(row);
  }
  t.playoffMatches = buildBracket(t.divisions[0], {pool});
  return t;
}

TEST(PlayoffsViewDoor, AnswersTheViewInThePagesShape) {
  const Tournament t = twoTeamBracket();
  const std::string id = t.playoffMatches[0].id;
  // The entries map a match id to the unsaved texts a and b. They reappear below as the field
  // texts "11" and an empty string, while completed and both winner flags stay false.
  const Json answer = call("playoffsView", {{"tournament", toJson(t)},
                                            {"divisionIds", {kDivision}},
                                            {"allDivisions", false},
                                            {"entries", {{id, {{"a", "11"}, {"b", ""}}}}}});
  ASSERT_TRUE(answer["ok"]) << answer.dump();
  const Json& view = answer["value"];
  EXPECT_EQ(view["showHeader"], true);
  EXPECT_EQ(view["heading"], "Open 3.5");
  EXPECT_FALSE(view.contains("pageAction"));
  EXPECT_FALSE(view.contains("empty"));
  const Json& section = view["sections"][0];
  EXPECT_FALSE(section.contains("name"));
  EXPECT_FALSE(section.contains("panel"));
  EXPECT_EQ(section["settings"], Json::parse(R"({
      "teams": {"label": "Playoff teams", "value": 2},
      "seeding": {"label": "Seeding method", "value": "cross-pool",
                  "options": [{"value": "cross-pool", "label": "Cross-pool"},
                              {"value": "overall", "label": "Overall"}]}})"));
  EXPECT_EQ(section["regenerateLabel"], "↻ Regenerate bracket");
  // One round gives one centred column titled Finals. The name "Ana / Bo" is split at the slash
  // into two lines, while each field label keeps the whole name.
  EXPECT_EQ(section["columns"], Json::parse(R"([{"title": "Finals", "centred": true, "cards": [{
      "matchId": ")" + id + R"(", "completed": false,
      "slots": [{"lines": ["Ana", "Bo"], "winner": false,
                 "field": {"label": "Ana / Bo score", "text": "11"}},
                {"lines": ["Cy"], "winner": false, "field": {"label": "Cy score", "text": ""}}],
      "action": {"label": "Save result", "kind": "save"}}]}])"));

  // An empty tournament over all divisions yields no sections, the Export page action, and an
  // empty state whose button leads to divisions.
  const Json bare = call("playoffsView", {{"tournament", toJson(testing::emptyTournament())},
                                          {"divisionIds", Json::array()},
                                          {"allDivisions", true}});
  ASSERT_TRUE(bare["ok"]) << bare.dump();
  EXPECT_EQ(bare["value"]["pageAction"], Json::parse(R"({"icon": "↧", "label": "Export"})"));
  EXPECT_EQ(bare["value"]["empty"]["button"],
            Json::parse(R"({"label": "Go to divisions", "target": "divisions"})"));
  EXPECT_EQ(bare["value"]["sections"], Json::array());
}

TEST(PlayoffsViewDoor, RefusesEntriesThatAreNotTwoTexts) {
  const Json t = toJson(twoTeamBracket());
  // Each case breaks the rule differently: a number instead of texts, a missing b, a numeric b,
  // and an array in place of the object. Only the object cases are held to the exact sentence.
  for (const Json& entries : {Json::parse(R"({"m": 5})"), Json::parse(R"({"m": {"a": "1"}})"),
                              Json::parse(R"({"m": {"a": "1", "b": 2}})"), Json::array()}) {
    const Json answer = call("playoffsView", {{"tournament", t},
                                              {"divisionIds", {kDivision}},
                                              {"allDivisions", false},
                                              {"entries", entries}});
    EXPECT_FALSE(answer["ok"]) << entries.dump();
    if (entries.is_object()) {
      EXPECT_EQ(answer["error"],
                "The argument entries must give each playoff match id two texts a and b.");
    }
  }
}

TEST(PlayoffsViewDoor, RunsTheActions) {
  const Tournament t = twoTeamBracket();
  const std::string id = t.playoffMatches[0].id;
  const auto result = [&](const std::string& a, const std::string& b) {
    return call("runPlayoffResult",
                {{"tournament", toJson(t)}, {"matchId", id}, {"a", a}, {"b", b}})["value"];
  };
  // An incomplete entry: nothing to do, nothing said.
  EXPECT_EQ(result("11", ""), Json::object());
  // Equal scores are refused, and the refusal arrives as an error member of value.
  EXPECT_EQ(result("9", "9"),
            Json::parse(R"({"error": "Enter two different non-negative whole-number scores."})"));
  const Json saved = result("11", "9");
  EXPECT_EQ(saved["notice"], "Playoff result saved and bracket advanced.");
  // Scores of 11 to 9 make side a, T1, the winner in the returned tournament.
  EXPECT_EQ(saved["tournament"]["playoffMatches"][0]["winnerId"], "T1");

  const Json created =
      call("runCreateBracket", {{"tournament", toJson(t)}, {"divisionId", "no-such-division"}});
  // An unknown division also answers with an error member inside value.
  EXPECT_EQ(created["value"], Json::parse(R"({"error": "Could not create the bracket."})"));
  // Entry text keeps only its digits: "-1.5" loses the sign and the point and becomes "15".
  EXPECT_EQ(call("playoffEntryText", {{"text", "-1.5"}})["value"], "15");
}

}  // namespace
}  // namespace courtlark
