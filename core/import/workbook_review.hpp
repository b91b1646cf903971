// The whole review of an import: every sheet read, rows without a division
// given one, divisions matched to the tournament's, duplicates marked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "import/import_records.hpp"
#include "model/records.hpp"

namespace courtlark::import {

// `selected` is the division that rows without a division label join, or
// none; its current name is looked up by id among `divisions`. A workbook
// over the limits is not reviewed: its review carries the limit sentences.
ImportReview reviewImportWorkbook(const ImportWorkbook& workbook,
                                  const std::vector<Division>& divisions,
                                  const std::vector<Team>& teams,
                                  const std::optional<Division>& selected);

// "Division A" … "Division Z", "Division AA", … for index 0, 1, …
std::string fallbackDivisionName(size_t index);

}  // namespace courtlark::import
