// Objects with many members, as a crafted backup or share request holds
// them: doubling the members should at most double the reading time. Each
// reader is run at 10k, 20k, 40k and 80k members.
#include <benchmark/benchmark.h>

#include <string>

#include "api/registry.hpp"
#include "common/json.hpp"
#include "model/export_document.hpp"
#include "model/record_json.hpp"
#include "testing/sample_tournaments.hpp"

namespace {

using courtlark::Json;

constexpr int64_t kExportedAt = 1741176000000;  // 2025-03-05T12:00:00.000Z

// 10k, 20k, 40k and 80k members.
void memberCounts(benchmark::internal::Benchmark* b) {
  for (int members = 10000; members <= 80000; members *= 2) b->Arg(members);
  b->Unit(benchmark::kMillisecond);
}

// {"member-0":0,"member-1":1,…}
std::string wideObjectText(int members) {
  std::string text = "{";
  for (int i = 0; i < members; ++i) {
    if (i > 0) text += ',';
    text += "\"member-" + std::to_string(i) + "\":" + std::to_string(i);
  }
  return text + "}";
}

// A small registered tournament whose standings draws hold `draws` keys.
std::string backupWithDraws(int draws) {
  Json tournament = courtlark::toJson(courtlark::testing::registeredTournament(2, 4));
  std::string drawsText = wideObjectText(draws);
  tournament["standingsDraws"] = *courtlark::parseJsonText(drawsText);
  return courtlark::serializeExportCompact(tournament, kExportedAt);
}

void BM_ReadWideObject(benchmark::State& state) {
  const std::string text = wideObjectText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(courtlark::parseJsonText(text));
}
BENCHMARK(BM_ReadWideObject)->Apply(memberCounts);

void BM_ReadWideObjectGenerally(benchmark::State& state) {
  const std::string text = wideObjectText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(courtlark::parseJsonTextGenerally(text));
}
BENCHMARK(BM_ReadWideObjectGenerally)->Apply(memberCounts);

void BM_ParseExportWithManyDraws(benchmark::State& state) {
  const std::string backup = backupWithDraws(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(courtlark::parseTournamentExport(backup));
}
BENCHMARK(BM_ParseExportWithManyDraws)->Apply(memberCounts);

// The same backup read through the door, as the page opens a file: the
// arguments read, the backup read, the answer written.
void BM_DoorParseExportWithManyDraws(benchmark::State& state) {
  const std::string backup = backupWithDraws(static_cast<int>(state.range(0)));
  const std::string args = courtlark::dumpCompact(Json{{"text", backup}});
  for (auto _ : state) {
    benchmark::DoNotOptimize(courtlark::coreRegistry().invoke("parseTournamentExport", args));
  }
}
BENCHMARK(BM_DoorParseExportWithManyDraws)->Apply(memberCounts);

}  // namespace
