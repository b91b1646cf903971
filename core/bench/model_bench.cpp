// Reading and writing the stored payload of a large tournament.
#include <benchmark/benchmark.h>

#include "model/export_document.hpp"
#include "model/record_json.hpp"
#include "testing/sample_tournaments.hpp"

namespace {

// A fixed export time, so every serialization in the loop writes the same stamp.
constexpr int64_t kExportedAt = 1741176000000;  // 2025-03-05T12:00:00.000Z

// 1,000 teams: 40 divisions of 25.
void BM_ParseAndSerializeCompact1000Teams(benchmark::State& state) {
  // The tournament is built and first serialized once, outside the timed loop. The loop times
  // parsing the payload and writing it back.
  const courtlark::Json tournament =
      courtlark::toJson(courtlark::testing::registeredTournament(40, 25));
  const std::string payload = courtlark::serializeExportCompact(tournament, kExportedAt);
  for (auto _ : state) {
    const courtlark::Json read = courtlark::parseTournamentExport(payload);
    benchmark::DoNotOptimize(courtlark::serializeExportCompact(read, kExportedAt));
  }
  // payloadBytes reports the size of the compact payload that each iteration reads.
  state.counters["payloadBytes"] = static_cast<double>(payload.size());
}
BENCHMARK(BM_ParseAndSerializeCompact1000Teams)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main() for the benchmark run.
BENCHMARK_MAIN();
