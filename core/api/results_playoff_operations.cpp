// The door's operations for results, standings, playoff brackets and the
// plans. Records travel in their stored JSON form.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "api/view_json.hpp"
#include "engine/baselines.hpp"
#include "engine/bracket.hpp"
#include "engine/plans.hpp"
#include "engine/playoff_results.hpp"
#include "engine/pool_results.hpp"
#include "engine/results_view.hpp"
#include "engine/score_entry.hpp"
#include "engine/seeding.hpp"
#include "engine/standings.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;

// Reads the `standings` array argument into pool standings; seedCrossPool, seedOverall and
// buildBracket all use it.
std::vector<PoolStandings> standingsArgument(const Json& args) {
  return standingsFromJson(arg::array(args, "standings"));
}

// Score entry and standings operations. Operations added with add get all arguments as parsed
// Json; those added with addOnTournament receive the tournament already read from the `tournament`
// member.
void registerResultOperations(Registry& r) {
  // Wraps scoreEntryError's result for the two typed texts `a` and `b` in a Json value; no
  // tournament is read.
  r.add("scoreEntryError",
        [](const Json& a) { return Json(scoreEntryError(arg::text(a, "a"), arg::text(a, "b"))); });
  r.addOnTournament("recordPoolResult", [](const Tournament& t, const Json& a) {
    return valueText(recordPoolResult(t, arg::text(a, "matchId"), arg::integer(a, "scoreA"),
                                      arg::integer(a, "scoreB"), arg::randomSource(a)));
  });
  // Either the two scores as numbers, or the two texts of a results card
  // (`a`, `b`) as typed: then the answer also carries the card's `message`,
  // and the tournament, standings and plans come back only when the typed
  // pair changed the tournament, so a keystroke that saves nothing sends
  // nothing large back; with them come the match's `card` as the results
  // view now shows it, the one card a saved score changes there, and the
  // new tournament's `workflow` status, which the desk would ask for next.
  r.addOnTournament("enterPoolScore", [](const Tournament& t, const Json& a) {
    const std::string matchId = arg::text(a, "matchId");
    // The typed path is taken when either text is present, even if `scoreA` and `scoreB` are also
    // given. The numeric path reads both integers through arg::integer.
    const bool typed = a.contains("a") || a.contains("b");
    std::optional<PoolScoreEntry> entry;
    std::string message;
    if (typed) {
      TypedPoolScore typedScore =
          typePoolScore(t, matchId, arg::text(a, "a"), arg::text(a, "b"), arg::randomSource(a));
      message = std::move(typedScore.message);
      entry = std::move(typedScore.entry);
    } else {
      entry = enterPoolScore(t, matchId, arg::integer(a, "scoreA"), arg::integer(a, "scoreB"),
                             arg::randomSource(a));
    }
    ObjectText out;
    // An empty message is left out, so the answer has `message` only when the typed pair produced
    // one.
    if (!message.empty()) out.add("message", valueText(Json(message)));
    const bool changed = entry && entry->changed;
    // No entry, or a typed pair that changed nothing, ends the answer here as {message?,
    // changed:false}. A numeric entry that changed nothing still falls through and sends the full
    // tournament, standings and plans with changed:false.
    if (!entry || (typed && !changed)) return out.add("changed", valueText(Json(false))).done();
    // The three plans travel together under `plans` as {pools, schedule, playoffs}.
    const Json plans = {{"pools", toJson(entry->pools)},
                        {"schedule", toJson(entry->schedule)},
                        {"playoffs", toJson(entry->playoffs)}};
    out.add("tournament", valueText(entry->tournament))
        .add("changed", valueText(Json(changed)))
        .add("standings", valueText(toJson(entry->standings)))
        .add("plans", valueText(plans));
    if (typed) {
      // The card is left out when resultCard finds none for the match in the new tournament.
      if (const auto card = resultCard(entry->tournament, matchId)) {
        out.add("card", valueText(resultCardJson(*card)));
      }
      out.add("workflow", valueText(workflowStatusJson(entry->tournament)));
    }
    return out.done();
  });
  // Works on loose record arrays rather than on a tournament. `draws` goes in as an object, and
  // the answer carries result.draws beside the standings.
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
  // `divisionId` is optional and is passed through as an optional. The answer is {standings,
  // tournament, changed}.
  r.addOnTournament("refreshStandings", [](const Tournament& t, const Json& a) {
    const StandingsRefresh refresh =
        refreshStandings(t, arg::optionalText(a, "divisionId"), arg::randomSource(a));
    return ObjectText()
        .add("standings", valueText(toJson(refresh.standings)))
        .add("tournament", valueText(refresh.tournament))
        .add("changed", valueText(Json(refresh.changed)))
        .done();
  });
}

void registerSeedingOperations(Registry& r) {
  // Answers compareOverall's result for the two rows `a` and `b`, each read with
  // standingsRowFromJson.
  r.add("compareOverall", [](const Json& a) {
    return Json(compareOverall(standingsRowFromJson(arg::object(a, "a")),
                               standingsRowFromJson(arg::object(a, "b"))));
  });
  // Both seeding operations take `standings` and a `count` and answer the seed list as Json.
  r.add("seedCrossPool", [](const Json& a) {
    return toJson(seedCrossPool(standingsArgument(a), arg::integer(a, "count")));
  });
  r.add("seedOverall", [](const Json& a) {
    return toJson(seedOverall(standingsArgument(a), arg::integer(a, "count")));
  });
}

// The first five operations work on loose records (a division, standings or playoff matches) and
// answer Json. rebuildUntouchedBracket and createBracket work on the tournament.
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
  // Answers, as a Json array, what recordPlayoffResult returns for the given list and the score of
  // `matchId`.
  r.add("recordPlayoffResult", [](const Json& a) {
    return toJsonArray(recordPlayoffResult(playoffMatchesFromJson(arg::array(a, "playoffMatches")),
                                           arg::text(a, "matchId"), arg::integer(a, "scoreA"),
                                           arg::integer(a, "scoreB")));
  });
  r.addOnTournament("rebuildUntouchedBracket", [](const Tournament& t, const Json& a) {
    // The `matches` list arrives as its own argument, separate from the tournament's matches.
    return valueText(rebuildUntouchedBracket(t, arg::text(a, "divisionId"),
                                             matchesFromJson(arg::array(a, "matches")),
                                             arg::randomSource(a)));
  });
  r.addOnTournament("createBracket", [](const Tournament& t, const Json& a) {
    const BracketCreation creation =
        createBracket(t, arg::optionalText(a, "divisionId").value_or(""), arg::randomSource(a));
    ObjectText out;
    out.add("tournament", valueText(creation.tournament));
    // `standingsTournament` is added only when the creation carries one; otherwise the answer
    // holds just `tournament`.
    if (creation.standingsTournament) {
      out.add("standingsTournament", valueText(*creation.standingsTournament));
    }
    return out.done();
  });
}

void registerPlanOperations(Registry& r) {
  // Plan operations on the tournament; only planPools reads another argument, `divisionIds`.
  r.addOnTournament("planPools", [](const Tournament& t, const Json& a) {
    return valueText(toJson(planPools(t, arg::texts(a, "divisionIds"))));
  });
  r.addOnTournament("planSchedule",
                    [](const Tournament& t, const Json&) { return valueText(toJson(planSchedule(t))); });
  r.addOnTournament("planPlayoffs",
                    [](const Tournament& t, const Json&) { return valueText(toJson(planPlayoffs(t))); });
  // Answers the completed tournament and the `added` value from completePlayoffBaselines.
  r.addOnTournament("completePlayoffBaselines", [](const Tournament& t, const Json&) {
    const BaselineCompletion completion = completePlayoffBaselines(t);
    return ObjectText()
        .add("tournament", valueText(completion.tournament))
        .add("added", valueText(Json(completion.added)))
        .done();
  });
}

}  // namespace

// Registers the four groups in this order: results, seeding, brackets, plans.
void registerResultsPlayoffOperations(Registry& r) {
  registerResultOperations(r);
  registerSeedingOperations(r);
  registerBracketOperations(r);
  registerPlanOperations(r);
}

}  // namespace courtlark
