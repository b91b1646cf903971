// What every layout reader needs to know about the sheet it reads: cleaned
// cells, header roles (worked out once per cell), blank rows, and how an
// excluded row or a candidate is written down.
#pragma once

#include <string>
#include <vector>

#include "import/header_roles.hpp"
#include "import/import_records.hpp"

namespace courtlark::import {

class SheetContext {
 public:
  SheetContext(const ImportSheet& sheet, const std::vector<std::string>& divisionNames,
               std::vector<IgnoredImportRow>& excluded);

  const ImportSheet& sheet() const { return sheet_; }
  const std::string& name() const { return sheet_.name; }
  const std::vector<std::string>& divisionNames() const { return divisionNames_; }
  size_t rowCount() const { return cells_.size(); }
  bool nameIsDivision() const { return nameIsDivision_; }

  // Cleaned cells of a row.
  const std::vector<std::string>& cells(size_t row) const { return cells_[row]; }
  const std::string& cell(size_t row, int column) const;
  int64_t rowNumber(size_t row) const { return sheet_.rowNumber(row); }
  bool isBlank(size_t row) const;
  std::vector<int> nonEmptyColumns(size_t row) const;
  // The first non-empty value of the row, or empty.
  std::string firstValue(size_t row) const;
  HeaderRole role(size_t row, int column) const;
  bool isHeaderLike(size_t row) const;

  // Appends an excluded row; with no columns given, its non-empty cells.
  void exclude(size_t row, const char* reason, std::vector<int> columns = {}) const;
  void exclude(size_t row, const char* reason, int column) const {
    exclude(row, reason, std::vector<int>{column});
  }
  size_t excludedCount() const { return excluded_.size(); }

  // A candidate row with its id and source filled in from 0-based columns.
  ImportReviewRow candidate(size_t row, const std::vector<int>& columns) const;

 private:
  const ImportSheet& sheet_;
  const std::vector<std::string>& divisionNames_;
  std::vector<IgnoredImportRow>& excluded_;
  std::vector<std::vector<std::string>> cells_;
  mutable std::vector<std::vector<HeaderRole>> roles_;
  mutable std::vector<bool> rolesKnown_;
  mutable std::vector<signed char> headerLike_;  // -1 unknown
  bool nameIsDivision_ = false;
};

// Sets confidence and `included` from the division and team: included
// exactly when both are present and the confidence is not low.
void settleInclusion(ImportReviewRow& row);

}  // namespace courtlark::import
