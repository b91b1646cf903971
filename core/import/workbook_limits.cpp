/*
 * Counts a workbook against the sheet, row and cell limits and turns the counts into sentences.
 * Only the row and cell limits make contentOverLimits true; a high sheet count alone just adds a
 * sentence.
 */
#include "import/workbook_limits.hpp"

#include "import/messages.hpp"

namespace courtlark::import {

void LimitTally::addSheet(std::string_view name, size_t rows, size_t cells) {
  ++sheets_;
  cells_ += cells;
  // A sheet with exactly the row limit passes; only a sheet with more rows is named.
  if (rows > kMaxRowsPerSheet) longSheets_.emplace_back(name);
}

std::vector<std::string> LimitTally::errors() const {
  // Sentences come in a fixed order: the sheet count, then each long sheet in the order added,
  // then the cells.
  std::vector<std::string> errors;
  if (sheets_ > kMaxSheets) {
    errors.push_back(kTooManySheetsPrefix + std::to_string(sheets_) + kTooManySheetsMiddle +
                     std::to_string(kMaxSheets) + ".");
  }
  for (const auto& name : longSheets_) {
    errors.push_back(name + kTooManyRowsMiddle + std::to_string(kMaxRowsPerSheet) +
                     kTooManyRowsEnd);
  }
  if (cells_ > kMaxCells) errors.push_back(tooManyCellsSentence());
  return errors;
}

bool LimitTally::contentOverLimits() const { return !longSheets_.empty() || cells_ > kMaxCells; }

LimitTally tallyWorkbook(const ImportWorkbook& workbook) {
  LimitTally tally;
  for (const auto& sheet : workbook.sheets) {
    size_t cells = 0;
    // Cells are the sum of the row lengths, so a short row adds only the cells it holds.
    for (const auto& row : sheet.rows) cells += row.size();
    tally.addSheet(sheet.name, sheet.rows.size(), cells);
  }
  return tally;
}

std::vector<std::string> workbookLimitErrors(const ImportWorkbook& workbook) {
  return tallyWorkbook(workbook).errors();
}

std::string tooManyCellsSentence() {
  return std::string(kTooManyCellsPrefix) + kMaxCellsGrouped + kTooManyCellsEnd;
}

}  // namespace courtlark::import
