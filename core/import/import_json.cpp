/*
 * Converts import workbooks and reviews between JSON and their model records. A workbook's whole
 * form (each sheet, row, cell type, row number and hidden flag) is checked and its size tallied by
 * a LimitTally before any cell is copied. Sheets are built only when the content stays within
 * limits. Review records are read and written field by field through members(), with readValue and
 * writeMember choosing the handling by each field's type. Any form error throws a Failure carrying
 * the workbook or review message.
 */
#include "import/import_json.hpp"

#include "common/failure.hpp"
#include "import/messages.hpp"
#include "import/review_members.hpp"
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
  // An absent member gives nullptr, which the callers treat as "not supplied".
  return found == object.end() ? nullptr : &*found;
}

// A cell as text: readers give strings, but a number or a flag is taken as
// written and a null as empty.
std::string cellText(const Json& cell) {
  if (cell.is_string()) return cell.get<std::string>();
  if (cell.is_null()) return "";
  // Numbers and flags become text through displayValue.
  if (cell.is_number() || cell.is_boolean()) return displayValue(cell);
  // Only arrays and objects get here, and checkSheet has already rejected those through isCell.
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
    // The tally counts every cell, empty ones included.
    cells += row.size();
  }
  if (const Json* numbers = member(value, "rowNumbers")) {
    if (!numbers->is_array()) badWorkbook();
    for (const auto& number : *numbers) {
      // Whole numbers written with a fraction part, such as 3.0, are accepted alongside plain
      // integers.
      if (!number.is_number_integer() && !(number.is_number() && isWholeNumber(number))) {
        badWorkbook();
      }
    }
  }
  if (const Json* hidden = member(value, "hidden")) {
    if (!hidden->is_boolean()) badWorkbook();
  }
  // The sheet is tallied by name, row count and cell count.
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
    // A whole number such as 3.0 becomes 3 here, since the check has ruled out fractions.
    for (const auto& number : *numbers) list.push_back(number.get<int64_t>());
    sheet.rowNumbers = std::move(list);
  }
  if (const Json* hidden = member(value, "hidden")) sheet.hidden = hidden->get<bool>();
  return sheet;
}

// One member of the review read by its type; any wrong form fails with the
// review's one sentence.
template <typename T>
void readValue(const Json& value, T& out);

template <IsRecord Record>
void readRecord(const Json& value, Record& record) {
  if (!value.is_object()) badReview();
  // A member with no stated rule must be present. Skipped members are never read. A missing
  // optional member, or one marked ReadsEmpty, leaves its field as it was.
  members(record, [&](const char* key, auto& field, WhenAbsent absent = WhenAbsent::Fails) {
    if (absent == WhenAbsent::Skipped) return;
    const Json* found = member(value, key);
    if (found) {
      readValue(*found, field);
    } else if (!kIsOptional<decltype(field)> && absent != WhenAbsent::ReadsEmpty) {
      badReview();
    }
  });
}

template <typename T>
void readValue(const Json& value, T& out) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) badReview();
    out = value.get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) badReview();
    out = value.get<bool>();
  } else if constexpr (std::is_same_v<T, int64_t>) {
    // A row number as the page's numbers carry it: any whole number.
    if (!value.is_number() || !isWholeNumber(value)) badReview();
    out = value.get<int64_t>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (!value.is_number_integer()) badReview();
    // Unlike the int64_t case, a plain int needs an integer in the JSON, so 2.0 fails here.
    out = value.get<int>();
  } else if constexpr (kIsOptional<T>) {
    // The optional is filled before reading, so it stays set even if the read then throws.
    readValue(value, out.emplace());
  } else if constexpr (IsRecord<T>) {
    readRecord(value, out);
  } else {
    // A list: of texts, numbers or records.
    if (!value.is_array()) badReview();
    // The list is cleared and rebuilt. A bad element throws partway through, leaving the elements
    // before it in place.
    out.clear();
    for (const auto& element : value) readValue(element, out.emplace_back());
  }
}

// A member of the review written by its type.
template <typename T>
void writeMember(Json& out, const char* key, const T& field);

template <IsRecord Record>
Json recordToJson(const Record& record) {
  Json out = Json::object();
  members(record,
          [&](const char* key, const auto& field, auto...) { writeMember(out, key, field); });
  return out;
}

template <typename T>
void writeMember(Json& out, const char* key, const T& field) {
  if constexpr (kIsOptional<T>) {
    // An empty optional writes no key at all.
    if (field) writeMember(out, key, *field);
  } else if constexpr (IsRecord<T>) {
    out[key] = recordToJson(field);
  } else if constexpr (ListOfRecordsType<T>::value) {
    Json list = Json::array();
    for (const auto& record : field) list.push_back(recordToJson(record));
    out[key] = std::move(list);
  } else {
    out[key] = field;
  }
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
  // Every sheet is checked before any sheet is built.
  for (const auto& sheet : *sheets) checkSheet(sheet, tally);
  return *sheets;
}

}  // namespace

BoundedWorkbook readWorkbookJson(const Json& value) {
  BoundedWorkbook read;
  LimitTally tally;
  const Json& sheets = checkWorkbook(value, tally, read.workbook.sourceName);
  read.limitErrors = tally.errors();
  // Limit errors are always returned. The sheets stay empty whenever the content is over limits.
  read.complete = !tally.contentOverLimits();
  if (!read.complete) return read;
  read.workbook.sheets.reserve(sheets.size());
  for (const auto& sheet : sheets) read.workbook.sheets.push_back(sheetFromJson(sheet));
  return read;
}

// This runs the same form checks, so a malformed workbook still throws. It builds no sheets and
// discards the source name.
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
    // rowNumbers and hidden are written only when set, matching how checkSheet treats them as
    // optional.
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
  ImportReview review;
  readRecord(value, review);
  return review;
}

Json toJson(const ImportReviewRow& row) { return recordToJson(row); }

Json toJson(const ImportReview& review) { return recordToJson(review); }

}  // namespace courtlark::import
