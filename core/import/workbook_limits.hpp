// The limits of one import: sheets, rows per sheet and cells in all.
//
// A source over a limit is answered with the limit sentences alone, never
// with a partial review, so readers count what they meet and stop keeping
// rows the moment a limit is crossed: what they hold stays bounded by the
// limits whatever the size of the source.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/import_records.hpp"

namespace courtlark::import {

// Counts sheets, rows and cells as a source is read, remembering only the
// names of the sheets that are too long.
class LimitTally {
 public:
  void addSheet(std::string_view name, size_t rows, size_t cells);

  // Every limit crossed, as sentences in the order the director reads them.
  std::vector<std::string> errors() const;

 private:
  size_t sheets_ = 0;
  size_t cells_ = 0;
  std::vector<std::string> longSheets_;
};

// A source as read: the whole workbook when it is within the limits,
// otherwise only its source name and the limit sentences.
struct BoundedWorkbook {
  ImportWorkbook workbook;
  std::vector<std::string> limitErrors;
};

// Every limit the workbook exceeds, as messages; empty when within them.
std::vector<std::string> workbookLimitErrors(const ImportWorkbook& workbook);

// "This workbook has more than 100,000 cells."
std::string tooManyCellsSentence();

}  // namespace courtlark::import
