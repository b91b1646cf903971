#include "import/workbook_limits.hpp"

#include "import/messages.hpp"

namespace courtlark::import {

std::vector<std::string> workbookLimitErrors(const ImportWorkbook& workbook) {
  std::vector<std::string> errors;
  if (workbook.sheets.size() > kMaxSheets) {
    errors.push_back(kTooManySheetsPrefix + std::to_string(workbook.sheets.size()) +
                     kTooManySheetsMiddle + std::to_string(kMaxSheets) + ".");
  }
  size_t cells = 0;
  for (const auto& sheet : workbook.sheets) {
    if (sheet.rows.size() > kMaxRowsPerSheet) {
      errors.push_back(sheet.name + kTooManyRowsMiddle + std::to_string(kMaxRowsPerSheet) +
                       kTooManyRowsEnd);
    }
    for (const auto& row : sheet.rows) cells += row.size();
  }
  if (cells > kMaxCells) {
    errors.push_back(std::string(kTooManyCellsPrefix) + kMaxCellsGrouped + kTooManyCellsEnd);
  }
  return errors;
}

}  // namespace courtlark::import
