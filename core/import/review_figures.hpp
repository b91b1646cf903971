// What the import dialog shows of a review as the director edits it: how
// many rows are ready, unresolved or duplicates, how many divisions the
// import would create, and whether it may run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace courtlark::import {

// The dialog's own division key: trimmed, lower-cased, apostrophes removed,
// every run of characters other than letters and digits a space, the words
// sorted. Unlike the division form it keeps dash suffixes, expands no
// abbreviation and reads 3.5 as the words 3 and 5.
std::string reviewDivisionKey(std::string_view text);

// One review row as the dialog holds it after the director's edits.
struct ReviewRowState {
  std::string division;
  std::string team;
  bool included = false;
  bool duplicate = false;
};

struct ReviewFigures {
  int64_t ready = 0;
  int64_t unresolved = 0;
  int64_t duplicates = 0;
  int64_t newDivisions = 0;
  bool importEnabled = false;
};

// `divisionNames` are the tournament's; `errorCount` the review's errors;
// `busy` whether an inspection is under way.
ReviewFigures reviewFigures(const std::vector<ReviewRowState>& rows,
                            const std::vector<std::string>& divisionNames, size_t errorCount,
                            bool busy);

}  // namespace courtlark::import
