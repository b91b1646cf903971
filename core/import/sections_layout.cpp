// The sections layout: one column of teams in which a division name (or a
// group marker such as "Group A") on a line of its own starts a section. A
// sheet named after a division starts in that division.
#include "import/messages.hpp"
#include "import/predicates.hpp"
#include "import/sheet_layouts.hpp"
#include "import/team_names.hpp"
#include "import/text_forms.hpp"
#include "import/unicode_text.hpp"
#include "import/word_lists.hpp"
#include "import/word_match.hpp"

namespace courtlark::import {

namespace {

// A marker starts a section only if a team row follows within this many rows; its sub-header is
// looked for over the same span.
constexpr size_t kSectionLookahead = 3;
constexpr size_t kNoRow = static_cast<size_t>(-1);

// The column of the first value of the row with the most values.
int mainColumn(const SheetContext& sheet) {
  // Only strictly more values replace the choice, so ties keep the earliest row; a sheet without
  // values gives column 0.
  size_t bestCount = 0;
  int column = 0;
  for (size_t row = 0; row < sheet.rowCount(); ++row) {
    const std::vector<int> values = sheet.nonEmptyColumns(row);
    if (values.size() > bestCount) {
      bestCount = values.size();
      column = values[0];
    }
  }
  return column;
}

bool namesTournamentDivision(const SheetContext& sheet, const std::string& text) {
  const std::string form = normalizeImportLabel(text);
  // An empty form never matches, even a division whose own form is empty.
  if (form.empty()) return false;
  for (const auto& name : sheet.divisionNames()) {
    if (normalizeImportLabel(name) == form) return true;
  }
  return false;
}

// Where rows under one marker are read from: participant groups if the sub-header had any, else
// its team column, else (no value) every column.
struct Section {
  size_t subHeader = kNoRow;
  std::vector<std::vector<int>> groups;
  std::optional<std::vector<int>> teamColumns;
};

}  // namespace

std::vector<ImportReviewRow> readSectionsLayout(const SheetContext& sheet, SheetMapping& mapping) {
  const std::string start = sheet.nameIsDivision() ? sheet.name() : "";
  mapping.layout = sheet.nameIsDivision() ? kLayoutSheetDivision : kLayoutSections;
  const int main = mainColumn(sheet);
  auto keyText = [&](size_t row) {
    const std::string& value = sheet.cell(row, main);
    return value.empty() ? sheet.firstValue(row) : value;
  };
  // Blank rows give an empty key and are passed over; rows with division words or notes do not
  // count as team rows.
  auto teamRowAhead = [&](size_t marker) {
    for (size_t row = marker + 1; row < sheet.rowCount() && row <= marker + kSectionLookahead;
         ++row) {
      const std::string key = keyText(row);
      if (!key.empty() && !hasDivisionWords(key) && !looksLikeNoteOrContact(key)) return true;
    }
    return false;
  };

  std::string division = start;
  Section section;
  // Counts markers; rows before the first marker are in block 0.
  int block = 0;
  std::vector<ImportReviewRow> rows;
  for (size_t row = 0; row < sheet.rowCount(); ++row) {
    // The sub-header was excluded when its marker was read, so it is skipped here rather than
    // recorded twice.
    if (sheet.isBlank(row) || row == section.subHeader) continue;
    const std::string key = keyText(row);
    const std::string lower = lowerText(key);
    // Preamble is only looked for while no division is known.
    if (division.empty() && (startsWithAnyWord(lower, words::kPreambleStartWords) ||
                             containsAnyWord(lower, words::kPreambleWords))) {
      sheet.exclude(row, kExcludedPreamble);
      continue;
    }
    if (sheet.isHeaderLike(row)) {
      sheet.exclude(row, kExcludedHeaderOrInstruction);
      continue;
    }
    if (looksLikeNoteOrContact(key)) {
      sheet.exclude(row, kExcludedInstruction, main);
      continue;
    }
    const bool label = looksLikeDivisionLabel(key) || namesTournamentDivision(sheet, key);
    if ((label || looksLikeGroupMarker(key)) && teamRowAhead(row)) {
      ++block;
      // A group marker clears the division, even one taken from the sheet name, so its rows fall
      // to low confidence.
      division = label ? stripDashSuffix(key) : "";
      // Reset so the previous sub-header's columns do not carry over.
      section = Section{};
      for (size_t next = row + 1; next < sheet.rowCount() && next <= row + kSectionLookahead;
           ++next) {
        if (sheet.isBlank(next)) continue;
        std::vector<int> participants;
        int team = -1;
        for (int c = 0; c < static_cast<int>(sheet.cells(next).size()); ++c) {
          const HeaderRole role = sheet.role(next, c);
          if (role == HeaderRole::Participant) participants.push_back(c);
          if (role == HeaderRole::Team && team < 0) team = c;
        }
        // The first row with a participant or team role becomes the sub-header; with none in reach
        // the section reads every column.
        if (participants.empty() && team < 0) continue;
        section.subHeader = next;
        sheet.exclude(next, kExcludedSectionHeader);
        if (!participants.empty()) {
          // Participant columns win over a team column; only the leftmost team column is kept.
          section.groups = groupParticipantColumns(sheet.cells(next), participants);
        } else {
          section.teamColumns = std::vector<int>{team};
        }
        break;
      }
      continue;
    }

    const auto& cells = sheet.cells(row);
    const ColumnsTeam team = !section.groups.empty() ? teamFromGroups(cells, section.groups)
                                                     : teamFromColumns(cells, section.teamColumns);
    // A row with no team text is dropped without being excluded.
    if (team.team.empty()) continue;
    ImportReviewRow out = sheet.candidate(row, team.columns);
    out.division = division;
    out.team = team.team;
    if (division.empty()) {
      out.reasons.push_back(kReasonNeedsDivision);
      out.warnings.push_back(kWarnNoDivision);
      out.confidence = "low";
    } else {
      // A division equal to the sheet-name one is credited to the sheet name.
      out.reasons.push_back(division == start ? kReasonSheetNameDivision : kReasonSectionMarker);
      out.confidence = hasDivisionWords(division) ? "high" : "medium";
    }
    if (team.joined) out.reasons.push_back(kReasonJoinedAdjacent);
    // For example rows under the second marker of sheet "Teams" get "Teams::2".
    out.fallbackGroup = sheet.name() + "::" + std::to_string(block);
    settleInclusion(out);
    rows.push_back(std::move(out));
  }
  return rows;
}

}  // namespace courtlark::import
