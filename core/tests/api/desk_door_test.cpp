/*
 * Calls the desk operations through the registry's text door and checks each value or refusal it
 * answers. A call serialises its arguments, invokes the operation by name and parses the JSON
 * answer, whose ok member separates a value from an error sentence. The shared fixture has one
 * division with pools and matches and one with teams only, so roster operations meet both states.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../engine/pool_schedule_fixtures.hpp"
#include "api/registry.hpp"
#include "model/record_json.hpp"

namespace courtlark {
namespace {

using fixtures::tournamentOf;

Json call(const std::string& op, const Json& args) {
  return Json::parse(coreRegistry().invoke(op, args.dump()));
}

// Division "d" has pools and matches; "e" two teams and nothing generated.
Json deskTournament() {
  // Division e is joined only after pools and matches are built for d, so generation never touches
  // e.
  Tournament t = fixtures::pooledAndMatched(tournamentOf({{"d", "Mixed 3.5", 4, 2, 3}}, 4));
  const Tournament extra = tournamentOf({{"e", "Open", 2, 1, 1}}, 4);
  t.divisions.push_back(extra.divisions[0]);
  t.teams.insert(t.teams.end(), extra.teams.begin(), extra.teams.end());
  return toJson(t);
}

TEST(DeskDoor, AnswersEveryOperation) {
  // The zone is pinned because tournamentFormDefaults turns an instant into a local date. Three in
  // the morning UTC is still the previous evening in New York, so the default date is the day
  // before.
  fixtures::ScopedTimeZone zone("America/New_York");
  const Json t = deskTournament();
  struct Case {
    std::string op;
    Json args;
    std::function<void(const Json& value)> check;
  };
  const std::vector<Case> cases = {
      {"tournamentFormDefaults",
       {{"now", "2025-03-05T03:00:00.000Z"}},
       [](const Json& v) {
         EXPECT_EQ(v, Json::parse(
                          R"({"name":"","date":"2025-03-04","location":"","courts":"4"})"));
       }},
      {"createTournament",
       {{"name", " Spring Open "},
        {"date", "2025-04-12"},
        {"location", ""},
        {"courts", "6"},
        {"now", "2025-03-05T15:30:00.000Z"}},
       [](const Json& v) {
         EXPECT_EQ(v["errors"], Json::array());
         // The name comes back trimmed, and the courts text becomes the number 6.
         EXPECT_EQ(v["tournament"]["name"], "Spring Open");
         EXPECT_EQ(v["tournament"]["courtCount"], 6);
         EXPECT_EQ(v["tournament"]["createdAt"], "2025-03-05T15:30:00.000Z");
         EXPECT_EQ(v["tournament"]["generation"], Json::parse(R"({"pools":{}})"));
       }},
      {"createTournament",
       {{"name", "Open"}, {"date", ""}, {"location", ""}, {"courts", "2.5"}},
       [](const Json& v) {
         // An empty date and a fractional court count each add a sentence. The answer lists both
         // errors and carries no tournament.
         EXPECT_FALSE(v.contains("tournament"));
         EXPECT_EQ(v["errors"], Json::parse(R"(["Tournament export is missing a date.",
                                                 "Tournament export has invalid court count."])"));
       }},
      {"createTournament",
       {{"name", " "}, {"date", "2025-04-12"}, {"location", ""}, {"courts", "4"}},
       [](const Json& v) { EXPECT_EQ(v, Json::parse(R"({"errors":[]})")); }},
      {"formatTournamentDate",
       {{"date", "2025-03-05"}},
       [](const Json& v) { EXPECT_EQ(v, "Mar 5, 2025"); }},
      {"divisionSettingValue",
       {{"member", "poolCount"}, {"text", "0"}},
       [](const Json& v) { EXPECT_EQ(v.dump(), "1"); }},
      {"deskLimits",
       Json::object(),
       [](const Json& v) {
         EXPECT_EQ(v, Json::parse(R"({"importLimits":{"fileBytes":10485760,"sheets":24,
           "rowsPerSheet":5000,"cells":100000},"liveSnapshotSchemaVersion":1})"));
       }},
      {"workflowStatus",
       {{"tournament", t}},
       [](const Json& v) {
         ASSERT_EQ(v["checklist"].size(), 6u);
         // The generation item is done because division d already has pools and matches.
         EXPECT_EQ(v["checklist"][2], Json::parse(R"({"label":"Generate pools & matches",
           "view":"pools","done":true,"mark":"✓"})"));
         EXPECT_EQ(v["checklist"][3]["mark"], "4");
         EXPECT_EQ(v["pendingChanges"], true);
         ASSERT_EQ(v["nextSteps"].size(), 6u);
         EXPECT_EQ(v["nextSteps"]["teams"], Json::parse(R"({"label":"Pools →","target":"pools"})"));
         EXPECT_FALSE(v["nextSteps"].contains("playoffs"));
       }},
      {"divisionWorkView",
       {{"tournament", t}, {"divisionId", "d"}},
       [](const Json& v) { EXPECT_EQ(v, "schedule"); }},
      {"planRosterChange",
       {{"tournament", t}, {"change", "moveTeamToDivision"}, {"teamId", "e-t1"},
        {"divisionId", "d"}},
       [](const Json& v) {
         // Moving e's team into d, which already has generated pools, asks for confirmation and
         // reports that generated work is discarded.
         EXPECT_EQ(v["action"], "confirm");
         EXPECT_EQ(v["discards"], true);
         EXPECT_EQ(v["notice"], "Open team 1 moved to Mixed 3.5.");
         EXPECT_TRUE(v.contains("question"));
       }},
      {"planRosterChange",
       {{"tournament", t}, {"change", "removeTeam"}, {"teamId", "e-t1"}},
       [](const Json& v) { EXPECT_EQ(v, Json::parse(R"({"action":"apply","discards":false})")); }},
      {"changeRoster",
       {{"tournament", t}, {"change", "moveTeamToPool"}, {"teamId", "d-t1"},
        {"poolId", t["poolMemberships"][0]["poolId"]}},
       [&](const Json& v) {
         EXPECT_EQ(v["changed"], false);
         EXPECT_EQ(v["tournament"], t);
       }},
      {"changeRoster",
       {{"tournament", t}, {"change", "moveTeamToDivision"}, {"teamId", "e-t1"},
        {"divisionId", "d"}},
       [](const Json& v) {
         // Applying the same move that the plan only asked about clears the pools, so the returned
         // tournament has none.
         EXPECT_EQ(v["changed"], true);
         EXPECT_TRUE(v["tournament"]["pools"].empty());
       }},
  };
  for (const auto& c : cases) {
    const Json answer = call(c.op, c.args);
    // ASSERT ends the test at the first refused call, so no check ever reads the value of a failed
    // answer.
    ASSERT_EQ(answer["ok"], true) << c.op << ": " << answer.dump();
    // Placed after the assert, the trace labels failures inside the check with the operation and
    // its arguments.
    SCOPED_TRACE(c.op + " " + c.args.dump());
    c.check(answer["value"]);
  }
}

TEST(DeskDoor, RefusalsAreSentences) {
  const Json t = deskTournament();
  // Courts given as a number rather than text is refused. So is a missing argument, a non-numeric
  // setting, a pool move for a team outside the pool's division, and an empty tournament object.
  const std::vector<std::tuple<std::string, Json, std::string>> cases = {
      {"createTournament",
       {{"name", "Open"}, {"date", "2025-04-12"}, {"location", ""}, {"courts", 4}},
       "The argument courts must be a string."},
      {"createTournament", {{"name", "Open"}}, "The argument date is missing."},
      {"formatTournamentDate", Json::object(), "The argument date is missing."},
      {"divisionSettingValue",
       {{"member", "gameMinutes"}, {"text", "soon"}},
       "Game minutes must be a number."},
      {"planRosterChange", {{"tournament", t}}, "The argument change is missing."},
      {"changeRoster",
       {{"tournament", t}, {"change", "moveTeamToPool"}, {"teamId", "e-t1"}, {"poolId", "x"}},
       "Teams can only move within their division."},
      {"workflowStatus", {{"tournament", Json::object()}}, "Tournament data has an invalid tournament."},
  };
  // EXPECT keeps the loop going, so every refusal that differs is reported.
  for (const auto& [op, args, error] : cases) {
    const Json answer = call(op, args);
    EXPECT_EQ(answer["ok"], false) << op << " " << args.dump();
    EXPECT_EQ(answer["error"], error) << op;
  }
}

}  // namespace
}  // namespace courtlark
