// The three ways a sheet is read once its layout is known. Each returns its
// candidate rows in source order and fills in its part of the mapping.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "import/sheet_context.hpp"

namespace courtlark::import {

// A table with a header row of division, team and participant columns.
std::vector<ImportReviewRow> readHeaderRowLayout(const SheetContext& sheet, size_t header,
                                                 SheetMapping& mapping);

// Division names written across the top, teams listed under each.
std::vector<ImportReviewRow> readDivisionColumnsLayout(const SheetContext& sheet, size_t header,
                                                       const std::vector<int>& divisionColumns,
                                                       SheetMapping& mapping);

// One long column of teams with division names on lines of their own, or a
// sheet named after its division.
std::vector<ImportReviewRow> readSectionsLayout(const SheetContext& sheet, SheetMapping& mapping);

// The division a row's text gives: the text itself, else the sheet name
// when it names a division, else none.
struct RowDivision {
  std::string name;
  const char* reason = nullptr;
};
std::optional<RowDivision> readDivision(const SheetContext& sheet, const std::string& text);

}  // namespace courtlark::import
