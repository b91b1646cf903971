// The division-columns layout: division names written across the top, each
// over the teams of that division. A row of player headings under the names
// (a sub-header) says which columns belong to each division; without it the
// last division reads only its own column.
#include <algorithm>

#include "import/messages.hpp"
#include "import/predicates.hpp"
#include "import/sheet_layouts.hpp"
#include "import/team_names.hpp"
#include "import/text_forms.hpp"

namespace courtlark::import {

namespace {

bool isSubHeader(const SheetContext& sheet, size_t row) {
  for (int c = 0; c < static_cast<int>(sheet.cells(row).size()); ++c) {
    const HeaderRole role = sheet.role(row, c);
    if (role == HeaderRole::Participant || role == HeaderRole::Team ||
        role == HeaderRole::Ignored) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<ImportReviewRow> readDivisionColumnsLayout(const SheetContext& sheet, size_t header,
                                                       const std::vector<int>& divisionColumns,
                                                       SheetMapping& mapping) {
  mapping.layout = kLayoutDivisionColumns;
  mapping.headerRow = sheet.rowNumber(header);
  for (int c : divisionColumns) mapping.participantColumns.push_back(c + 1);

  for (size_t row = 0; row < header; ++row) {
    if (!sheet.isBlank(row)) sheet.exclude(row, kExcludedPreamble);
  }
  const size_t below = header + 1 < sheet.rowCount() ? header + 1 : header;
  const bool subHeader = below != header && isSubHeader(sheet, below);
  const size_t roleRow = subHeader ? below : header;
  if (subHeader) sheet.exclude(below, kExcludedRepeatedHeader);

  std::vector<ImportReviewRow> rows;
  for (size_t row = subHeader ? below + 1 : header + 1; row < sheet.rowCount(); ++row) {
    if (sheet.isBlank(row)) continue;
    if (sheet.isHeaderLike(row)) {
      sheet.exclude(row, kExcludedRepeatedHeader);
      continue;
    }
    if (looksLikeInstructionRow(sheet.firstValue(row))) {
      sheet.exclude(row, kExcludedInstruction);
      continue;
    }
    const auto& cells = sheet.cells(row);
    for (size_t k = 0; k < divisionColumns.size(); ++k) {
      const int from = divisionColumns[k];
      int to = from + 1;
      if (k + 1 < divisionColumns.size()) {
        to = divisionColumns[k + 1];
      } else if (subHeader) {
        to = std::max({to, static_cast<int>(cells.size()),
                       static_cast<int>(sheet.cells(roleRow).size())});
      }
      std::vector<int> participants;
      for (int c = from; c < to; ++c) {
        if (sheet.role(roleRow, c) == HeaderRole::Participant) participants.push_back(c);
      }
      ColumnsTeam team;
      if (!participants.empty()) {
        team = teamFromGroups(cells, groupParticipantColumns(sheet.cells(roleRow), participants));
      } else {
        std::vector<int> span;
        for (int c = from; c < to; ++c) span.push_back(c);
        team = teamFromColumns(cells, span);
      }
      if (team.team.empty()) continue;
      ImportReviewRow out = sheet.candidate(row, team.columns);
      out.division = stripDashSuffix(sheet.cell(header, from));
      out.team = team.team;
      out.reasons.push_back(kReasonColumnHeaderDivision);
      if (team.joined) out.reasons.push_back(kReasonJoinedParticipants);
      out.confidence = "high";
      settleInclusion(out);
      rows.push_back(std::move(out));
    }
  }
  return rows;
}

}  // namespace courtlark::import
