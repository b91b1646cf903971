// The limits of one import: sheets, rows per sheet and cells in all.
#pragma once

#include <string>
#include <vector>

#include "import/import_records.hpp"

namespace courtlark::import {

// Every limit the workbook exceeds, as messages; empty when within them.
std::vector<std::string> workbookLimitErrors(const ImportWorkbook& workbook);

}  // namespace courtlark::import
