#include "import/review_text.hpp"

#include "common/json_text.hpp"

namespace courtlark::import {

namespace {

// The writers of the records in lists, declared first for writeList.
void write(TextBuffer& out, const SheetMapping& mapping);
void write(TextBuffer& out, const IgnoredSheet& sheet);

void write(TextBuffer& out, const RowSource& source) {
  JsonObjectWriter w(out);
  w.text("sheet", source.sheet);
  w.integer("row", source.row);
  w.integers("columns", source.columns);
  w.end();
}

void write(TextBuffer& out, const ImportReviewRow& row) {
  JsonObjectWriter w(out);
  w.text("id", row.id);
  w.text("division", row.division);
  w.text("team", row.team);
  w.member("source");
  write(out, row.source);
  w.text("confidence", row.confidence);
  w.texts("reasons", row.reasons);
  w.texts("warnings", row.warnings);
  w.boolean("included", row.included);
  w.text("fallbackGroup", row.fallbackGroup);
  w.text("duplicate", row.duplicate);
  w.end();
}

void write(TextBuffer& out, const IgnoredImportRow& row) {
  JsonObjectWriter w(out);
  w.member("source");
  write(out, row.source);
  w.text("preview", row.preview);
  w.text("reason", row.reason);
  w.end();
}

void write(TextBuffer& out, const IgnoredColumn& column) {
  JsonObjectWriter w(out);
  w.integer("column", column.column);
  w.text("header", column.header);
  w.text("reason", column.reason);
  w.end();
}

template <typename Record>
void writeList(TextBuffer& out, const std::vector<Record>& records) {
  writeJsonArray(out, records, [](TextBuffer& o, const Record& r) { write(o, r); });
}

void write(TextBuffer& out, const SheetMapping& mapping) {
  JsonObjectWriter w(out);
  w.text("sheet", mapping.sheet);
  w.boolean("selected", mapping.selected);
  w.text("layout", mapping.layout);
  w.integer("headerRow", mapping.headerRow);
  w.integer("divisionColumn", mapping.divisionColumn);
  w.integer("teamColumn", mapping.teamColumn);
  w.integers("participantColumns", mapping.participantColumns);
  w.member("ignoredColumns");
  writeList(out, mapping.ignoredColumns);
  w.integer("foundRows", mapping.foundRows);
  w.text("reason", mapping.reason);
  w.end();
}

void write(TextBuffer& out, const IgnoredSheet& sheet) {
  JsonObjectWriter w(out);
  w.text("sheet", sheet.sheet);
  w.text("reason", sheet.reason);
  w.end();
}

}  // namespace

std::string reviewJsonText(const ImportReview& review) {
  TextBuffer out(4096 + 400 * review.rows.size());
  JsonObjectWriter w(out);
  w.text("sourceName", review.sourceName);
  w.member("rows");
  writeList(out, review.rows);
  w.member("ignoredRows");
  writeList(out, review.ignoredRows);
  w.member("mappings");
  writeList(out, review.mappings);
  w.texts("newDivisions", review.newDivisions);
  w.member("ignoredSheets");
  writeList(out, review.ignoredSheets);
  w.texts("warnings", review.warnings);
  w.texts("errors", review.errors);
  w.end();
  return out.str();
}

}  // namespace courtlark::import
