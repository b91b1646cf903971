// Fuzzes the import with arbitrary bytes: as pasted text through the
// delimited-text parser and the whole review, and as a workbook whose sheets,
// rows and cells are cut from the bytes. Nothing may crash, hang or leak;
// parse errors are the only expected failures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/detailed_failure.hpp"
#include "import/csv_parser.hpp"
#include "import/inspect_text.hpp"
#include "import/workbook_review.hpp"

namespace {

using namespace courtlark;

std::vector<Division> fuzzDivisions() {
  Division mixed;
  mixed.id = "d1";
  mixed.name = "Mixed 3.5";
  Division odd;
  odd.id = "d2";
  odd.name = "—";
  return {mixed, odd};
}

// Bytes 0x01 split sheets, 0x02 rows and 0x03 cells.
import::ImportWorkbook workbookOf(std::string_view data) {
  import::ImportWorkbook workbook;
  workbook.sourceName = "fuzz.xlsx";
  import::ImportSheet sheet;
  sheet.name = "Sheet";
  std::vector<std::string> row;
  std::string cell;
  for (char c : data) {
    if (c == '\x01') {
      row.push_back(cell);
      sheet.rows.push_back(row);
      workbook.sheets.push_back(sheet);
      sheet = {};
      sheet.name = cell;  // the last cell also names the next sheet
      row.clear();
      cell.clear();
    } else if (c == '\x02') {
      row.push_back(cell);
      sheet.rows.push_back(row);
      row.clear();
      cell.clear();
    } else if (c == '\x03') {
      row.push_back(cell);
      cell.clear();
    } else {
      cell.push_back(c);
    }
  }
  row.push_back(cell);
  sheet.rows.push_back(row);
  workbook.sheets.push_back(sheet);
  return workbook;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  static const std::vector<Division> divisions = fuzzDivisions();
  static const std::vector<Team> teams = {Team{"t1", "d1", "Ann / Bo", Json::object()}};
  try {
    import::parseCsvRows(data, U',');
  } catch (const DetailedFailure&) {
  }
  import::inspectImportText(data, divisions, teams, "pasted.csv", std::nullopt);
  import::reviewImportWorkbook(workbookOf(data), divisions, teams, std::nullopt);
  import::reviewImportWorkbook(workbookOf(data), {}, {}, divisions[0]);
  return 0;
}
