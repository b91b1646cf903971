// The door's operations for pools, round robins, the schedule and the
// roster changes. Records travel in their stored JSON form.
#include <climits>

#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "engine/pool_matches.hpp"
#include "engine/pools.hpp"
#include "engine/roster.hpp"
#include "engine/round_robin.hpp"
#include "engine/schedule.hpp"
#include "engine/schedule_generation.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;

// A count argument held inside the range of the records' counts; a value
// past it fails the same way as the largest count would.
int count(const Json& args, const char* name) {
  // The value is clamped before the narrowing cast. Without the clamp, 4294967298 would narrow to
  // 2 and pass as a small valid count; with it, the value becomes INT_MAX (2147483647).
  const int64_t value = arg::integer(args, name);
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

Json toJson(const RoundRobinRound& round) {
  Json pairings = Json::array();
  for (const auto& pairing : round.pairings) {
    pairings.push_back({{"teamAId", pairing.teamAId}, {"teamBId", pairing.teamBId}});
  }
  Json out = {{"roundNumber", round.roundNumber}, {"pairings", std::move(pairings)}};
  // byeTeamId is written only for a round that has one.
  if (round.byeTeamId) out["byeTeamId"] = *round.byeTeamId;
  return out;
}

Json toJson(const ScheduleError& error) {
  return {{"divisionId", error.divisionId},
          {"divisionName", error.divisionName},
          {"poolId", error.poolId},
          {"poolName", error.poolName},
          {"message", error.message}};
}

// Each Value needs a toJson overload from this file; it is used for round robin rounds and
// schedule errors.
template <typename Value>
Json listJson(const std::vector<Value>& values) {
  Json out = Json::array();
  for (const auto& value : values) out.push_back(toJson(value));
  return out;
}

void registerPoolOperations(Registry& r) {
  // The index goes to poolName without count's clamping.
  r.add("poolName", [](const Json& a) { return Json(poolName(arg::integer(a, "index"))); });
  r.add("shuffle", [](const Json& a) {
    const Json& items = arg::array(a, "items");
    // The items are copied into a vector so shuffle gets its own list. The answer is that list in
    // its new order, as drawn from the argument's random source.
    return Json(shuffle(std::vector<Json>(items.begin(), items.end()), arg::randomSource(a)));
  });
  r.add("assignPools", [](const Json& a) {
    // Teams are read from their stored JSON, and the pools and memberships go back out as arrays
    // in the same form.
    const PoolAssignment assignment =
        assignPools(arg::text(a, "divisionId"), teamsFromJson(arg::array(a, "teams")),
                    count(a, "poolCount"), arg::randomSource(a));
    return Json{{"pools", toJsonArray(assignment.pools)},
                {"memberships", toJsonArray(assignment.memberships)}};
  });
  r.add("buildRoundRobin", [](const Json& a) {
    return listJson(
        buildRoundRobin(arg::texts(a, "teamIds"), count(a, "roundCount"), arg::randomSource(a)));
  });
  r.addOnTournament("generatePools", [](const Tournament& t, const Json& a) {
    const GeneratedPools generated =
        generatePools(t, arg::texts(a, "divisionIds"), arg::randomSource(a));
    // ObjectText joins value texts that are already written, so the tournament is written once by
    // valueText.
    return ObjectText()
        .add("tournament", valueText(generated.tournament))
        .add("generatedCount", valueText(Json(generated.generatedCount)))
        .done();
  });
  r.addOnTournament("generatePoolMatches", [](const Tournament& t, const Json& a) {
    return valueText(generatePoolMatches(t, arg::texts(a, "divisionIds"),
                                         arg::boolean(a, "allDivisions"),
                                         arg::boolean(a, "rebuild"), arg::randomSource(a)));
  });
}

void registerScheduleOperations(Registry& r) {
  // Only the tournament is used; the registry reads it from the arguments before this runs.
  r.addOnTournament("checkCourtCapacity", [](const Tournament& t, const Json&) {
    return valueText(listJson(checkCourtCapacity(t)));
  });
  r.addOnTournament("buildSchedule", [](const Tournament& t, const Json&) {
    const BuiltSchedule schedule = buildSchedule(t);
    // Matches and errors are both always present, so a schedule that is only partly built still
    // returns the matches it placed.
    return valueText(
        Json{{"matches", toJsonArray(schedule.matches)}, {"errors", listJson(schedule.errors)}});
  });
  r.addOnTournament("generateSchedule", [](const Tournament& t, const Json& a) {
    // rebuildPoolMatches is read from the nested plan object, not from the top level, so the call
    // needs a plan object.
    const Json& plan = arg::object(a, "plan");
    const ScheduleGeneration outcome = generateSchedule(
        t, arg::texts(a, "divisionIds"), arg::boolean(a, "allDivisions"),
        arg::boolean(plan, "rebuildPoolMatches"), arg::randomSource(a));
    ObjectText out;
    // Each of built, tournament and error is added only when the outcome sets it.
    if (outcome.built) out.add("built", valueText(toJson(*outcome.built)));
    if (outcome.tournament) out.add("tournament", valueText(*outcome.tournament));
    if (outcome.error) out.add("error", valueText(Json(*outcome.error)));
    return out.done();
  });
}

void registerRosterOperations(Registry& r) {
  r.addOnTournament("addDivision", [](const Tournament& t, const Json& a) {
    // The new division's id is returned next to the changed tournament, since the id is made
    // inside addDivision.
    const AddedDivision added = addDivision(t, arg::text(a, "name"), arg::todayOr(a, "today"));
    return ObjectText()
        .add("tournament", valueText(added.tournament))
        .add("divisionId", valueText(Json(added.divisionId)))
        .done();
  });
  r.addOnTournament("renameDivision", [](const Tournament& t, const Json& a) {
    return valueText(renameDivision(t, arg::text(a, "divisionId"), arg::text(a, "name")));
  });
  r.addOnTournament("deleteDivision", [](const Tournament& t, const Json& a) {
    return valueText(deleteDivision(t, arg::text(a, "divisionId")));
  });
  r.addOnTournament("updateDivisionSetting", [](const Tournament& t, const Json& a) {
    return valueText(updateDivisionSetting(t, arg::text(a, "divisionId"),
                                        arg::text(a, "member"), arg::any(a, "value")));
  });
  r.addOnTournament("addTeam", [](const Tournament& t, const Json& a) {
    // As with addDivision, the new team's id comes back beside the tournament.
    const AddedTeam added = addTeam(t, arg::text(a, "divisionId"), arg::text(a, "name"));
    return ObjectText()
        .add("tournament", valueText(added.tournament))
        .add("teamId", valueText(Json(added.teamId)))
        .done();
  });
  r.addOnTournament("renameTeam", [](const Tournament& t, const Json& a) {
    return valueText(renameTeam(t, arg::text(a, "teamId"), arg::text(a, "name")));
  });
  r.addOnTournament("removeTeam", [](const Tournament& t, const Json& a) {
    return valueText(removeTeam(t, arg::text(a, "teamId")));
  });
  r.addOnTournament("moveTeamToDivision", [](const Tournament& t, const Json& a) {
    return valueText(moveTeamToDivision(t, arg::text(a, "teamId"),
                                     arg::text(a, "divisionId"), arg::boolean(a, "clear")));
  });
  r.addOnTournament("moveTeamToPool", [](const Tournament& t, const Json& a) {
    return valueText(moveTeamToPool(t, arg::text(a, "teamId"), arg::text(a, "poolId")));
  });
}

}  // namespace

// All three groups add into the one registry. Registering a name again replaces the earlier
// handler, so names must stay distinct across the groups.
void registerPoolScheduleOperations(Registry& r) {
  registerPoolOperations(r);
  registerScheduleOperations(r);
  registerRosterOperations(r);
}

}  // namespace courtlark
