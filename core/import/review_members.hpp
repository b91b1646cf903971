// The import review's members, named once, in the order in which they are
// written (see model/record_members.hpp). The review goes to the page and
// comes back for committing; reading it back takes only what the commit
// uses, so the members the review rebuilds each time are Skipped.
#pragma once

#include "import/import_records.hpp"
#include "model/record_members.hpp"

namespace courtlark {

template <>
struct RecordInfo<import::ImportReview> {
  // Every record of the review carries the label "import review"; only the name tells them apart.
  static constexpr const char* name = "ImportReview";
  static constexpr const char* label = "import review";
};
template <>
struct RecordInfo<import::ImportReviewRow> {
  static constexpr const char* name = "ImportReviewRow";
  static constexpr const char* label = "import review";
};
template <>
struct RecordInfo<import::RowSource> {
  static constexpr const char* name = "RowSource";
  static constexpr const char* label = "import review";
};
template <>
struct RecordInfo<import::IgnoredImportRow> {
  static constexpr const char* name = "IgnoredImportRow";
  static constexpr const char* label = "import review";
};
template <>
struct RecordInfo<import::SheetMapping> {
  static constexpr const char* name = "SheetMapping";
  static constexpr const char* label = "import review";
};
template <>
struct RecordInfo<import::IgnoredColumn> {
  static constexpr const char* name = "IgnoredColumn";
  static constexpr const char* label = "import review";
};
template <>
struct RecordInfo<import::IgnoredSheet> {
  static constexpr const char* name = "IgnoredSheet";
  static constexpr const char* label = "import review";
};

namespace import {

// Every record of an import review.
using ReviewRecords = RecordList<ImportReview, ImportReviewRow, RowSource, IgnoredImportRow,
                                 SheetMapping, IgnoredColumn, IgnoredSheet>;

// Taking Self& under the RecordOf constraint lets one visit list serve const records as well, and
// reviewJsonText writes through it.
template <RecordOf<ImportReview> Self, typename Visit>
void members(Self& r, Visit&& visit) {
  // The visit order is the key order in the written JSON, so reordering these calls reorders
  // reviewJsonText's output.
  visit("sourceName", r.sourceName, WhenAbsent::ReadsEmpty);
  visit("rows", r.rows);
  // ignoredRows, mappings and ignoredSheets are Skipped: commitImportReview reads none of them.
  visit("ignoredRows", r.ignoredRows, WhenAbsent::Skipped);
  visit("mappings", r.mappings, WhenAbsent::Skipped);
  visit("newDivisions", r.newDivisions, WhenAbsent::ReadsEmpty);
  visit("ignoredSheets", r.ignoredSheets, WhenAbsent::Skipped);
  visit("warnings", r.warnings, WhenAbsent::ReadsEmpty);
  // The commit's first check reads errors, so a review sent back with errors still fails there.
  visit("errors", r.errors, WhenAbsent::ReadsEmpty);
}

template <RecordOf<ImportReviewRow> Self, typename Visit>
void members(Self& row, Visit&& visit) {
  visit("id", row.id, WhenAbsent::ReadsEmpty);
  // division and team carry no WhenAbsent argument; commitImportReview trims and requires both on
  // every included row.
  visit("division", row.division);
  visit("team", row.team);
  visit("source", row.source);
  visit("confidence", row.confidence, WhenAbsent::ReadsEmpty);
  visit("reasons", row.reasons, WhenAbsent::ReadsEmpty);
  visit("warnings", row.warnings, WhenAbsent::ReadsEmpty);
  // included chooses which rows the commit turns into teams.
  visit("included", row.included);
  visit("fallbackGroup", row.fallbackGroup);
  // Any value here lets the commit accept a row whose identity is already taken.
  visit("duplicate", row.duplicate);
}

template <RecordOf<RowSource> Self, typename Visit>
void members(Self& source, Visit&& visit) {
  visit("sheet", source.sheet, WhenAbsent::ReadsEmpty);
  // The row number appears in the commit's duplicate sentence.
  visit("row", source.row);
  visit("columns", source.columns, WhenAbsent::ReadsEmpty);
}

template <RecordOf<IgnoredImportRow> Self, typename Visit>
void members(Self& row, Visit&& visit) {
  visit("source", row.source);
  visit("preview", row.preview);
  visit("reason", row.reason);
}

template <RecordOf<SheetMapping> Self, typename Visit>
void members(Self& mapping, Visit&& visit) {
  // The mapping's members carry no WhenAbsent argument; the whole list is Skipped when a review is
  // read back.
  visit("sheet", mapping.sheet);
  visit("selected", mapping.selected);
  visit("layout", mapping.layout);
  visit("headerRow", mapping.headerRow);
  visit("divisionColumn", mapping.divisionColumn);
  visit("teamColumn", mapping.teamColumn);
  visit("participantColumns", mapping.participantColumns);
  visit("ignoredColumns", mapping.ignoredColumns);
  visit("foundRows", mapping.foundRows);
  visit("reason", mapping.reason);
}

template <RecordOf<IgnoredColumn> Self, typename Visit>
void members(Self& column, Visit&& visit) {
  visit("column", column.column);
  visit("header", column.header);
  visit("reason", column.reason);
}

template <RecordOf<IgnoredSheet> Self, typename Visit>
void members(Self& sheet, Visit&& visit) {
  visit("sheet", sheet.sheet);
  visit("reason", sheet.reason);
}

}  // namespace import

}  // namespace courtlark
