// The door's operations for pools, round robins, the schedule and the
// roster changes. Records travel in their stored JSON form.
#include <climits>

#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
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
  const int64_t value = arg::integer(args, name);
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

Tournament tournamentArgument(const Json& args) {
  return tournamentFromJson(arg::any(args, "tournament"));
}

Json toJson(const RoundRobinRound& round) {
  Json pairings = Json::array();
  for (const auto& pairing : round.pairings) {
    pairings.push_back({{"teamAId", pairing.teamAId}, {"teamBId", pairing.teamBId}});
  }
  Json out = {{"roundNumber", round.roundNumber}, {"pairings", std::move(pairings)}};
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

template <typename Value>
Json listJson(const std::vector<Value>& values) {
  Json out = Json::array();
  for (const auto& value : values) out.push_back(toJson(value));
  return out;
}

void registerPoolOperations(Registry& r) {
  r.add("poolName", [](const Json& a) { return Json(poolName(arg::integer(a, "index"))); });
  r.add("shuffle", [](const Json& a) {
    const Json& items = arg::array(a, "items");
    return Json(shuffle(std::vector<Json>(items.begin(), items.end()), arg::randomSource(a)));
  });
  r.add("assignPools", [](const Json& a) {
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
  r.add("generatePools", [](const Json& a) {
    const GeneratedPools generated =
        generatePools(tournamentArgument(a), arg::texts(a, "divisionIds"), arg::randomSource(a));
    return Json{{"tournament", toJson(generated.tournament)},
                {"generatedCount", generated.generatedCount}};
  });
  r.add("generatePoolMatches", [](const Json& a) {
    return toJson(generatePoolMatches(tournamentArgument(a), arg::texts(a, "divisionIds"),
                                      arg::boolean(a, "allDivisions"), arg::boolean(a, "rebuild"),
                                      arg::randomSource(a)));
  });
}

void registerScheduleOperations(Registry& r) {
  r.add("checkCourtCapacity",
        [](const Json& a) { return listJson(checkCourtCapacity(tournamentArgument(a))); });
  r.add("buildSchedule", [](const Json& a) {
    const BuiltSchedule schedule = buildSchedule(tournamentArgument(a));
    return Json{{"matches", toJsonArray(schedule.matches)}, {"errors", listJson(schedule.errors)}};
  });
  r.add("generateSchedule", [](const Json& a) {
    const Json& plan = arg::object(a, "plan");
    const ScheduleGeneration outcome = generateSchedule(
        tournamentArgument(a), arg::texts(a, "divisionIds"), arg::boolean(a, "allDivisions"),
        arg::boolean(plan, "rebuildPoolMatches"), arg::randomSource(a));
    Json out = Json::object();
    if (outcome.built) out["built"] = toJson(*outcome.built);
    if (outcome.tournament) out["tournament"] = toJson(*outcome.tournament);
    if (outcome.error) out["error"] = *outcome.error;
    return out;
  });
}

void registerRosterOperations(Registry& r) {
  r.add("addDivision", [](const Json& a) {
    const AddedDivision added =
        addDivision(tournamentArgument(a), arg::text(a, "name"), arg::todayOr(a, "today"));
    return Json{{"tournament", toJson(added.tournament)}, {"divisionId", added.divisionId}};
  });
  r.add("renameDivision", [](const Json& a) {
    return toJson(
        renameDivision(tournamentArgument(a), arg::text(a, "divisionId"), arg::text(a, "name")));
  });
  r.add("deleteDivision", [](const Json& a) {
    return toJson(deleteDivision(tournamentArgument(a), arg::text(a, "divisionId")));
  });
  r.add("updateDivisionSetting", [](const Json& a) {
    return toJson(updateDivisionSetting(tournamentArgument(a), arg::text(a, "divisionId"),
                                        arg::text(a, "member"), arg::any(a, "value")));
  });
  r.add("addTeam", [](const Json& a) {
    const AddedTeam added =
        addTeam(tournamentArgument(a), arg::text(a, "divisionId"), arg::text(a, "name"));
    return Json{{"tournament", toJson(added.tournament)}, {"teamId", added.teamId}};
  });
  r.add("renameTeam", [](const Json& a) {
    return toJson(renameTeam(tournamentArgument(a), arg::text(a, "teamId"), arg::text(a, "name")));
  });
  r.add("removeTeam", [](const Json& a) {
    return toJson(removeTeam(tournamentArgument(a), arg::text(a, "teamId")));
  });
  r.add("moveTeamToDivision", [](const Json& a) {
    return toJson(moveTeamToDivision(tournamentArgument(a), arg::text(a, "teamId"),
                                     arg::text(a, "divisionId"), arg::boolean(a, "clear")));
  });
  r.add("moveTeamToPool", [](const Json& a) {
    return toJson(
        moveTeamToPool(tournamentArgument(a), arg::text(a, "teamId"), arg::text(a, "poolId")));
  });
}

}  // namespace

void registerPoolScheduleOperations(Registry& r) {
  registerPoolOperations(r);
  registerScheduleOperations(r);
  registerRosterOperations(r);
}

}  // namespace courtlark
