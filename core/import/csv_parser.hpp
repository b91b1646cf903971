// The delimited-text parser for CSV files and pasted tables. It knows
// quotes, every kind of line break, and where each row began, so that the
// review can point the director at the source line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_records.hpp"
#include "import/workbook_limits.hpp"

namespace courtlark::import {

struct CsvRow {
  std::vector<std::string> fields;
  int64_t line = 0;  // 1-based line on which the row starts
};

// Fails with a DetailedFailure whose sentence is the parser's message and whose
// `line` member is the line it concerns. A text of more cells than an
// import allows fails with the cells sentence, also listed in `errors`.
std::vector<CsvRow> parseCsvRows(std::string_view text, char32_t delimiter);

// The most frequent of comma, tab, semicolon and vertical bar on the first
// line outside quotes; ties go to the earlier one.
char32_t detectDelimiter(std::string_view text);

// One sheet named `name` holding the parsed rows and their line numbers, or
// no sheet and the limit sentences when the text holds more than an import
// allows. Fails as parseCsvRows does on a syntax error.
BoundedWorkbook readCsvWorkbook(std::string_view text, const std::string& name);

// readCsvWorkbook's sheet; a text over the limits fails with the limit
// sentences, also listed in the failure's `errors`.
ImportWorkbook parseCsvWorkbook(std::string_view text, const std::string& name);

}  // namespace courtlark::import
