// Reading one sheet of an import: recognising its layout and turning each
// row into a candidate team or an excluded row with its reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "import/import_records.hpp"

namespace courtlark::import {

struct SheetReview {
  std::vector<ImportReviewRow> rows;  // in source order
  SheetMapping mapping;
  std::optional<IgnoredSheet> ignoredSheet;  // when the sheet gave no rows
};

// `divisionNames` are the tournament's divisions, by which division names
// are recognised. Excluded rows are appended to `excluded` as they are met.
SheetReview reviewSheet(const ImportSheet& sheet, const std::vector<std::string>& divisionNames,
                        std::vector<IgnoredImportRow>& excluded);

}  // namespace courtlark::import
