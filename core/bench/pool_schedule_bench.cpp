// Pool generation and the schedule action on the reference tournament (32
// divisions, 1,024 teams, 4 pools of 8, 7 rounds, 24 courts: 3,584 pool
// matches), natively: the work itself, and the same call through the door
// with the JSON reading and writing it needs.
#include <benchmark/benchmark.h>

#include "api/registry.hpp"
#include "engine/pools.hpp"
#include "engine/schedule.hpp"
#include "engine/schedule_generation.hpp"
#include "model/record_json.hpp"
#include "testing/reference_tournament.hpp"

namespace courtlark {
namespace {

const Tournament& registered() {
  static const Tournament tournament = testing::referenceRegisteredTournament();
  return tournament;
}

const Tournament& unscheduled() {
  static const Tournament tournament = testing::referenceUnscheduledTournament();
  return tournament;
}

void BM_GeneratePoolsOfEveryDivision(benchmark::State& state) {
  const Tournament& t = registered();
  const std::vector<std::string> ids = testing::allDivisionIds(t);
  const RandomSource random = testing::referenceRandomSource();
  for (auto _ : state) benchmark::DoNotOptimize(generatePools(t, ids, random));
}
BENCHMARK(BM_GeneratePoolsOfEveryDivision)->Unit(benchmark::kMillisecond);

// Matches exist, so the action places them and records the baseline.
void BM_GenerateSchedule(benchmark::State& state) {
  const Tournament& t = unscheduled();
  const std::vector<std::string> ids = testing::allDivisionIds(t);
  const RandomSource random = testing::referenceRandomSource();
  for (auto _ : state) {
    const ScheduleGeneration outcome = generateSchedule(t, ids, true, false, random);
    if (!outcome.tournament) state.SkipWithError("the reference tournament was not scheduled");
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["matches"] = static_cast<double>(t.matches.size());
}
BENCHMARK(BM_GenerateSchedule)->Unit(benchmark::kMillisecond);

// The action when the plan asks for the pool matches to be rebuilt first.
void BM_GenerateScheduleRebuildingMatches(benchmark::State& state) {
  const Tournament& t = unscheduled();
  const std::vector<std::string> ids = testing::allDivisionIds(t);
  const RandomSource random = testing::referenceRandomSource();
  for (auto _ : state) benchmark::DoNotOptimize(generateSchedule(t, ids, true, true, random));
}
BENCHMARK(BM_GenerateScheduleRebuildingMatches)->Unit(benchmark::kMillisecond);

void BM_BuildScheduleOnly(benchmark::State& state) {
  const Tournament& t = unscheduled();
  for (auto _ : state) benchmark::DoNotOptimize(buildSchedule(t));
}
BENCHMARK(BM_BuildScheduleOnly)->Unit(benchmark::kMillisecond);

// The same calls through the door: arguments as JSON text in, the answer
// as JSON text out.
std::string doorArguments(const Tournament& t, const Json& extra) {
  Json args = extra;
  args["tournament"] = toJson(t);
  args["divisionIds"] = testing::allDivisionIds(t);
  return args.dump();
}

void BM_DoorGeneratePools(benchmark::State& state) {
  const std::string args = doorArguments(registered(), Json::object());
  for (auto _ : state) benchmark::DoNotOptimize(coreRegistry().invoke("generatePools", args));
}
BENCHMARK(BM_DoorGeneratePools)->Unit(benchmark::kMillisecond);

void BM_DoorGenerateSchedule(benchmark::State& state) {
  const std::string args = doorArguments(
      unscheduled(), {{"allDivisions", true}, {"plan", {{"rebuildPoolMatches", false}}}});
  for (auto _ : state) benchmark::DoNotOptimize(coreRegistry().invoke("generateSchedule", args));
}
BENCHMARK(BM_DoorGenerateSchedule)->Unit(benchmark::kMillisecond);

// JSON alone: reading the tournament argument and writing a tournament back.
void BM_TournamentJsonInAndOut(benchmark::State& state) {
  const std::string text = toJson(unscheduled()).dump();
  for (auto _ : state) {
    const Tournament read = tournamentFromJson(Json::parse(text));
    benchmark::DoNotOptimize(toJson(read).dump());
  }
}
BENCHMARK(BM_TournamentJsonInAndOut)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace courtlark
