// Results, standings, brackets and plans on the reference tournament (32
// divisions, 1,024 teams, 3,584 pool matches, 24 courts), with half of the
// pool matches played and every tie of the standings already drawn, which
// is the state of a tournament in the middle of pool play. Every division
// already has a bracket without playoff scores, so a pool result also
// rebuilds its division's bracket.
#include <benchmark/benchmark.h>

#include "api/registry.hpp"
#include "common/json.hpp"
#include "engine/plans.hpp"
#include "engine/playoff_results.hpp"
#include "engine/pool_results.hpp"
#include "engine/score_entry.hpp"
#include "engine/standings.hpp"
#include "model/record_json.hpp"
#include "model/tournament_text.hpp"
#include "testing/reference_tournament.hpp"

namespace courtlark {
namespace {

// Every second pool match completed with a score that depends on the match's
// position, the draws of those standings stored, and an eight-team bracket
// created in every division.
const Tournament& midPoolPlay() {
  static const Tournament tournament = [] {
    Tournament t = testing::referenceScheduledTournament();
    for (size_t i = 0; i < t.matches.size(); i += 2) {
      t.matches[i].status = "completed";
      t.matches[i].scoreA = 11;
      t.matches[i].scoreB = static_cast<int>(i % 10);
    }
    const RandomSource random = testing::referenceRandomSource();
    t = refreshStandings(t, std::nullopt, random).tournament;
    for (auto& division : t.divisions) division.playoffTeamCount = 8;
    for (const auto& id : testing::allDivisionIds(t)) t = createBracket(t, id, random).tournament;
    return t;
  }();
  return tournament;
}

const std::string& firstDivision() { return midPoolPlay().divisions.front().id; }

void BM_ComputeStandingsOfEverything(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  const RandomSource random = testing::referenceRandomSource();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        computeStandings(t.pools, t.poolMemberships, t.teams, t.matches, t.standingsDraws, random));
  }
}
BENCHMARK(BM_ComputeStandingsOfEverything)->Unit(benchmark::kMillisecond);

void BM_CreateBracketOfOneDivision(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  const RandomSource random = testing::referenceRandomSource();
  for (auto _ : state) benchmark::DoNotOptimize(createBracket(t, firstDivision(), random));
}
BENCHMARK(BM_CreateBracketOfOneDivision)->Unit(benchmark::kMillisecond);

void BM_PlanPoolsOfEveryDivision(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  const std::vector<std::string> ids = testing::allDivisionIds(t);
  for (auto _ : state) benchmark::DoNotOptimize(planPools(t, ids));
}
BENCHMARK(BM_PlanPoolsOfEveryDivision)->Unit(benchmark::kMillisecond);

void BM_PlanSchedule(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  for (auto _ : state) benchmark::DoNotOptimize(planSchedule(t));
}
BENCHMARK(BM_PlanSchedule)->Unit(benchmark::kMillisecond);

void BM_PlanPlayoffs(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  for (auto _ : state) benchmark::DoNotOptimize(planPlayoffs(t));
}
BENCHMARK(BM_PlanPlayoffs)->Unit(benchmark::kMillisecond);

// What follows one typed score in the results view: the result recorded,
// the division's standings refreshed, and the three plans recomputed.
void BM_ScoreChain(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  const RandomSource random = testing::referenceRandomSource();
  const std::vector<std::string> ids = testing::allDivisionIds(t);
  const Match& match = t.matches[1];  // not yet played
  int losingScore = 0;
  for (auto _ : state) {
    losingScore = (losingScore + 1) % 10;  // a new result on every run
    const Tournament recorded = recordPoolResult(t, match.id, 11, losingScore, random);
    const StandingsRefresh refresh =
        refreshStandings(recorded, std::optional<std::string>(match.divisionId), random);
    benchmark::DoNotOptimize(planPools(refresh.tournament, ids));
    benchmark::DoNotOptimize(planSchedule(refresh.tournament));
    benchmark::DoNotOptimize(planPlayoffs(refresh.tournament));
  }
}
BENCHMARK(BM_ScoreChain)->Unit(benchmark::kMillisecond);

// The same chain as the one operation the desk calls.
void BM_EnterPoolScore(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  const RandomSource random = testing::referenceRandomSource();
  const Match& match = t.matches[1];
  int losingScore = 0;
  for (auto _ : state) {
    losingScore = (losingScore + 1) % 10;
    benchmark::DoNotOptimize(enterPoolScore(t, match.id, 11, losingScore, random));
  }
}
BENCHMARK(BM_EnterPoolScore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace courtlark

namespace courtlark {
namespace {

// Where the door's time goes for the same tournament: its JSON text read
// into records and written back, and the score chain called through the
// registry the way the page calls it (text in, text out).
const std::string& midPoolPlayText() {
  static const std::string text = dumpCompact(toJson(midPoolPlay()));
  return text;
}

// The door's own reading and writing of a tournament.
void BM_DoorReadTournamentText(benchmark::State& state) {
  for (auto _ : state) {
    JsonScanner scanner(midPoolPlayText());
    benchmark::DoNotOptimize(readTournamentText(scanner));
  }
}
BENCHMARK(BM_DoorReadTournamentText)->Unit(benchmark::kMillisecond);

void BM_DoorWriteTournamentText(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  for (auto _ : state) benchmark::DoNotOptimize(tournamentJsonText(t));
}
BENCHMARK(BM_DoorWriteTournamentText)->Unit(benchmark::kMillisecond);

// The general way, for members this build does not know: text to Json, Json
// to records, and back.
void BM_DoorParseTournamentText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(parseJsonText(midPoolPlayText()));
  state.counters["bytes"] = static_cast<double>(midPoolPlayText().size());
}
BENCHMARK(BM_DoorParseTournamentText)->Unit(benchmark::kMillisecond);

void BM_DoorJsonToRecords(benchmark::State& state) {
  const Json json = *parseJsonText(midPoolPlayText());
  for (auto _ : state) benchmark::DoNotOptimize(tournamentFromJson(json));
}
BENCHMARK(BM_DoorJsonToRecords)->Unit(benchmark::kMillisecond);

void BM_DoorRecordsToText(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  for (auto _ : state) benchmark::DoNotOptimize(dumpCompact(toJson(t)));
}
BENCHMARK(BM_DoorRecordsToText)->Unit(benchmark::kMillisecond);

// Only the door's calls are timed; making their arguments from the answers
// before (the page's JSON.parse and JSON.stringify) is not.
void BM_DoorScoreChain(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  const Registry& door = coreRegistry();
  const Match& match = t.matches[1];
  const Json ids = testing::allDivisionIds(t);
  int losingScore = 0;
  for (auto _ : state) {
    state.PauseTiming();
    losingScore = (losingScore + 1) % 10;
    const std::string recordArgs = "{\"tournament\":" + midPoolPlayText() + ",\"matchId\":\"" +
                                   match.id + "\",\"scoreA\":11,\"scoreB\":" +
                                   std::to_string(losingScore) + ",\"random\":[0.5]}";
    state.ResumeTiming();
    const std::string recorded = door.invoke("recordPoolResult", recordArgs);
    state.PauseTiming();
    const Json refreshArgs = {{"tournament", (*parseJsonText(recorded))["value"]},
                              {"divisionId", match.divisionId},
                              {"random", {0.5}}};
    const std::string refreshText = dumpCompact(refreshArgs);
    state.ResumeTiming();
    const std::string refreshed = door.invoke("refreshStandings", refreshText);
    state.PauseTiming();
    const Json current = (*parseJsonText(refreshed))["value"]["tournament"];
    const std::string planText = dumpCompact(Json{{"tournament", current}});
    const std::string poolPlanText = dumpCompact(Json{{"tournament", current}, {"divisionIds", ids}});
    state.ResumeTiming();
    benchmark::DoNotOptimize(door.invoke("planSchedule", planText));
    benchmark::DoNotOptimize(door.invoke("planPlayoffs", planText));
    benchmark::DoNotOptimize(door.invoke("planPools", poolPlanText));
  }
}
BENCHMARK(BM_DoorScoreChain)->Unit(benchmark::kMillisecond);

void BM_DoorEnterPoolScore(benchmark::State& state) {
  const Tournament& t = midPoolPlay();
  const Registry& door = coreRegistry();
  const Match& match = t.matches[1];
  const std::string head = "{\"tournament\":" + midPoolPlayText() + ",\"matchId\":\"" + match.id +
                           "\",\"scoreA\":11,\"random\":[0.5],\"scoreB\":";
  int losingScore = 0;
  for (auto _ : state) {
    losingScore = (losingScore + 1) % 10;
    benchmark::DoNotOptimize(door.invoke("enterPoolScore", head + std::to_string(losingScore) + "}"));
  }
}
BENCHMARK(BM_DoorEnterPoolScore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace courtlark
