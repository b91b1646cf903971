// The limits of one import: sheets, rows per sheet and cells in all.
//
// A source past the rows or cells limits is answered with the limit
// sentences alone, never with a partial review, so readers count what they
// meet and stop keeping rows the moment such a limit is crossed: what they
// hold stays bounded by the limits whatever the size of the source. Too many
// sheets alone costs no more than the cells limit allows, so such a workbook
// is still reviewed in full and its sentence only blocks the commit.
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

  // True once a sheet has too many rows or the cells are too many: the
  // source is then answered with the sentences alone.
  bool contentOverLimits() const;

 private:
  size_t sheets_ = 0;
  size_t cells_ = 0;
  std::vector<std::string> longSheets_;
};

// A source as read: the whole workbook when its rows and cells are within
// the limits (`complete`), otherwise only its source name; with every limit
// sentence it earned either way.
struct BoundedWorkbook {
  ImportWorkbook workbook;
  std::vector<std::string> limitErrors;
  bool complete = true;
};

// The tally of a workbook already in memory.
LimitTally tallyWorkbook(const ImportWorkbook& workbook);

// Every limit the workbook exceeds, as messages; empty when within them.
std::vector<std::string> workbookLimitErrors(const ImportWorkbook& workbook);

// "This workbook has more than 100,000 cells."
std::string tooManyCellsSentence();

}  // namespace courtlark::import
