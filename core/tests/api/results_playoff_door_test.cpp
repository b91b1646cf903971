/*
 * Exercises the standings, seeding, planning, bracket and result operations through the core
 * registry. One three-team pool with its three matches, one already won, serves as the shared
 * tournament. A helper builds bare standings rows that differ only in wins and losses. One test
 * checks plain values for simple operations, one follows standings through a bracket and results,
 * and one checks that bad input is refused with an exact sentence.
 */
#include <gtest/gtest.h>

#include "api/registry.hpp"
#include "model/record_json.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

Json call(const std::string& op, const Json& args) {
  return Json::parse(coreRegistry().invoke(op, args.dump()));
}

// One division "Open 3.5" with one pool of three teams and its three pool
// matches, A beating B already recorded.
Json poolPlay() {
  // Team ids come out as team-0-0, team-0-1 and so on, so match ids m01, m02 and m12 name the two
  // team indexes each match joins.
  Tournament t = testing::registeredTournament(1, 3);
  t.divisions[0].name = "Open 3.5";
  t.divisions[0].poolCount = 1;
  t.pools.push_back({"pool-a", "division-0", "Pool A", 0, Json::object()});
  for (const auto& team : t.teams) t.poolMemberships.push_back({"pool-a", team.id, Json::object()});
  const auto match = [&](int a, int b) {
    Match m;
    m.id = "m" + std::to_string(a) + std::to_string(b);
    m.divisionId = "division-0";
    m.poolId = "pool-a";
    m.teamAId = t.teams[static_cast<size_t>(a)].id;
    m.teamBId = t.teams[static_cast<size_t>(b)].id;
    return m;
  };
  t.matches = {match(0, 1), match(0, 2), match(1, 2)};
  // Only m01 is completed, at 11 to 4, which gives team-0-0 the differential of 7 seen in the
  // standings test.
  t.matches[0].status = "completed";
  t.matches[0].scoreA = 11;
  t.matches[0].scoreB = 4;
  return toJson(t);
}

// Every row claims rank 1 and zero points, so the rows built here differ only in wins, losses and
// played.
Json row(const char* teamId, int wins, int losses) {
  return {
      {"teamId", teamId},        {"teamName", teamId},  {"poolId", "p"},    {"poolName", "Pool A"},
      {"played", wins + losses}, {"wins", wins},        {"losses", losses}, {"pointsFor", 0},
      {"pointsAgainst", 0},      {"differential", 0.0}, {"rank", 1}};
}

TEST(ResultsPlayoffDoor, AnswersEachOperation) {
  const Json t = poolPlay();
  const Json standings = Json::array(
      {{{"poolId", "p"}, {"poolName", "Pool A"}, {"rows", {row("x", 2, 0), row("y", 1, 1)}}}});
  struct Case {
    std::string op;
    Json args;
    Json value;
  };
  // Worked values follow. Five teams need a bracket of 8, and round 0 of three is the
  // Quarterfinals. x at 2-0 sorts before y at 1-1, so compareOverall gives -1. An entry with an
  // empty score is no error and gives an empty string. seedOverall asked for five seeds returns
  // only the two rows that exist.
  const std::vector<Case> cases = {
      {"scoreEntryError", {{"a", "11"}, {"b", "11"}}, "A match must have one final winner."},
      {"scoreEntryError", {{"a", "11"}, {"b", ""}}, ""},
      {"bracketSize", {{"count", 5}}, 8},
      {"roundName", {{"round", 0}, {"roundCount", 3}}, "Quarterfinals"},
      {"compareOverall", {{"a", row("x", 2, 0)}, {"b", row("y", 1, 1)}}, -1},
      {"seedCrossPool",
       {{"standings", standings}, {"count", 1}},
       Json::array({{{"teamId", "x"}, {"poolId", "p"}, {"label", "Pool A #1"}}})},
      {"seedOverall",
       {{"standings", standings}, {"count", 5}},
       Json::array({{{"teamId", "x"}, {"poolId", "p"}, {"label", "Overall #1"}},
                    {{"teamId", "y"}, {"poolId", "p"}, {"label", "Overall #2"}}})},
      {"planPools",
       {{"tournament", t}, {"divisionIds", {"division-0"}}},
       {{"action", "generate"}, {"reasons", Json::array()}}},
      {"planSchedule",
       {{"tournament", t}},
       {{"action", "generate"}, {"reasons", Json::array()}, {"rebuildPoolMatches", false}}},
      {"planPlayoffs", {{"tournament", t}}, {{"action", "none"}, {"reasons", Json::array()}}},
      {"completePlayoffBaselines", {{"tournament", t}}, {{"tournament", t}, {"added", false}}},
      {"advanceByes", {{"playoffMatches", Json::array()}}, Json::array()},
  };
  // Each value must equal the expected one exactly, so extra members in a reply fail the case.
  for (const auto& c : cases) {
    const Json answer = call(c.op, c.args);
    ASSERT_EQ(answer["ok"], true) << c.op << ": " << answer.dump();
    EXPECT_EQ(answer["value"], c.value) << c.op;
  }
}

TEST(ResultsPlayoffDoor, StandingsBracketsAndResults) {
  const Json t = poolPlay();
  // The same two random numbers feed every operation that may draw. Refreshing reports changed
  // false, with team-0-0 first on its 7 and team-0-1 last.
  const Json random = Json::array({0.25, 0.75});

  const Json refreshed = call("refreshStandings", {{"tournament", t}, {"random", random}});
  ASSERT_EQ(refreshed["ok"], true) << refreshed.dump();
  EXPECT_EQ(refreshed["value"]["changed"], false);
  const Json& rows = refreshed["value"]["standings"][0]["rows"];
  EXPECT_EQ(rows[0]["teamId"], "team-0-0");
  EXPECT_EQ(rows[0]["differential"], 7.0);
  EXPECT_EQ(rows[2]["teamId"], "team-0-1");

  // With no matches at all, the computed draws come back with four entries.
  const Json computed = call("computeStandings", {{"pools", t["pools"]},
                                                  {"memberships", t["poolMemberships"]},
                                                  {"teams", t["teams"]},
                                                  {"matches", Json::array()},
                                                  {"draws", Json::object()},
                                                  {"random", random}});
  ASSERT_EQ(computed["ok"], true) << computed.dump();
  EXPECT_EQ(computed["value"]["draws"].size(), 4u);

  const Json recorded = call(
      "recordPoolResult", {{"tournament", t}, {"matchId", "m12"}, {"scoreA", 11}, {"scoreB", 9}});
  ASSERT_EQ(recorded["ok"], true) << recorded.dump();
  // m12 is the third match, so its status changes at index 2.
  EXPECT_EQ(recorded["value"]["matches"][2]["status"], "completed");

  // With the draws unchanged, no standingsTournament is returned. Two teams give a single Finals
  // match, and the division's playoff team count and seeding method are recorded.
  const Json created = call("createBracket", {{"tournament", t}, {"divisionId", "division-0"}});
  ASSERT_EQ(created["ok"], true) << created.dump();
  EXPECT_FALSE(created["value"].contains("standingsTournament"));
  const Json& bracket = created["value"]["tournament"]["playoffMatches"];
  ASSERT_EQ(bracket.size(), 1u);
  EXPECT_EQ(bracket[0]["stage"], "Finals");
  EXPECT_EQ(created["value"]["tournament"]["generation"]["playoffs"]["division-0"],
            (Json{{"playoffTeamCount", 2}, {"playoffSeedingMethod", "cross-pool"}}));

  // Nothing played: every team ties, so the draws change first.
  Json unplayed = t;
  unplayed["matches"][0].erase("scoreA");
  unplayed["matches"][0].erase("scoreB");
  unplayed["matches"][0]["status"] = "scheduled";
  // The reply carries standingsTournament with four draws and an empty playoffMatches list
  // alongside the result.
  const Json drawn =
      call("createBracket",
           {{"tournament", unplayed}, {"divisionId", "division-0"}, {"random", random}});
  ASSERT_EQ(drawn["ok"], true) << drawn.dump();
  EXPECT_EQ(drawn["value"]["standingsTournament"]["standingsDraws"].size(), 4u);
  EXPECT_EQ(drawn["value"]["standingsTournament"]["playoffMatches"], Json::array());

  // recordPlayoffResult works on the bracket list alone and returns it. A score of 11 to 2 makes
  // side a the winner.
  const Json result = call(
      "recordPlayoffResult",
      {{"playoffMatches", bracket}, {"matchId", bracket[0]["id"]}, {"scoreA", 11}, {"scoreB", 2}});
  ASSERT_EQ(result["ok"], true) << result.dump();
  EXPECT_EQ(result["value"][0]["winnerId"], bracket[0]["teamAId"]);

  // Handing in the matches with m12 completed makes the untouched bracket rebuild with a new match
  // id.
  const Json rebuilt =
      call("rebuildUntouchedBracket", {{"tournament", created["value"]["tournament"]},
                                       {"divisionId", "division-0"},
                                       {"matches", recorded["value"]["matches"]}});
  ASSERT_EQ(rebuilt["ok"], true) << rebuilt.dump();
  EXPECT_NE(rebuilt["value"]["playoffMatches"][0]["id"], bracket[0]["id"]);
}

TEST(ResultsPlayoffDoor, RefusesBadInputWithASentence) {
  const Json t = poolPlay();
  struct Case {
    std::string op;
    Json args;
    std::string error;
  };
  // Both playoff cases send an empty bracket. A tie is refused even so, while 2 to 1 gets past the
  // tie rule and is told no match is ready, so the tie check does not depend on finding the match.
  const std::vector<Case> cases = {
      {"recordPoolResult",
       {{"tournament", t}, {"matchId", "m12"}, {"scoreA", 3}, {"scoreB", 3}},
       "A match must have one final winner."},
      {"recordPoolResult",
       {{"tournament", t}, {"matchId", "m12"}, {"scoreA", 1.5}, {"scoreB", 3}},
       "The argument scoreA must be a whole number."},
      {"recordPoolResult",
       {{"tournament", t}, {"matchId", "m12"}, {"scoreA", -2}, {"scoreB", 3}},
       "Enter two non-negative whole-number scores."},
      {"recordPlayoffResult",
       {{"playoffMatches", Json::array()}, {"matchId", "x"}, {"scoreA", 2}, {"scoreB", 2}},
       "Playoff scores cannot be tied."},
      {"recordPlayoffResult",
       {{"playoffMatches", Json::array()}, {"matchId", "x"}, {"scoreA", 2}, {"scoreB", 1}},
       "This playoff match is not ready for a result."},
      {"createBracket",
       {{"tournament", t}},
       "Select a division before creating a playoff bracket."},
      {"buildBracket",
       {{"division", t["divisions"][0]}, {"standings", {{{"poolId", "p"}}}}},
       "The standings are not valid standings rows."},
      {"compareOverall",
       {{"a", Json::object()}, {"b", Json::object()}},
       "The standings are not valid standings rows."},
      {"refreshStandings",
       {{"tournament", t}, {"random", {2}}},
       "The argument random must be an array of numbers from 0 up to 1."},
      {"planPools",
       {{"tournament", t}, {"divisionIds", "division-0"}},
       "The argument divisionIds must be an array."},
      {"planSchedule",
       {{"tournament", Json::array()}},
       "Tournament data has an invalid tournament."},
      {"scoreEntryError", {{"a", 11}, {"b", "9"}}, "The argument a must be a string."},
  };
  // Both ok and error are checked for every case, and the arguments are printed when a case
  // wrongly succeeds.
  for (const auto& c : cases) {
    const Json answer = call(c.op, c.args);
    EXPECT_EQ(answer["ok"], false) << c.op << " " << c.args.dump();
    EXPECT_EQ(answer["error"], c.error) << c.op;
  }
}

}  // namespace
}  // namespace courtlark
