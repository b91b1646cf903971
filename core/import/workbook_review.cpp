/*
 * Builds the import review in fixed steps. If rows or cells are over the limits, the workbook is
 * answered with the limit sentences alone. Otherwise each sheet is reviewed and its rows, mapping
 * and ignored sheet are collected, and rows without a division are given one. Finally every
 * division label is matched to the tournament's division or to a single new name, and duplicates
 * are marked. The division step must run before matching so that fallback names are normalized and
 * checked for duplicates like any other label.
 */
#include "import/workbook_review.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "import/division_keys.hpp"
#include "import/messages.hpp"
#include "import/sheet_review.hpp"
#include "import/text_forms.hpp"
#include "import/workbook_limits.hpp"

namespace courtlark::import {

namespace {

constexpr int kLettersInAlphabet = 26;

void removeText(std::vector<std::string>& texts, const char* text) {
  texts.erase(std::remove(texts.begin(), texts.end(), text), texts.end());
}

// Low confidence becomes medium and higher confidence stays; the row is included and loses the
// missing-division reason and warning.
void giveDivision(ImportReviewRow& row, const std::string& name, const std::string& reason) {
  row.division = name;
  if (row.confidence == "low") row.confidence = "medium";
  row.included = true;
  removeText(row.reasons, kReasonNeedsDivision);
  removeText(row.warnings, kWarnNoDivision);
  row.reasons.push_back(reason);
}

std::optional<std::string> selectedName(const std::vector<Division>& divisions,
                                        const std::optional<Division>& selected) {
  if (!selected) return std::nullopt;
  for (const auto& division : divisions) {
    if (division.id == selected->id) {
      // The id lookup gives the division's current name; an empty name counts as none, so the rows
      // are grouped instead.
      return division.name.empty() ? std::nullopt : std::optional(division.name);
    }
  }
  return selected->name.empty() ? std::nullopt : std::optional(selected->name);
}

// Rows with a team but no division join the selected division, or are
// grouped by the block they stood in and named Division A, B, …
void assignMissingDivisions(std::vector<ImportReviewRow>& rows,
                            const std::vector<Division>& divisions,
                            const std::optional<Division>& selected) {
  auto needsDivision = [](const ImportReviewRow& row) {
    return !row.team.empty() && row.division.empty();
  };
  if (const auto name = selectedName(divisions, selected)) {
    for (auto& row : rows) {
      if (needsDivision(row)) giveDivision(row, *name, kReasonSelectedDivisionPrefix + *name + ".");
    }
    return;
  }
  std::vector<std::string> groupOrder;
  std::map<std::string, std::vector<size_t>> members;
  bool anyDivision = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].division.empty()) anyDivision = true;
    if (!needsDivision(rows[i])) continue;
    // Groups are keyed by the row's fallback group, or else its sheet name; groupOrder keeps the
    // order of first appearance, so the letters follow the source.
    const std::string group = rows[i].fallbackGroup.value_or(rows[i].source.sheet);
    auto& list = members[group];
    if (list.empty()) groupOrder.push_back(group);
    list.push_back(i);
  }
  // Holds the keys of the tournament's divisions and of labels already in the rows, so a fallback
  // name never collides with either.
  std::set<std::string> used;
  for (const auto& division : divisions) used.insert(divisionKey(division.name));
  for (const auto& row : rows) {
    if (!row.division.empty()) used.insert(divisionKey(row.division));
  }
  size_t next = 0;
  for (const auto& group : groupOrder) {
    const auto& list = members[group];
    // When some row has a division, a lone unlabelled row is left without one; when no row has
    // one, even a one-row group is named.
    if (anyDivision && list.size() < 2) continue;
    std::string name = fallbackDivisionName(next++);
    while (used.count(divisionKey(name))) name = fallbackDivisionName(next++);
    used.insert(divisionKey(name));
    for (size_t i : list) giveDivision(rows[i], name, kReasonGroupedPrefix + name + ".");
  }
}

void matchDivisionsAndDuplicates(ImportReview& review, const std::vector<Division>& divisions,
                                 const std::vector<Team>& teams) {
  std::map<std::string, std::string> existingByKey;
  // emplace keeps the first division found for each key.
  for (const auto& division : divisions) existingByKey.emplace(divisionKey(division.name), division.name);
  const std::set<std::string> existingTeams = registeredTeamIdentities(divisions, teams);
  std::map<std::string, std::string> newNameByKey;
  std::set<std::string> takenTeams;
  for (auto& row : review.rows) {
    if (!row.division.empty()) {
      const std::string key = divisionKey(row.division);
      const auto existing = existingByKey.find(key);
      if (existing != existingByKey.end()) {
        row.division = existing->second;
        row.reasons.push_back(kReasonMatchedExisting);
      } else {
        const auto known = newNameByKey.find(key);
        // The first label seen for a key fixes the new name; later spellings of the same division
        // reuse it.
        const std::string name =
            known != newNameByKey.end() ? known->second : canonicalDivisionName(row.division);
        newNameByKey.emplace(key, name);
        if (name != row.division) row.reasons.push_back(kReasonNormalizedName);
        row.division = name;
        if (std::find(review.newDivisions.begin(), review.newDivisions.end(), name) ==
            review.newDivisions.end()) {
          review.newDivisions.push_back(name);
        }
      }
    }
    // The identity uses the final division name, so spellings matched above compare equal.
    if (row.division.empty() || row.team.empty()) continue;
    const std::string identity = teamIdentity(row.division, row.team);
    if (existingTeams.count(identity)) {
      row.duplicate = "existing";
      row.included = false;
      row.warnings.push_back(kWarnExistingTeam);
    } else if (takenTeams.count(identity)) {
      row.duplicate = "source";
      row.included = false;
      row.warnings.push_back(kWarnSourceDuplicate);
    } else if (row.included) {
      takenTeams.insert(identity);
    }
  }
}

}  // namespace

std::string fallbackDivisionName(size_t index) {
  std::string letters;
  size_t n = index + 1;
  while (n > 0) {
    // Bijective base 26: index 25 gives n 26 and digit 25, so "Z"; index 26 gives n 27 and digits
    // 0 then 0, so "AA".
    const size_t digit = (n - 1) % kLettersInAlphabet;
    letters.insert(letters.begin(), static_cast<char>('A' + digit));
    n = (n - 1) / kLettersInAlphabet;
  }
  return kFallbackDivisionPrefix + letters;
}

ImportReview reviewImportWorkbook(const ImportWorkbook& workbook,
                                  const std::vector<Division>& divisions,
                                  const std::vector<Team>& teams,
                                  const std::optional<Division>& selected) {
  const LimitTally tally = tallyWorkbook(workbook);
  if (tally.contentOverLimits()) return failedReview(workbook.sourceName, tally.errors());
  ImportReview review;
  review.sourceName = workbook.sourceName;
  std::vector<std::string> divisionNames;
  for (const auto& division : divisions) divisionNames.push_back(division.name);
  for (const auto& sheet : workbook.sheets) {
    // ignoredRows is shared across sheets, so the warning below counts the ignored rows of every
    // sheet.
    SheetReview sheetReview = reviewSheet(sheet, divisionNames, review.ignoredRows);
    for (auto& row : sheetReview.rows) review.rows.push_back(std::move(row));
    review.mappings.push_back(std::move(sheetReview.mapping));
    if (sheetReview.ignoredSheet) review.ignoredSheets.push_back(*sheetReview.ignoredSheet);
  }
  assignMissingDivisions(review.rows, divisions, selected);
  matchDivisionsAndDuplicates(review, divisions, teams);
  if (!review.ignoredRows.empty()) {
    review.warnings.push_back(std::to_string(review.ignoredRows.size()) + kIgnoredRowsEnd);
  }
  const bool anyReady = std::any_of(review.rows.begin(), review.rows.end(), [](const auto& row) {
    return row.included && !row.division.empty() && !row.team.empty();
  });
  if (!anyReady) review.warnings.push_back(kNothingReady);
  // The content limits returned earlier, so only the sheet-count sentence can appear here; it
  // blocks the commit without hiding the review.
  review.errors = tally.errors();
  return review;
}

}  // namespace courtlark::import
