/*
 * Drives the pool, schedule, division and team operations through the core registry, using one
 * table of cases per test. The first table feeds each operation a prepared tournament, or one with
 * a second empty division added, and checks the part of the reply that operation changes. The
 * second table checks that bad arguments come back as ok false with one exact sentence. A closing
 * case shows that an unplaceable schedule is still a successful reply, carrying the matches built
 * so far and the reason.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../engine/pool_schedule_fixtures.hpp"
#include "api/registry.hpp"
#include "model/record_json.hpp"

namespace courtlark {
namespace {

using fixtures::ScopedTimeZone;
using fixtures::tournamentOf;

Json call(const std::string& op, const Json& args) {
  return Json::parse(coreRegistry().invoke(op, args.dump()));
}

// Division "d" has five teams in pools of three and two with matches built;
// division "e" has two teams and nothing generated.
Json doorTournament() {
  return toJson(fixtures::pooledAndMatched(tournamentOf({{"d", "Mixed 3.5", 5, 2, 3}}, 4)));
}

// Appends division "e" and its two teams to an existing tournament's JSON without pools or
// matches, so operations can be checked across a division that has nothing generated.
Json withDivisionE(Json tournament) {
  const Tournament extra = tournamentOf({{"e", "Open", 2, 1, 1}}, 4);
  tournament["divisions"].push_back(toJson(extra.divisions[0]));
  for (const auto& team : extra.teams) tournament["teams"].push_back(toJson(team));
  return tournament;
}

// Passed as the random argument in cases whose expectations keep the given order, such as
// assignPools placing d-t2 second and buildRoundRobin resting T1 before T2.
const Json kKeepOrder = Json::array({0.9999999});

TEST(PoolScheduleDoor, AnswersEveryOperation) {
  // Holds the process time zone fixed while the cases run, because the expected start times are
  // written in UTC.
  ScopedTimeZone zone("America/Chicago");
  const Json t = doorTournament();
  const Json te = withDivisionE(t);
  const std::string firstPool = t["pools"][0]["id"];
  const std::string secondPool = t["pools"][1]["id"];
  struct Case {
    std::string op;
    Json args;
    std::function<void(const Json& value)> check;
  };
  const std::vector<Case> cases = {
      {"poolName", {{"index", 27}}, [](const Json& v) { EXPECT_EQ(v, "Pool AB"); }},
      {"shuffle",
       {{"items", {1, "x", {{"k", 2}}}}, {"random", {0}}},
       [](const Json& v) { EXPECT_EQ(v, Json::parse(R"(["x",{"k":2},1])")); }},
      {"assignPools",
       {{"divisionId", "d"}, {"teams", t["teams"]}, {"poolCount", 2}, {"random", kKeepOrder}},
       [&](const Json& v) {
         // Five teams go into two pools. Pool index 1 is named Pool B with sort order 1, and each
         // of the five teams gets exactly one membership pointing at a returned pool.
         ASSERT_EQ(v["pools"].size(), 2u);
         EXPECT_EQ(v["pools"][1]["name"], "Pool B");
         EXPECT_EQ(v["pools"][1]["sortOrder"], 1);
         ASSERT_EQ(v["memberships"].size(), 5u);
         EXPECT_EQ(v["memberships"][1]["teamId"], "d-t2");
         EXPECT_EQ(v["memberships"][1]["poolId"], v["pools"][1]["id"]);
       }},
      {"buildRoundRobin",
       {{"teamIds", {"T1", "T2", "T3"}}, {"roundCount", 2}, {"random", kKeepOrder}},
       [](const Json& v) {
         // With three teams, one team rests each round: round 1 rests T1 and pairs T2 with T3, and
         // round 2 rests T2 and pairs T1 with T3.
         EXPECT_EQ(v, Json::parse(R"([
           {"roundNumber":1,"pairings":[{"teamAId":"T2","teamBId":"T3"}],"byeTeamId":"T1"},
           {"roundNumber":2,"pairings":[{"teamAId":"T1","teamBId":"T3"}],"byeTeamId":"T2"}])"));
       }},
      {"generatePools",
       {{"tournament", te}, {"divisionIds", {"e", "d"}}, {"random", kKeepOrder}},
       [](const Json& v) {
         // Both divisions get pools, two for d and one for e, three in all. Regenerating drops
         // every match and the schedule record even though d had matches, while the playoffs
         // record stays an object.
         EXPECT_EQ(v["generatedCount"], 2);
         EXPECT_EQ(v["tournament"]["pools"].size(), 3u);
         EXPECT_TRUE(v["tournament"]["matches"].empty());
         EXPECT_FALSE(v["tournament"]["generation"].contains("schedule"));
         EXPECT_TRUE(v["tournament"]["generation"]["playoffs"].is_object());
       }},
      {"generatePoolMatches",
       {{"tournament", t}, {"divisionIds", {"d"}}, {"allDivisions", false}, {"rebuild", true}},
       [&](const Json& v) {
         // Rebuilding keeps the number of matches but gives them new ids.
         EXPECT_EQ(v["matches"].size(), t["matches"].size());
         EXPECT_NE(v["matches"][0]["id"], t["matches"][0]["id"]);
       }},
      {"checkCourtCapacity",
       {{"tournament", t}},
       [](const Json& v) { EXPECT_EQ(v, Json::array()); }},
      {"buildSchedule",
       {{"tournament", t}},
       [](const Json& v) {
         // The tournament holds four courts, and no pool needs more than that in a round, so there
         // are no errors. The first match starts on court 1 at the UTC time shown.
         EXPECT_EQ(v["errors"], Json::array());
         EXPECT_EQ(v["matches"][0]["scheduledStartTime"], "2025-05-03T14:00:00.000Z");
         EXPECT_EQ(v["matches"][0]["courtNumber"], 1);
       }},
      {"generateSchedule",
       {{"tournament", t},
        {"divisionIds", {"d"}},
        {"allDivisions", false},
        {"plan",
         {{"action", "generate"}, {"reasons", Json::array()}, {"rebuildPoolMatches", false}}}},
       [](const Json& v) {
         // A successful schedule returns only the new tournament. The built and error members
         // appear only when placement fails, as the last test shows.
         EXPECT_FALSE(v.contains("built"));
         EXPECT_FALSE(v.contains("error"));
         EXPECT_EQ(v["tournament"]["generation"]["schedule"]["courtCount"], 4);
         EXPECT_TRUE(v["tournament"]["matches"][0].contains("scheduledStartTime"));
       }},
      {"addDivision",
       {{"tournament", t}, {"name", " Open "}, {"today", "2026-01-02"}},
       [](const Json& v) {
         // The name is trimmed before it is stored, and the returned divisionId is the id of the
         // appended division.
         EXPECT_EQ(v["tournament"]["divisions"][1]["name"], "Open");
         EXPECT_EQ(v["tournament"]["divisions"][1]["id"], v["divisionId"]);
       }},
      {"renameDivision",
       {{"tournament", t}, {"divisionId", "d"}, {"name", "Mixed 4.0"}},
       [](const Json& v) { EXPECT_EQ(v["divisions"][0]["name"], "Mixed 4.0"); }},
      {"updateDivisionSetting",
       {{"tournament", t}, {"divisionId", "d"}, {"member", "poolCount"}, {"value", 0}},
       [](const Json& v) { EXPECT_EQ(v["divisions"][0]["poolCount"], 1); }},
      {"deleteDivision",
       {{"tournament", te}, {"divisionId", "d"}},
       [](const Json& v) {
         // Deleting d leaves only e with its two teams, and d's matches go with it.
         EXPECT_EQ(v["divisions"].size(), 1u);
         EXPECT_EQ(v["teams"].size(), 2u);
         EXPECT_TRUE(v["matches"].empty());
       }},
      {"addTeam",
       {{"tournament", t}, {"divisionId", "d"}, {"name", "Kim / Ray"}},
       [](const Json& v) { EXPECT_EQ(v["tournament"]["teams"][5]["id"], v["teamId"]); }},
      {"renameTeam",
       {{"tournament", t}, {"teamId", "d-t2"}, {"name", "Sam / Lee"}},
       [](const Json& v) { EXPECT_EQ(v["teams"][1]["name"], "Sam / Lee"); }},
      {"removeTeam",
       {{"tournament", t}, {"teamId", "d-t1"}},
       [](const Json& v) {
         // Removing d-t1 takes both its team record and its pool membership, so each count drops
         // from five to four.
         EXPECT_EQ(v["teams"].size(), 4u);
         EXPECT_EQ(v["poolMemberships"].size(), 4u);
       }},
      {"moveTeamToDivision",
       {{"tournament", te}, {"teamId", "d-t1"}, {"divisionId", "e"}, {"clear", true}},
       [](const Json& v) {
         // With clear set to true, the move to e leaves the tournament with no pools and no
         // matches at all.
         EXPECT_EQ(v["teams"][0]["divisionId"], "e");
         EXPECT_TRUE(v["pools"].empty());
         EXPECT_TRUE(v["matches"].empty());
       }},
      {"moveTeamToPool",
       {{"tournament", t}, {"teamId", "d-t1"}, {"poolId", secondPool}},
       [&](const Json& v) { EXPECT_EQ(v["poolMemberships"][4]["poolId"], secondPool); }},
      {"moveTeamToPool",
       {{"tournament", t}, {"teamId", "d-t1"}, {"poolId", firstPool}},
       [&](const Json& v) { EXPECT_EQ(v, t); }},
  };
  // The reply's ok is asserted before the trace is scoped, so a refused operation stops the test
  // and prints the operation with its reply. SCOPED_TRACE then tags any failing check with the
  // operation name.
  for (const auto& c : cases) {
    const Json answer = call(c.op, c.args);
    ASSERT_EQ(answer["ok"], true) << c.op << ": " << answer.dump();
    SCOPED_TRACE(c.op);
    // The two moveTeamToPool cases show both outcomes. A move to the other pool leaves d-t1's
    // membership at index 4, the end of the list, while a move into its current pool returns the
    // tournament unchanged.
    c.check(answer["value"]);
  }
}

// Each refusal must answer ok false with the exact sentence. Several refusals come from a rule
// rather than a type check: a pool count of 1e15 fails the pools-per-team limit, and an empty
// division list is told to add teams.
TEST(PoolScheduleDoor, RefusalsAreSentences) {
  const Json t = doorTournament();
  // The plan carries only rebuildPoolMatches, which is enough for the unplaceable-schedule case
  // below. The generateSchedule refusal above omits it entirely.
  const Json plan = {{"rebuildPoolMatches", false}};
  struct Case {
    std::string op;
    Json args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"poolName", {{"index", -1}}, "A pool index cannot be negative."},
      {"poolName", {{"index", "A"}}, "The argument index must be a whole number."},
      {"shuffle",
       {{"items", {1, 2}}, {"random", {1.5}}},
       "The argument random must be an array of numbers from 0 up to 1."},
      {"assignPools",
       {{"divisionId", "d"}, {"teams", t["teams"]}, {"poolCount", 1e15}},
       "A division cannot have more pools than teams."},
      {"assignPools",
       {{"divisionId", "d"}, {"teams", {{{"id", "x"}}}}, {"poolCount", 1}},
       "Tournament data has an invalid team."},
      {"buildRoundRobin",
       {{"teamIds", {"a", "b"}}, {"roundCount", 0}},
       "Pool-play rounds must be at least 1."},
      {"generatePools",
       {{"tournament", t}, {"divisionIds", Json::array()}},
       "Add teams before generating pools."},
      {"generatePools",
       {{"tournament", Json::object()}, {"divisionIds", {"d"}}},
       "Tournament data has an invalid tournament."},
      {"generatePoolMatches",
       {{"tournament", withDivisionE(t)},
        {"divisionIds", {"d", "e"}},
        {"allDivisions", true},
        {"rebuild", false}},
       "Generate pools for all divisions first."},
      {"generateSchedule",
       {{"tournament", t}, {"divisionIds", {"d"}}, {"allDivisions", true}},
       "The argument plan is missing."},
      {"renameTeam",
       {{"tournament", t}, {"teamId", "d-t1"}, {"name", " "}},
       "A team needs a name."},
      {"moveTeamToPool",
       {{"tournament", t}, {"teamId", "d-t1"}, {"poolId", "nowhere"}},
       "Teams can only move within their division."},
      {"moveTeamToDivision",
       {{"tournament", t}, {"teamId", "d-t1"}, {"divisionId", "e"}, {"clear", "yes"}},
       "The argument clear must be true or false."},
  };
  for (const auto& c : cases) {
    const Json answer = call(c.op, c.args);
    EXPECT_EQ(answer["ok"], false) << c.op << " " << c.args.dump();
    EXPECT_EQ(answer["error"], c.error) << c.op;
  }

  // A schedule that cannot be placed is an answer, not a failure: the
  // matches built on the way come back for the desk to keep.
  // One pool of five plays two matches a round on a single court.
  const Json unbuilt = toJson(
      generatePools(tournamentOf({{"d", "Mixed 3.5", 5, 1, 3}}, 1), {"d"}, fixtures::keepOrder())
          .tournament);
  // Pools exist but no matches do, so generateSchedule builds the matches on the way before
  // placement fails.
  const Json answer = call(
      "generateSchedule",
      {{"tournament", unbuilt}, {"divisionIds", {"d"}}, {"allDivisions", false}, {"plan", plan}});
  ASSERT_EQ(answer["ok"], true);
  // Two matches a round over three rounds gives six built matches, returned apart from any
  // tournament.
  EXPECT_EQ(answer["value"]["built"]["matches"].size(), 2u * 3u);
  EXPECT_FALSE(answer["value"].contains("tournament"));
  EXPECT_EQ(answer["value"]["error"],
            "Pool A requires 2 simultaneous courts in round 1, but this tournament has only 1 "
            "courts.");
}

}  // namespace
}  // namespace courtlark
