// The printed documents of the reference tournament (1,024 teams, 3,584
// scheduled pool matches): the schedule of all 32 divisions and the score
// sheets of every match (1,792 pages), as functions and through the door.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>

#include "api/registry.hpp"
#include "model/record_json.hpp"
#include "print/font_set.hpp"
#include "print/print_documents.hpp"
#include "testing/reference_tournament.hpp"

namespace {

using courtlark::Json;
using courtlark::Match;
using courtlark::Tournament;

// Built once, on the first call, and shared by every benchmark in this file.
const Tournament& reference() {
  static const Tournament tournament = courtlark::testing::referenceScheduledTournament();
  return tournament;
}

// The score sheets view's printable list: scheduled matches by start time,
// then court.
std::vector<Match> printableMatches(const Tournament& t) {
  std::vector<Match> matches;
  // Matches without a start time are left out.
  for (const auto& m : t.matches) {
    if (m.scheduledStartTime) matches.push_back(m);
  }
  // stable_sort keeps the tournament's order for matches with equal time and court. A missing
  // court sorts as 0.
  std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    if (*a.scheduledStartTime != *b.scheduledStartTime) {
      return *a.scheduledStartTime < *b.scheduledStartTime;
    }
    return a.courtNumber.value_or(0) < b.courtNumber.value_or(0);
  });
  return matches;
}

// ru_maxrss is the process's peak so far, in kilobytes on Linux. The counter therefore also covers
// everything that ran before, not just this benchmark.
void reportMemory(benchmark::State& state, size_t bytes) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["pdfBytes"] = static_cast<double>(bytes);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_SchedulePdfReference(benchmark::State& state) {
  // The fonts and the division ids are prepared before the timed loop.
  const auto fonts = courtlark::print::runFontSet();
  const auto ids = courtlark::testing::allDivisionIds(reference());
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string pdf = courtlark::print::createSchedulePdf(reference(), ids, *fonts);
    // The size reported is the one from the last iteration.
    bytes = pdf.size();
    // Marking the data keeps the compiler from discarding the rendering.
    benchmark::DoNotOptimize(pdf.data());
  }
  reportMemory(state, bytes);
}
BENCHMARK(BM_SchedulePdfReference)->Unit(benchmark::kMillisecond);

void BM_ScoreSheetsPdfReference(benchmark::State& state) {
  const auto fonts = courtlark::print::runFontSet();
  const auto matches = printableMatches(reference());
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string pdf = courtlark::print::createScoreSheetsPdf(reference(), matches, *fonts);
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  // `sheets` reports the number of matches passed in.
  state.counters["sheets"] = static_cast<double>(matches.size());
  reportMemory(state, bytes);
}
BENCHMARK(BM_ScoreSheetsPdfReference)->Unit(benchmark::kMillisecond);

// Through the door, as the page calls it: JSON text in, base64 out.
void BM_ScoreSheetsPdfReferenceDoor(benchmark::State& state) {
  // The font set's result is unused here; the call is made before the timed loop.
  courtlark::print::runFontSet();
  Json args = {{"tournament", courtlark::toJson(reference())},
               {"matches", courtlark::toJsonArray(printableMatches(reference()))}};
  // The arguments are dumped once. Each iteration then times the door's reading, the rendering and
  // the writing of the answer.
  const std::string text = args.dump();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string answer = courtlark::coreRegistry().invoke("createScoreSheetsPdf", text);
    // Here pdfBytes holds the size of the whole answer text, with its envelope and encoding
    // included.
    bytes = answer.size();
    benchmark::DoNotOptimize(answer.data());
  }
  reportMemory(state, bytes);
}
BENCHMARK(BM_ScoreSheetsPdfReferenceDoor)->Unit(benchmark::kMillisecond);

void BM_SchedulePdfReferenceDoor(benchmark::State& state) {
  courtlark::print::runFontSet();
  // `divisionIds` lists every division of the reference tournament.
  Json args = {{"tournament", courtlark::toJson(reference())},
               {"divisionIds", courtlark::testing::allDivisionIds(reference())}};
  const std::string text = args.dump();
  size_t bytes = 0;
  for (auto _ : state) {
    // Follows the same pattern as the score sheets through the door, but calls createSchedulePdf.
    const std::string answer = courtlark::coreRegistry().invoke("createSchedulePdf", text);
    bytes = answer.size();
    benchmark::DoNotOptimize(answer.data());
  }
  reportMemory(state, bytes);
}
BENCHMARK(BM_SchedulePdfReferenceDoor)->Unit(benchmark::kMillisecond);

}  // namespace
