// The door's operations for results, standings, playoff brackets and the
// plans. Records travel in their stored JSON form.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "engine/baselines.hpp"
#include "engine/bracket.hpp"
#include "engine/plans.hpp"
#include "engine/playoff_results.hpp"
#include "engine/pool_results.hpp"
#include "engine/seeding.hpp"
#include "engine/standings.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;

Tournament tournamentArgument(const Json& args) {
  return tournamentFromJson(arg::any(args, "tournament"));
}

std::vector<PoolStandings> standingsArgument(const Json& args) {
  return standingsFromJson(arg::array(args, "standings"));
}

void registerResultOperations(Registry& r) {
  r.add("scoreEntryError",
        [](const Json& a) { return Json(scoreEntryError(arg::text(a, "a"), arg::text(a, "b"))); });
  r.add("recordPoolResult", [](const Json& a) {
    return toJson(recordPoolResult(tournamentArgument(a), arg::text(a, "matchId"),
                                   arg::integer(a, "scoreA"), arg::integer(a, "scoreB"),
                                   arg::randomSource(a)));
  });
  r.add("computeStandings", [](const Json& a) {
    const StandingsResult result = computeStandings(
        poolsFromJson(arg::array(a, "pools")), membershipsFromJson(arg::array(a, "memberships")),
        teamsFromJson(arg::array(a, "teams")), matchesFromJson(arg::array(a, "matches")),
        drawsFromJson(arg::object(a, "draws")), arg::randomSource(a));
    Json out = Json::object();
    out["standings"] = toJson(result.standings);
    out["draws"] = toJson(result.draws);
    return out;
  });
  r.add("refreshStandings", [](const Json& a) {
    const StandingsRefresh refresh = refreshStandings(
        tournamentArgument(a), arg::optionalText(a, "divisionId"), arg::randomSource(a));
    Json out = Json::object();
    out["standings"] = toJson(refresh.standings);
    out["tournament"] = toJson(refresh.tournament);
    out["changed"] = refresh.changed;
    return out;
  });
}

void registerSeedingOperations(Registry& r) {
  r.add("compareOverall", [](const Json& a) {
    return Json(compareOverall(standingsRowFromJson(arg::object(a, "a")),
                               standingsRowFromJson(arg::object(a, "b"))));
  });
  r.add("seedCrossPool", [](const Json& a) {
    return toJson(seedCrossPool(standingsArgument(a), arg::integer(a, "count")));
  });
  r.add("seedOverall", [](const Json& a) {
    return toJson(seedOverall(standingsArgument(a), arg::integer(a, "count")));
  });
}

void registerBracketOperations(Registry& r) {
  r.add("bracketSize", [](const Json& a) { return Json(bracketSize(arg::integer(a, "count"))); });
  r.add("roundName", [](const Json& a) {
    return Json(roundName(arg::integer(a, "round"), arg::integer(a, "roundCount")));
  });
  r.add("buildBracket", [](const Json& a) {
    return toJsonArray(
        buildBracket(divisionFromJson(arg::object(a, "division")), standingsArgument(a)));
  });
  r.add("advanceByes", [](const Json& a) {
    return toJsonArray(advanceByes(playoffMatchesFromJson(arg::array(a, "playoffMatches"))));
  });
  r.add("recordPlayoffResult", [](const Json& a) {
    return toJsonArray(recordPlayoffResult(playoffMatchesFromJson(arg::array(a, "playoffMatches")),
                                           arg::text(a, "matchId"), arg::integer(a, "scoreA"),
                                           arg::integer(a, "scoreB")));
  });
  r.add("rebuildUntouchedBracket", [](const Json& a) {
    return toJson(rebuildUntouchedBracket(tournamentArgument(a), arg::text(a, "divisionId"),
                                          matchesFromJson(arg::array(a, "matches")),
                                          arg::randomSource(a)));
  });
  r.add("createBracket", [](const Json& a) {
    const BracketCreation creation =
        createBracket(tournamentArgument(a), arg::optionalText(a, "divisionId").value_or(""),
                      arg::randomSource(a));
    Json out = Json::object();
    out["tournament"] = toJson(creation.tournament);
    if (creation.standingsTournament) {
      out["standingsTournament"] = toJson(*creation.standingsTournament);
    }
    return out;
  });
}

void registerPlanOperations(Registry& r) {
  r.add("planPools", [](const Json& a) {
    return toJson(planPools(tournamentArgument(a), arg::texts(a, "divisionIds")));
  });
  r.add("planSchedule", [](const Json& a) { return toJson(planSchedule(tournamentArgument(a))); });
  r.add("planPlayoffs", [](const Json& a) { return toJson(planPlayoffs(tournamentArgument(a))); });
  r.add("completePlayoffBaselines", [](const Json& a) {
    const BaselineCompletion completion = completePlayoffBaselines(tournamentArgument(a));
    Json out = Json::object();
    out["tournament"] = toJson(completion.tournament);
    out["added"] = completion.added;
    return out;
  });
}

}  // namespace

void registerResultsPlayoffOperations(Registry& r) {
  registerResultOperations(r);
  registerSeedingOperations(r);
  registerBracketOperations(r);
  registerPlanOperations(r);
}

}  // namespace courtlark
