// Every fixed text of the team import: limits, source errors, the reasons
// and warnings the review shows beside a row, and the commit's failures.
#pragma once

#include <cstddef>

namespace courtlark::import {

// Limits of one import.
inline constexpr size_t kMaxFileBytes = 10 * 1024 * 1024;
// Limits of one import: sheets per workbook, rows per sheet and cells in all.
inline constexpr size_t kMaxSheets = 24;
inline constexpr size_t kMaxRowsPerSheet = 5000;
inline constexpr size_t kMaxCells = 100000;
// The kMaxCells figure written with a thousands separator for the cells sentence; the two must
// change together.
inline constexpr const char* kMaxCellsGrouped = "100,000";

// Source names.
inline constexpr const char* kPastedSourceName = "pasted.csv";

// Limit messages: "This workbook has {n} sheets; Courtlark supports up to {sheets}.",
// "{name} has more than {rows} rows.", "This workbook has more than {cells} cells."
inline constexpr const char* kTooManySheetsPrefix = "This workbook has ";
// Joined around the numbers, e.g. a sheet count of 30 reads "This workbook has 30 sheets;
// Courtlark supports up to 24."
inline constexpr const char* kTooManySheetsMiddle = " sheets; Courtlark supports up to ";
// Joined after the sheet's name, e.g. "Roster has more than 5000 rows."
inline constexpr const char* kTooManyRowsMiddle = " has more than ";
inline constexpr const char* kTooManyRowsEnd = " rows.";
// Joined around the cell limit, e.g. "This workbook has more than 100,000 cells."
inline constexpr const char* kTooManyCellsPrefix = "This workbook has more than ";
inline constexpr const char* kTooManyCellsEnd = " cells.";

// The delimited-text parser.
inline constexpr const char* kAfterQuotedField = "unexpected characters after a quoted field.";
// Parser sentences start in lower case because inspectImportText may put "Line n: " in front of a
// failure's message.
inline constexpr const char* kQuoteNotAtStart = "a quoted field must begin at the start of a field.";
inline constexpr const char* kUnterminatedQuote = "unterminated quoted field.";
inline constexpr const char* kLinePrefix = "Line ";
// The sentence used when a parse failure carries no line detail, or when some other exception
// escapes.
inline constexpr const char* kCsvNotParsed = "CSV could not be parsed.";

// Mapping layouts.
inline constexpr const char* kLayoutHeaderRow = "Header row";
// Names of the ways a sheet can be laid out, one per mapping layout.
inline constexpr const char* kLayoutDivisionColumns = "Division names as column headers";
inline constexpr const char* kLayoutSheetDivision = "Teams with sheet-name division";
inline constexpr const char* kLayoutSections = "Division sections";
// The names for sheets that give no teams, ignored or empty, next to the four layouts that do.
inline constexpr const char* kLayoutIgnored = "Ignored sheet";
inline constexpr const char* kLayoutEmpty = "Empty sheet";

// Reasons of candidate rows.
inline constexpr const char* kReasonDivisionFromLabel =
    "Read the division from a column or section label.";
// Reasons are full sentences shown as they stand; none is a key that code compares.
inline constexpr const char* kReasonSheetNameDivision = "Used the sheet name as the division.";
inline constexpr const char* kReasonNeedsDivision = "A division still needs to be selected.";
inline constexpr const char* kReasonCombinedIdentifier =
    "Combined participant rows that shared the same team identifier.";
inline constexpr const char* kReasonTeamColumn = "Used the explicit team column.";
inline constexpr const char* kReasonParticipantColumn =
    "Used the participant/name column as the team name.";
inline constexpr const char* kReasonJoinedParticipants =
    "Joined participant columns with \u201c / \u201d.";
inline constexpr const char* kReasonColumnHeaderDivision =
    "Used the division name from the column header.";
inline constexpr const char* kReasonSectionMarker =
    "Used the most recent division section marker.";
// Quotes the same separator as kTeamSeparator.
inline constexpr const char* kReasonJoinedAdjacent = "Joined adjacent values with \u201c / \u201d.";
// Ends in a comma and a space so that text can be appended.
inline constexpr const char* kReasonSelectedDivisionPrefix =
    "No division label was provided; assigned the selected division, ";
// Ends in a space so that text can be appended.
inline constexpr const char* kReasonGroupedPrefix =
    "No division label was available; grouped this row by its position and assigned ";
// Word order is part of the normalizing, as the sentence says; reviewDivisionKey likewise sorts
// words.
inline constexpr const char* kReasonMatchedExisting =
    "Matched an existing division after normalizing case, punctuation, and word order.";
inline constexpr const char* kReasonNormalizedName =
    "Normalized a common division abbreviation or spelling variation.";

// Warnings of candidate rows.
inline constexpr const char* kWarnNoDivision = "Choose a division before importing this row.";
inline constexpr const char* kWarnNoTeam =
    "Choose or enter a team name before importing this row.";
// Names the "Include anyway" choice that kCommitDuplicateEnd names too; both texts must keep the
// same wording.
inline constexpr const char* kWarnExistingTeam =
    "This team already exists in the tournament. Choose Include anyway only if this is "
    "intentional.";
// The warning for a team repeated within the source rows, as opposed to one already in the
// tournament.
inline constexpr const char* kWarnSourceDuplicate =
    "This team appears more than once in the selected source rows.";

// Reasons of excluded rows.
inline constexpr const char* kExcludedPreamble = "Title or preamble row.";
// Reasons for rows that the review leaves out, shown next to each ignored row.
inline constexpr const char* kExcludedRepeatedHeader = "Repeated header row.";
inline constexpr const char* kExcludedSectionMarker = "Division section marker.";
inline constexpr const char* kExcludedGroupMarker = "Unlabeled group marker.";
inline constexpr const char* kExcludedInstruction = "Instruction, contact, or total row.";
inline constexpr const char* kExcludedNothingFound =
    "No division or team value could be identified.";
// A broader reason than kExcludedRepeatedHeader and kExcludedInstruction, covering either case.
inline constexpr const char* kExcludedHeaderOrInstruction = "Header or instruction row.";
inline constexpr const char* kExcludedSectionHeader = "Section header row.";

// Reasons of sheets and metadata columns.
inline constexpr const char* kSheetNameUnrelated =
    "The sheet name suggests notes, instructions, scores, or unrelated data.";
// Sheet reasons explain why a sheet gave no teams.
inline constexpr const char* kSheetEmpty = "The sheet has no values.";
inline constexpr const char* kSheetNoTeams = "No team-like rows were found.";
// The reason given for each ignored column.
inline constexpr const char* kMetadataColumn =
    "Contact, payment, rating, or other metadata is not imported.";

// Review-level warnings: "{n} row(s) were ignored because …".
inline constexpr const char* kIgnoredRowsEnd =
    " row(s) were ignored because they look like headers, notes, totals, or unrelated data.";
// A review-level warning for a review with no row ready to import.
inline constexpr const char* kNothingReady =
    "No rows are ready to import yet. Select a sheet or resolve the flagged rows.";

// Commit failures: "Source row {row} duplicates an existing team. …".
inline constexpr const char* kCommitNothingSelected = "Select at least one ready row to import.";
// Thrown by commitImportReview when any included row's trimmed division or team is empty.
inline constexpr const char* kCommitUnresolved =
    "Resolve the division and team name on each selected row before importing.";
// Joined around the row's source number, e.g. "Source row 12 duplicates an existing team. Choose
// Include anyway if intentional."
inline constexpr const char* kCommitDuplicatePrefix = "Source row ";
inline constexpr const char* kCommitDuplicateEnd =
    " duplicates an existing team. Choose Include anyway if intentional.";

// A workbook or review handed to the door in the wrong shape.
inline constexpr const char* kBadWorkbook = "The import workbook is not in the expected form.";
// The review counterpart of kBadWorkbook, for a review that comes back in the wrong shape.
inline constexpr const char* kBadReview = "The import review is not in the expected form.";

// Pieces of generated texts.
inline constexpr const char* kPreviewSeparator = " \u00b7 ";
inline constexpr size_t kPreviewLength = 180;
inline constexpr const char* kTeamSeparator = " / ";
inline constexpr const char* kFallbackDivisionPrefix = "Division ";

}  // namespace courtlark::import
