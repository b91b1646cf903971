// The two heaviest imports a director can start: a 10 MB pasted export at
// the cell limit, and a 24-sheet workbook of 100,000 cells. Each is timed
// as a plain function call and through the door with JSON text, as the
// page calls it. Beside them, 12 MB pasted far past the limits, which is
// only counted and answered with the limit sentences.
#include <benchmark/benchmark.h>

#include <string>

#include "api/registry.hpp"
#include "import/import_json.hpp"
#include "import/inspect_text.hpp"
#include "import/workbook_review.hpp"

namespace {

using courtlark::Json;

constexpr int kExportRows = 5000;       // the per-sheet row limit
constexpr int kExportColumns = 20;      // 5000 × 20 = the cell limit
constexpr size_t kNoteLength = 118;     // pads the export to about 10 MB
constexpr int kWorkbookSheets = 24;
constexpr int kSheetRows = 416;
constexpr int kSheetColumns = 10;       // 24 × 416 × 10 = 99,840 cells
constexpr size_t kOverLimitBytes = 12 * 1024 * 1024;

std::string division(int i) {
  static const char* names[] = {"Mixed 3.5", "Mens 4.0", "Women's 3.0", "MXD 4.5", "B/I"};
  return names[i % 5];
}

// A registration export: division, two players, and seventeen metadata and
// note columns of long text, as payment systems write them.
std::string registrationCsv() {
  std::string csv = "Event,Player 1 First,Player 1 Last,Player 2 First,Player 2 Last";
  for (int c = 5; c < kExportColumns; ++c) csv += ",Note " + std::to_string(c);
  csv += "\n";
  const std::string note(kNoteLength, 'x');
  for (int r = 1; r < kExportRows; ++r) {
    csv += division(r / 40) + ",Ann" + std::to_string(r) + ",Lee,Bo" + std::to_string(r) + ",Park";
    for (int c = 5; c < kExportColumns; ++c) csv += ",\"" + note + ", " + std::to_string(c) + "\"";
    csv += "\n";
  }
  return csv;
}

courtlark::import::ImportWorkbook manySheets() {
  courtlark::import::ImportWorkbook workbook;
  workbook.sourceName = "season.xlsx";
  for (int s = 0; s < kWorkbookSheets; ++s) {
    courtlark::import::ImportSheet sheet;
    sheet.name = division(s) + " " + std::to_string(s);
    sheet.rows.push_back({"Team", "Player 1", "Player 2", "Email", "Phone", "Paid", "DUPR",
                          "Shirt", "Club", "Comment"});
    for (int r = 1; r < kSheetRows; ++r) {
      const std::string n = std::to_string(s * kSheetRows + r);
      sheet.rows.push_back({"Team " + n, "Ann " + n, "Bo " + n, "p" + n + "@example.org",
                            "555-0100", "yes", "3.5", "M", "Riverside", ""});
    }
    workbook.sheets.push_back(std::move(sheet));
  }
  return workbook;
}

void BM_InspectImportText10MB(benchmark::State& state) {
  const std::string csv = registrationCsv();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        courtlark::import::inspectImportText(csv, {}, {}, "pasted.csv", std::nullopt));
  }
  state.counters["bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_InspectImportText10MB)->Unit(benchmark::kMillisecond);

void BM_InspectImportText10MBThroughDoor(benchmark::State& state) {
  const std::string args =
      Json{{"text", registrationCsv()}, {"divisions", Json::array()}, {"teams", Json::array()}}
          .dump();
  for (auto _ : state) {
    benchmark::DoNotOptimize(courtlark::coreRegistry().invoke("inspectImportText", args));
  }
  state.counters["argumentBytes"] = static_cast<double>(args.size());
}
BENCHMARK(BM_InspectImportText10MBThroughDoor)->Unit(benchmark::kMillisecond);

// Short registration rows, hundreds of thousands of them.
std::string overLimitRows() {
  std::string csv;
  for (int r = 0; csv.size() < kOverLimitBytes; ++r) {
    csv += division(r / 40) + ",Ann" + std::to_string(r) + " Lee / Bo" + std::to_string(r) + "\n";
  }
  return csv;
}

void BM_InspectImportTextOverTheLimits(benchmark::State& state) {
  const std::string csv = overLimitRows();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        courtlark::import::inspectImportText(csv, {}, {}, "pasted.csv", std::nullopt));
  }
  state.counters["bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_InspectImportTextOverTheLimits)->Unit(benchmark::kMillisecond);

void BM_ReviewWorkbook24Sheets(benchmark::State& state) {
  const auto workbook = manySheets();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        courtlark::import::reviewImportWorkbook(workbook, {}, {}, std::nullopt));
  }
}
BENCHMARK(BM_ReviewWorkbook24Sheets)->Unit(benchmark::kMillisecond);

void BM_ReviewWorkbook24SheetsThroughDoor(benchmark::State& state) {
  const std::string args = Json{{"workbook", courtlark::import::toJson(manySheets())},
                                {"divisions", Json::array()},
                                {"teams", Json::array()}}
                               .dump();
  for (auto _ : state) {
    benchmark::DoNotOptimize(courtlark::coreRegistry().invoke("reviewImportWorkbook", args));
  }
  state.counters["argumentBytes"] = static_cast<double>(args.size());
}
BENCHMARK(BM_ReviewWorkbook24SheetsThroughDoor)->Unit(benchmark::kMillisecond);

}  // namespace
