// The header-row layout: a table whose header names the division, team and
// participant columns. Blank lines and section markers split the rows into
// blocks, so that rows without any division can later be grouped by where
// they stood. In identifier mode each row is one player and rows sharing a
// team number form one team.
#include <algorithm>
#include <map>

#include "import/messages.hpp"
#include "import/predicates.hpp"
#include "import/sheet_layouts.hpp"
#include "import/team_names.hpp"
#include "import/text_forms.hpp"

namespace courtlark::import {

namespace {

// A one-cell marker row counts only if a team row appears within this many rows after it.
constexpr size_t kSectionMarkerLookahead = 5;

// Column indices are 0-based, and -1 means the header has no such column.
struct Columns {
  int division = -1;
  int team = -1;
  std::vector<int> participants;
  std::vector<std::vector<int>> groups;
  bool identifierMode = false;
};

// One candidate before its reasons are written.
struct Pending {
  size_t row = 0;
  std::string divisionText;
  ColumnsTeam team;
  // The sheet name, "::" and the block number, such as "Roster::2", for rows that must be grouped
  // by position.
  std::string fallbackGroup;
  // Identifier mode: the rows merged into this one.
  bool merged = false;
  std::string identifier;
  std::vector<std::string> names;
  // The union of the merged rows' team columns, each column kept once.
  std::vector<int> columnSet;
};

// A team column decides the team unless identifier mode is on. Otherwise the grouped participant
// names come first, the team column is a fallback, and the empty participants result is returned
// when both are empty.
ColumnsTeam teamOfRow(const SheetContext& sheet, const Columns& columns, size_t row) {
  const auto& cells = sheet.cells(row);
  if (columns.team >= 0 && !columns.identifierMode) {
    return teamFromColumns(cells, std::vector<int>{columns.team});
  }
  ColumnsTeam participants = teamFromGroups(cells, columns.groups);
  if (!participants.team.empty()) return participants;
  if (columns.team >= 0) {
    ColumnsTeam team = teamFromColumns(cells, std::vector<int>{columns.team});
    if (!team.team.empty()) return team;
  }
  return participants;
}

bool isTeamRowAhead(const SheetContext& sheet, const Columns& columns, size_t marker) {
  // The search runs from the row after the marker through at most five rows, clipped to the last
  // row. The marker row itself exists, so rowCount is at least one here.
  const size_t last = std::min(sheet.rowCount() - 1, marker + kSectionMarkerLookahead);
  for (size_t row = marker + 1; row <= last; ++row) {
    if (sheet.isBlank(row) || sheet.isHeaderLike(row)) continue;
    if (teamOfRow(sheet, columns, row).team.empty()) continue;
    // A row whose first value reads as a note or contact is passed over even when it yields a
    // team.
    if (looksLikeNoteOrContact(sheet.firstValue(row))) continue;
    return true;
  }
  return false;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

}  // namespace

// A label in the text wins. Otherwise the sheet name is used when the sheet says its name is a
// division, and otherwise there is no division.
std::optional<RowDivision> readDivision(const SheetContext& sheet, const std::string& text) {
  std::string label = stripDashSuffix(text);
  if (!label.empty()) return RowDivision{std::move(label), kReasonDivisionFromLabel};
  if (sheet.nameIsDivision()) return RowDivision{sheet.name(), kReasonSheetNameDivision};
  return std::nullopt;
}

std::vector<ImportReviewRow> readHeaderRowLayout(const SheetContext& sheet, size_t header,
                                                 SheetMapping& mapping) {
  Columns columns;
  const auto& head = sheet.cells(header);
  // The first division heading and the first team heading are used; any later ones are ignored.
  for (int c = 0; c < static_cast<int>(head.size()); ++c) {
    switch (sheet.role(header, c)) {
      case HeaderRole::Division:
        if (columns.division < 0) columns.division = c;
        break;
      case HeaderRole::Team:
        if (columns.team < 0) columns.team = c;
        break;
      case HeaderRole::Participant:
        columns.participants.push_back(c);
        break;
      case HeaderRole::Ignored:
        mapping.ignoredColumns.push_back({c + 1, head[c], kMetadataColumn});
        break;
      case HeaderRole::None:
        break;
    }
  }
  columns.groups = groupParticipantColumns(head, columns.participants);
  // Identifier mode needs both a team column and participant columns. It turns on when the team
  // heading itself reads as an identifier, or when any data cell in that column looks like one.
  if (columns.team >= 0 && !columns.participants.empty()) {
    columns.identifierMode = isTeamIdentifierHeader(head[columns.team]);
    for (size_t row = header + 1; row < sheet.rowCount() && !columns.identifierMode; ++row) {
      columns.identifierMode = looksLikeIdentifier(sheet.cell(row, columns.team));
    }
  }

  mapping.layout = kLayoutHeaderRow;
  mapping.headerRow = sheet.rowNumber(header);
  if (columns.division >= 0) mapping.divisionColumn = columns.division + 1;
  if (columns.team >= 0) mapping.teamColumn = columns.team + 1;
  for (int c : columns.participants) mapping.participantColumns.push_back(c + 1);

  // Each single-cell division label above the header starts a new block, and the last such label
  // becomes the title for the data rows.
  std::string title;
  int block = 0;
  for (size_t row = 0; row < header; ++row) {
    if (sheet.isBlank(row)) continue;
    const std::vector<int> values = sheet.nonEmptyColumns(row);
    if (values.size() == 1 && looksLikeDivisionLabel(sheet.cell(row, values[0]))) {
      title = stripDashSuffix(sheet.cell(row, values[0]));
      ++block;
    }
    sheet.exclude(row, kExcludedPreamble);
  }

  // Blocks split rows only when no column gives a division.
  const bool blocksByPosition = columns.division < 0;
  std::string carried;
  bool seen = false;
  std::optional<int64_t> lastHandled;
  std::vector<Pending> pending;
  std::map<std::string, size_t> mergedByKey;

  for (size_t row = header + 1; row < sheet.rowCount(); ++row) {
    const int64_t number = sheet.rowNumber(row);
    if (sheet.isBlank(row)) {
      // A run of blank rows may add several to the block number. Only whether two rows share a
      // number matters, so the size of the step is irrelevant.
      if (seen && blocksByPosition) ++block;
      continue;
    }
    // A jump in the sheet's row numbers also splits blocks. For example, a last handled row of 12
    // followed by row 15 starts a new block.
    if (seen && blocksByPosition && lastHandled && number > *lastHandled + 1) ++block;
    lastHandled = number;
    if (sheet.isHeaderLike(row)) {
      sheet.exclude(row, kExcludedRepeatedHeader);
      if (seen && blocksByPosition) ++block;
      continue;
    }
    // A division cell carries down to later rows whose division cell is empty.
    if (columns.division >= 0 && !sheet.cell(row, columns.division).empty()) {
      carried = sheet.cell(row, columns.division);
    }
    ColumnsTeam team = teamOfRow(sheet, columns, row);

    const std::vector<int> values = sheet.nonEmptyColumns(row);
    if (values.size() == 1) {
      const std::string& text = sheet.cell(row, values[0]);
      const bool label = looksLikeDivisionLabel(text);
      // A group marker starts a block but clears the title. A division label both starts a block
      // and becomes the new title.
      if ((label || looksLikeGroupMarker(text)) && isTeamRowAhead(sheet, columns, row)) {
        ++block;
        title = label ? stripDashSuffix(text) : "";
        sheet.exclude(row, label ? kExcludedSectionMarker : kExcludedGroupMarker, values[0]);
        continue;
      }
    }
    const std::string first = sheet.firstValue(row);
    // A note or contact row is dropped only when it yields no team.
    if (looksLikeInstructionRow(first) || (looksLikeNoteOrContact(first) && team.team.empty())) {
      sheet.exclude(row, kExcludedInstruction);
      continue;
    }
    // A carried division column value takes precedence over the section title.
    const std::string divisionText = carried.empty() ? title : carried;
    const std::optional<RowDivision> division = readDivision(sheet, divisionText);
    if (team.team.empty() && !division) {
      sheet.exclude(row, kExcludedNothingFound);
      continue;
    }
    seen = true;
    const std::string fallbackGroup = sheet.name() + "::" + std::to_string(block);
    const std::string identifier =
        columns.identifierMode ? sheet.cell(row, columns.team) : std::string();
    if (!identifier.empty()) {
      // The key joins the division form, the block group and the team key with newlines. The same
      // identifier in another division or another block becomes a separate team.
      const std::string key = normalizeImportLabel(division ? division->name : "") + '\n' +
                              fallbackGroup + '\n' + teamKey(identifier);
      const auto found = mergedByKey.find(key);
      Pending* entry = nullptr;
      if (found == mergedByKey.end()) {
        mergedByKey[key] = pending.size();
        pending.push_back(Pending{row, divisionText, {}, fallbackGroup, true, identifier, {}, {}});
        // The pointer is used only before the next push_back, so growth of pending cannot leave it
        // dangling.
        entry = &pending.back();
      } else {
        entry = &pending[found->second];
      }
      if (!team.team.empty()) entry->names.push_back(team.team);
      for (int c : team.columns) {
        if (std::find(entry->columnSet.begin(), entry->columnSet.end(), c) ==
            entry->columnSet.end()) {
          entry->columnSet.push_back(c);
        }
      }
      continue;
    }
    // Outside identifier mode, and for identifier-mode rows with an empty team cell, each row
    // gives its own candidate.
    pending.push_back(Pending{row, divisionText, std::move(team), fallbackGroup, false, "", {}, {}});
  }

  std::vector<ImportReviewRow> rows;
  for (auto& entry : pending) {
    if (entry.merged) {
      // Names are kept once each, in first-seen order. For rows of one identifier with names A, B
      // and A, the team reads as A and B joined by the separator and is marked joined. With no
      // names at all, the identifier itself is the team.
      std::vector<std::string> distinct;
      for (const auto& name : entry.names) {
        if (std::find(distinct.begin(), distinct.end(), name) == distinct.end()) {
          distinct.push_back(name);
        }
      }
      entry.team.team =
          distinct.empty() ? entry.identifier : teamNameFromText(joined(distinct, kTeamSeparator));
      entry.team.joined = distinct.size() > 1;
      // Columns are sorted because rows may add them in any order.
      std::sort(entry.columnSet.begin(), entry.columnSet.end());
      entry.team.columns = entry.columnSet;
    }
    ImportReviewRow out = sheet.candidate(entry.row, entry.team.columns);
    out.team = entry.team.team;
    out.fallbackGroup = entry.fallbackGroup;
    const std::optional<RowDivision> division = readDivision(sheet, entry.divisionText);
    if (division) {
      out.division = division->name;
      out.reasons.push_back(division->reason);
    } else {
      out.reasons.push_back(kReasonNeedsDivision);
    }
    // Only one team reason is written, in this order of precedence.
    if (columns.identifierMode) {
      out.reasons.push_back(kReasonCombinedIdentifier);
    } else if (columns.team >= 0) {
      out.reasons.push_back(kReasonTeamColumn);
    } else if (columns.participants.size() == 1) {
      out.reasons.push_back(kReasonParticipantColumn);
    } else if (entry.team.joined) {
      out.reasons.push_back(kReasonJoinedParticipants);
    }
    if (out.division.empty()) out.warnings.push_back(kWarnNoDivision);
    if (out.team.empty()) out.warnings.push_back(kWarnNoTeam);
    // Confidence is high only when both a division and a team were found.
    out.confidence = !out.division.empty() && !out.team.empty() ? "high" : "low";
    settleInclusion(out);
    rows.push_back(std::move(out));
  }
  return rows;
}

}  // namespace courtlark::import
