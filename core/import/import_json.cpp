#include "import/import_json.hpp"

#include "common/failure.hpp"
#include "import/messages.hpp"
#include "import/workbook_limits.hpp"

namespace courtlark::import {

ImportReview failedReview(const std::string& sourceName, const std::string& error) {
  return failedReview(sourceName, std::vector<std::string>{error});
}

ImportReview failedReview(const std::string& sourceName, std::vector<std::string> errors) {
  ImportReview review;
  review.sourceName = sourceName;
  review.errors = std::move(errors);
  return review;
}

namespace {

[[noreturn]] void badWorkbook() { throw Failure(kBadWorkbook); }
[[noreturn]] void badReview() { throw Failure(kBadReview); }

const Json* member(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// A cell as text: readers give strings, but a number or a flag is taken as
// written and a null as empty.
std::string cellText(const Json& cell) {
  if (cell.is_string()) return cell.get<std::string>();
  if (cell.is_null()) return "";
  if (cell.is_number() || cell.is_boolean()) return displayValue(cell);
  badWorkbook();
}

bool isCell(const Json& cell) {
  return cell.is_string() || cell.is_null() || cell.is_number() || cell.is_boolean();
}

// Checks one sheet's form without copying a cell and adds it to the tally.
void checkSheet(const Json& value, LimitTally& tally) {
  if (!value.is_object()) badWorkbook();
  const Json* name = member(value, "name");
  const Json* rows = member(value, "rows");
  if (!name || !name->is_string() || !rows || !rows->is_array()) badWorkbook();
  size_t cells = 0;
  for (const auto& row : *rows) {
    if (!row.is_array()) badWorkbook();
    for (const auto& cell : row) {
      if (!isCell(cell)) badWorkbook();
    }
    cells += row.size();
  }
  if (const Json* numbers = member(value, "rowNumbers")) {
    if (!numbers->is_array()) badWorkbook();
    for (const auto& number : *numbers) {
      if (!number.is_number_integer() && !(number.is_number() && isWholeNumber(number))) {
        badWorkbook();
      }
    }
  }
  if (const Json* hidden = member(value, "hidden")) {
    if (!hidden->is_boolean()) badWorkbook();
  }
  tally.addSheet(name->get_ref<const std::string&>(), rows->size(), cells);
}

// A sheet whose form checkSheet has accepted.
ImportSheet sheetFromJson(const Json& value) {
  ImportSheet sheet;
  sheet.name = value.at("name").get<std::string>();
  const Json& rows = value.at("rows");
  sheet.rows.reserve(rows.size());
  for (const auto& row : rows) {
    std::vector<std::string> cells;
    cells.reserve(row.size());
    for (const auto& cell : row) cells.push_back(cellText(cell));
    sheet.rows.push_back(std::move(cells));
  }
  if (const Json* numbers = member(value, "rowNumbers")) {
    std::vector<int64_t> list;
    list.reserve(numbers->size());
    for (const auto& number : *numbers) list.push_back(number.get<int64_t>());
    sheet.rowNumbers = std::move(list);
  }
  if (const Json* hidden = member(value, "hidden")) sheet.hidden = hidden->get<bool>();
  return sheet;
}

std::string textMember(const Json& object, const char* name, bool required) {
  const Json* value = member(object, name);
  if (!value) {
    if (required) badReview();
    return "";
  }
  if (!value->is_string()) badReview();
  return value->get<std::string>();
}

std::vector<std::string> textsMember(const Json& object, const char* name) {
  std::vector<std::string> out;
  const Json* value = member(object, name);
  if (!value) return out;
  if (!value->is_array()) badReview();
  for (const auto& item : *value) {
    if (!item.is_string()) badReview();
    out.push_back(item.get<std::string>());
  }
  return out;
}

RowSource sourceFromJson(const Json& value) {
  if (!value.is_object()) badReview();
  RowSource source;
  source.sheet = textMember(value, "sheet", false);
  const Json* row = member(value, "row");
  if (!row || !row->is_number() || !isWholeNumber(*row)) badReview();
  source.row = row->get<int64_t>();
  if (const Json* columns = member(value, "columns")) {
    if (!columns->is_array()) badReview();
    for (const auto& column : *columns) {
      if (!column.is_number_integer()) badReview();
      source.columns.push_back(column.get<int>());
    }
  }
  return source;
}

ImportReviewRow rowFromJson(const Json& value) {
  if (!value.is_object()) badReview();
  ImportReviewRow row;
  row.id = textMember(value, "id", false);
  row.division = textMember(value, "division", true);
  row.team = textMember(value, "team", true);
  const Json* source = member(value, "source");
  if (!source) badReview();
  row.source = sourceFromJson(*source);
  row.confidence = textMember(value, "confidence", false);
  row.reasons = textsMember(value, "reasons");
  row.warnings = textsMember(value, "warnings");
  const Json* included = member(value, "included");
  if (!included || !included->is_boolean()) badReview();
  row.included = included->get<bool>();
  if (member(value, "fallbackGroup")) row.fallbackGroup = textMember(value, "fallbackGroup", true);
  if (member(value, "duplicate")) row.duplicate = textMember(value, "duplicate", true);
  return row;
}

Json toJson(const RowSource& source) {
  Json out = Json::object();
  out["sheet"] = source.sheet;
  out["row"] = source.row;
  out["columns"] = source.columns;
  return out;
}

Json toJson(const SheetMapping& mapping) {
  Json out = Json::object();
  out["sheet"] = mapping.sheet;
  out["selected"] = mapping.selected;
  out["layout"] = mapping.layout;
  if (mapping.headerRow) out["headerRow"] = *mapping.headerRow;
  if (mapping.divisionColumn) out["divisionColumn"] = *mapping.divisionColumn;
  if (mapping.teamColumn) out["teamColumn"] = *mapping.teamColumn;
  out["participantColumns"] = mapping.participantColumns;
  Json ignored = Json::array();
  for (const auto& column : mapping.ignoredColumns) {
    ignored.push_back(
        Json{{"column", column.column}, {"header", column.header}, {"reason", column.reason}});
  }
  out["ignoredColumns"] = std::move(ignored);
  out["foundRows"] = mapping.foundRows;
  if (mapping.reason) out["reason"] = *mapping.reason;
  return out;
}

// Checks the whole workbook's form and tallies it; gives back its sheets.
const Json& checkWorkbook(const Json& value, LimitTally& tally, std::string& sourceName) {
  if (!value.is_object()) badWorkbook();
  if (const Json* source = member(value, "sourceName")) {
    if (!source->is_string()) badWorkbook();
    sourceName = source->get<std::string>();
  }
  const Json* sheets = member(value, "sheets");
  if (!sheets || !sheets->is_array()) badWorkbook();
  for (const auto& sheet : *sheets) checkSheet(sheet, tally);
  return *sheets;
}

}  // namespace

BoundedWorkbook readWorkbookJson(const Json& value) {
  BoundedWorkbook read;
  LimitTally tally;
  const Json& sheets = checkWorkbook(value, tally, read.workbook.sourceName);
  read.limitErrors = tally.errors();
  read.complete = !tally.contentOverLimits();
  if (!read.complete) return read;
  read.workbook.sheets.reserve(sheets.size());
  for (const auto& sheet : sheets) read.workbook.sheets.push_back(sheetFromJson(sheet));
  return read;
}

std::vector<std::string> workbookJsonLimitErrors(const Json& value) {
  LimitTally tally;
  std::string sourceName;
  checkWorkbook(value, tally, sourceName);
  return tally.errors();
}

Json toJson(const ImportWorkbook& workbook) {
  Json sheets = Json::array();
  for (const auto& sheet : workbook.sheets) {
    Json out = Json::object();
    out["name"] = sheet.name;
    out["rows"] = sheet.rows;
    if (sheet.rowNumbers) out["rowNumbers"] = *sheet.rowNumbers;
    if (sheet.hidden) out["hidden"] = *sheet.hidden;
    sheets.push_back(std::move(out));
  }
  Json out = Json::object();
  out["sourceName"] = workbook.sourceName;
  out["sheets"] = std::move(sheets);
  return out;
}

ImportReview reviewFromJson(const Json& value) {
  if (!value.is_object()) badReview();
  ImportReview review;
  review.sourceName = textMember(value, "sourceName", false);
  const Json* rows = member(value, "rows");
  if (!rows || !rows->is_array()) badReview();
  for (const auto& row : *rows) review.rows.push_back(rowFromJson(row));
  review.newDivisions = textsMember(value, "newDivisions");
  review.warnings = textsMember(value, "warnings");
  review.errors = textsMember(value, "errors");
  return review;
}

Json toJson(const ImportReviewRow& row) {
  Json out = Json::object();
  out["id"] = row.id;
  out["division"] = row.division;
  out["team"] = row.team;
  out["source"] = toJson(row.source);
  out["confidence"] = row.confidence;
  out["reasons"] = row.reasons;
  out["warnings"] = row.warnings;
  out["included"] = row.included;
  if (row.fallbackGroup) out["fallbackGroup"] = *row.fallbackGroup;
  if (row.duplicate) out["duplicate"] = *row.duplicate;
  return out;
}

Json toJson(const ImportReview& review) {
  Json out = Json::object();
  out["sourceName"] = review.sourceName;
  Json rows = Json::array();
  for (const auto& row : review.rows) rows.push_back(toJson(row));
  out["rows"] = std::move(rows);
  Json ignoredRows = Json::array();
  for (const auto& row : review.ignoredRows) {
    ignoredRows.push_back(
        Json{{"source", toJson(row.source)}, {"preview", row.preview}, {"reason", row.reason}});
  }
  out["ignoredRows"] = std::move(ignoredRows);
  Json mappings = Json::array();
  for (const auto& mapping : review.mappings) mappings.push_back(toJson(mapping));
  out["mappings"] = std::move(mappings);
  out["newDivisions"] = review.newDivisions;
  Json ignoredSheets = Json::array();
  for (const auto& sheet : review.ignoredSheets) {
    ignoredSheets.push_back(Json{{"sheet", sheet.sheet}, {"reason", sheet.reason}});
  }
  out["ignoredSheets"] = std::move(ignoredSheets);
  out["warnings"] = review.warnings;
  out["errors"] = review.errors;
  return out;
}

}  // namespace courtlark::import
