// The records of one import: the workbook read from a source, and the
// review built from it that the director edits and commits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace courtlark::import {

struct ImportSheet {
  std::string name;
  std::vector<std::vector<std::string>> rows;
  // The source number of each row; row i counts as i + 1 without it.
  std::optional<std::vector<int64_t>> rowNumbers;
  std::optional<bool> hidden;

  int64_t rowNumber(size_t index) const {
    if (rowNumbers && index < rowNumbers->size()) return (*rowNumbers)[index];
    return static_cast<int64_t>(index) + 1;
  }
};

struct ImportWorkbook {
  std::string sourceName;
  std::vector<ImportSheet> sheets;
};

struct RowSource {
  std::string sheet;
  int64_t row = 0;
  std::vector<int> columns;  // 1-based
};

struct ImportReviewRow {
  std::string id;
  std::string division;
  std::string team;
  RowSource source;
  std::string confidence;  // "high", "medium" or "low"
  std::vector<std::string> reasons;
  std::vector<std::string> warnings;
  bool included = false;
  std::optional<std::string> fallbackGroup;
  std::optional<std::string> duplicate;  // "existing" or "source"
};

struct IgnoredImportRow {
  RowSource source;
  std::string preview;
  std::string reason;
};

struct IgnoredColumn {
  int column = 0;
  std::string header;
  std::string reason;
};

struct SheetMapping {
  std::string sheet;
  bool selected = false;
  std::string layout;
  std::optional<int64_t> headerRow;
  std::optional<int> divisionColumn;
  std::optional<int> teamColumn;
  std::vector<int> participantColumns;
  std::vector<IgnoredColumn> ignoredColumns;
  int foundRows = 0;
  std::optional<std::string> reason;
};

struct IgnoredSheet {
  std::string sheet;
  std::string reason;
};

struct ImportReview {
  std::string sourceName;
  std::vector<ImportReviewRow> rows;
  std::vector<IgnoredImportRow> ignoredRows;
  std::vector<SheetMapping> mappings;
  std::vector<std::string> newDivisions;
  std::vector<IgnoredSheet> ignoredSheets;
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
};

// A review that only carries source errors: one failure, or the limits.
ImportReview failedReview(const std::string& sourceName, const std::string& error);
ImportReview failedReview(const std::string& sourceName, std::vector<std::string> errors);

}  // namespace courtlark::import
