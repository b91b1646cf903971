/*
 * Wraps one import sheet for the layout readers. Every cell is cleaned once in the constructor.
 * Header roles are worked out a whole row at a time on first use, and header-likeness is cached
 * per row, which is why those members are mutable behind const methods. Excluded rows are appended
 * to the caller's list, and candidates get an id and 1-based source columns. The sheet, division
 * names and excluded list are held by reference, so they must outlive the context.
 */
#include "import/sheet_context.hpp"

#include "import/messages.hpp"
#include "import/predicates.hpp"
#include "import/text_forms.hpp"
#include "import/unicode_text.hpp"

namespace courtlark::import {

namespace {

// Returned by reference for columns outside a row, so it needs static lifetime.
const std::string kEmpty;

// The first `limit` characters of the text.
std::string cutToCharacters(const std::string& text, size_t limit) {
  // Counts code points rather than bytes, so a character is never split; text within the limit
  // comes back unchanged.
  const std::u32string wide = decodeUtf8(text);
  if (wide.size() <= limit) return text;
  return encodeUtf8(std::u32string_view(wide).substr(0, limit));
}

}  // namespace

SheetContext::SheetContext(const ImportSheet& sheet, const std::vector<std::string>& divisionNames,
                           std::vector<IgnoredImportRow>& excluded)
    : sheet_(sheet), divisionNames_(divisionNames), excluded_(excluded) {
  cells_.reserve(sheet.rows.size());
  for (const auto& row : sheet.rows) {
    std::vector<std::string> cleaned;
    cleaned.reserve(row.size());
    for (const auto& cell : row) cleaned.push_back(cleanCell(cell));
    cells_.push_back(std::move(cleaned));
  }
  roles_.resize(cells_.size());
  rolesKnown_.assign(cells_.size(), false);
  headerLike_.assign(cells_.size(), -1);
  nameIsDivision_ = sheetNameIsDivision(sheet.name, divisionNames);
}

const std::string& SheetContext::cell(size_t row, int column) const {
  const auto& cells = cells_[row];
  // Rows may differ in width, so a negative or out-of-range column reads as empty; the row itself
  // must be below rowCount().
  if (column < 0 || column >= static_cast<int>(cells.size())) return kEmpty;
  return cells[column];
}

bool SheetContext::isBlank(size_t row) const {
  for (const auto& cell : cells_[row]) {
    if (!cell.empty()) return false;
  }
  return true;
}

std::vector<int> SheetContext::nonEmptyColumns(size_t row) const {
  std::vector<int> columns;
  for (size_t c = 0; c < cells_[row].size(); ++c) {
    if (!cells_[row][c].empty()) columns.push_back(static_cast<int>(c));
  }
  return columns;
}

std::string SheetContext::firstValue(size_t row) const {
  for (const auto& cell : cells_[row]) {
    if (!cell.empty()) return cell;
  }
  return "";
}

HeaderRole SheetContext::role(size_t row, int column) const {
  // Works out the roles of the whole row at once; roles line up with the cells by index.
  if (!rolesKnown_[row]) {
    auto& roles = roles_[row];
    for (const auto& cell : cells_[row]) roles.push_back(headerRole(cell));
    rolesKnown_[row] = true;
  }
  const auto& roles = roles_[row];
  if (column < 0 || column >= static_cast<int>(roles.size())) return HeaderRole::None;
  return roles[column];
}

bool SheetContext::isHeaderLike(size_t row) const {
  if (headerLike_[row] < 0) {
    int named = 0;
    bool everyValueHasRole = true;
    for (size_t c = 0; c < cells_[row].size(); ++c) {
      const HeaderRole r = role(row, static_cast<int>(c));
      if (r != HeaderRole::None && r != HeaderRole::Ignored) ++named;
      if (r == HeaderRole::None && !cells_[row][c].empty()) everyValueHasRole = false;
    }
    // For example "Team | Notes", with Notes in the Ignored role, is header-like (one named role,
    // and every value has a role), while "Team | Ann Lee" with no role on the name is not.
    headerLike_[row] = (named >= 2 || (named >= 1 && everyValueHasRole)) ? 1 : 0;
  }
  return headerLike_[row] == 1;
}

void SheetContext::exclude(size_t row, const char* reason, std::vector<int> columns) const {
  if (columns.empty()) columns = nonEmptyColumns(row);
  std::string preview;
  // The preview joins every non-empty cell even when only some columns are recorded.
  for (const auto& cell : cells_[row]) {
    if (cell.empty()) continue;
    if (!preview.empty()) preview += kPreviewSeparator;
    preview += cell;
  }
  IgnoredImportRow ignored;
  ignored.source.sheet = sheet_.name;
  ignored.source.row = rowNumber(row);
  for (int column : columns) ignored.source.columns.push_back(column + 1);
  ignored.preview = cutToCharacters(preview, kPreviewLength);
  ignored.reason = reason;
  excluded_.push_back(std::move(ignored));
}

ImportReviewRow SheetContext::candidate(size_t row, const std::vector<int>& columns) const {
  ImportReviewRow out;
  out.source.sheet = sheet_.name;
  out.source.row = rowNumber(row);
  std::string joined;
  for (int column : columns) {
    out.source.columns.push_back(column + 1);
    if (!joined.empty()) joined.push_back('-');
    joined += std::to_string(column + 1);
  }
  // For example columns {0, 2} on row number 5 of sheet "Teams" give "Teams:5:1-3".
  out.id = sheet_.name + ":" + std::to_string(out.source.row) + ":" + joined;
  return out;
}

void settleInclusion(ImportReviewRow& row) {
  row.included = !row.division.empty() && !row.team.empty() && row.confidence != "low";
}

}  // namespace courtlark::import
