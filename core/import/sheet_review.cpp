// Recognising a sheet's layout. A header row with division or team columns
// wins; division names across the top come next; anything else is read as
// sections of one long column.
#include "import/sheet_review.hpp"

#include <algorithm>

#include "import/messages.hpp"
#include "import/predicates.hpp"
#include "import/sheet_layouts.hpp"
#include "import/unicode_text.hpp"
#include "import/word_lists.hpp"

namespace courtlark::import {

namespace {

constexpr size_t kHeaderSearchRows = 20;
constexpr size_t kDivisionColumnsSearchRows = 16;
constexpr size_t kValueBelowLookahead = 3;
// With these weights a division or team column outweighs two participant columns; e.g. a row with
// Team, two Participants and one Ignored cell scores 5 + 4 + 1 = 10.
constexpr int kDivisionCellScore = 5;
constexpr int kTeamCellScore = 5;
constexpr int kParticipantCellScore = 2;
constexpr int kIgnoredCellScore = 1;

struct HeaderCandidate {
  size_t row = 0;
  bool division = false;
  bool team = false;
  int participants = 0;
  // Cells with any role, Ignored included.
  int withRole = 0;
};

// Rows without a team or participant role are skipped; only a strictly higher score replaces the
// choice, so ties keep the earliest row.
std::optional<HeaderCandidate> findHeader(const SheetContext& sheet) {
  std::optional<HeaderCandidate> best;
  int bestScore = -1;
  for (size_t row = 0; row < std::min(kHeaderSearchRows, sheet.rowCount()); ++row) {
    HeaderCandidate candidate{row};
    int ignored = 0;
    for (int c = 0; c < static_cast<int>(sheet.cells(row).size()); ++c) {
      switch (sheet.role(row, c)) {
        case HeaderRole::Division:
          candidate.division = true;
          break;
        case HeaderRole::Team:
          candidate.team = true;
          break;
        case HeaderRole::Participant:
          ++candidate.participants;
          break;
        case HeaderRole::Ignored:
          ++ignored;
          break;
        case HeaderRole::None:
          // This continue moves on to the next cell, so cells without a role leave withRole
          // unchanged.
          continue;
      }
      ++candidate.withRole;
    }
    if (!candidate.team && candidate.participants == 0) continue;
    const int score = (candidate.division ? kDivisionCellScore : 0) +
                      (candidate.team ? kTeamCellScore : 0) +
                      kParticipantCellScore * candidate.participants + kIgnoredCellScore * ignored;
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

struct DivisionColumnsCandidate {
  size_t row = 0;
  std::vector<int> columns;
};

std::optional<DivisionColumnsCandidate> findDivisionColumns(const SheetContext& sheet) {
  std::optional<DivisionColumnsCandidate> best;
  // rowCount() is at least 1 here, as reviewSheet returns before this for a sheet without rows;
  // the last row is never tried since a division column needs a value below it.
  const size_t limit = std::min(kDivisionColumnsSearchRows, sheet.rowCount() - 1);
  for (size_t row = 0; row < limit; ++row) {
    std::vector<int> columns;
    size_t values = 0;
    for (int c = 0; c < static_cast<int>(sheet.cells(row).size()); ++c) {
      const std::string& cell = sheet.cell(row, c);
      if (cell.empty()) continue;
      ++values;
      // A column qualifies when its header cell has no role, contains division words and has a
      // value within three rows below.
      if (sheet.role(row, c) != HeaderRole::None || !hasDivisionWords(cell)) continue;
      for (size_t below = row + 1; below < sheet.rowCount() && below <= row + kValueBelowLookahead;
           ++below) {
        if (!sheet.cell(below, c).empty()) {
          columns.push_back(c);
          break;
        }
      }
    }
    // At least two division columns and at most one other value on the row, such as a title; more
    // columns replace the choice, ties keep the earlier row.
    if (columns.size() < 2 || values - columns.size() > 1) continue;
    if (!best || columns.size() > best->columns.size()) {
      best = DivisionColumnsCandidate{row, std::move(columns)};
    }
  }
  return best;
}

bool hasDivisionTitleAbove(const SheetContext& sheet, size_t header) {
  for (size_t row = 0; row < header; ++row) {
    const std::vector<int> values = sheet.nonEmptyColumns(row);
    // Only a row with a single value counts, e.g. a lone division name above the table.
    if (values.size() == 1 && looksLikeDivisionLabel(sheet.cell(row, values[0]))) return true;
  }
  return false;
}

bool nameSuggestsUnrelatedSheet(const std::string& name) {
  const std::string lower = lowerText(name);
  for (auto word : words::kUnrelatedSheetWords) {
    // Substring match, so a listed word also matches inside a longer word.
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

// Records the layout and reason in the mapping and lists the sheet as ignored.
SheetReview notRead(SheetMapping mapping, const char* layout, const char* reason) {
  mapping.layout = layout;
  mapping.reason = reason;
  SheetReview review;
  review.ignoredSheet = IgnoredSheet{mapping.sheet, reason};
  review.mapping = std::move(mapping);
  return review;
}

}  // namespace

SheetReview reviewSheet(const ImportSheet& sheet, const std::vector<std::string>& divisionNames,
                        std::vector<IgnoredImportRow>& excluded) {
  SheetMapping mapping;
  mapping.sheet = sheet.name;
  // The name is checked before emptiness, so an empty sheet with an unrelated name is reported as
  // unrelated.
  if (nameSuggestsUnrelatedSheet(sheet.name)) {
    return notRead(std::move(mapping), kLayoutIgnored, kSheetNameUnrelated);
  }
  if (sheet.rows.empty()) return notRead(std::move(mapping), kLayoutEmpty, kSheetEmpty);

  const SheetContext context(sheet, divisionNames, excluded);
  const std::optional<HeaderCandidate> header = findHeader(context);
  // Both searches always run, since the header decision needs to know about division columns.
  const std::optional<DivisionColumnsCandidate> divisionColumns = findDivisionColumns(context);
  const bool title = header && hasDivisionTitleAbove(context, header->row);
  // A header with a division or team column always wins; a participant-only header needs more than
  // one role cell and neither division columns nor a title above, unless the sheet name is a
  // division.
  const bool headerLayout =
      header && (header->division || header->team ||
                 (header->participants > 0 && header->withRole > 1 && !divisionColumns && !title) ||
                 context.nameIsDivision());

  SheetReview review;
  if (headerLayout) {
    review.rows = readHeaderRowLayout(context, header->row, mapping);
  } else if (divisionColumns) {
    review.rows =
        readDivisionColumnsLayout(context, divisionColumns->row, divisionColumns->columns, mapping);
  } else {
    review.rows = readSectionsLayout(context, mapping);
  }
  // Counts every candidate, including those settleInclusion left out.
  mapping.foundRows = static_cast<int>(review.rows.size());
  mapping.selected = !review.rows.empty();
  // Rows of this sheet may already have been excluded even when it yields no candidates.
  if (review.rows.empty()) {
    mapping.reason = kSheetNoTeams;
    review.ignoredSheet = IgnoredSheet{sheet.name, kSheetNoTeams};
  }
  review.mapping = std::move(mapping);
  return review;
}

}  // namespace courtlark::import
