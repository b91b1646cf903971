// A source over the limits is answered with the limit sentences alone, and
// reading it keeps no more than the limits allow, however large it is.
#include <gtest/gtest.h>

#include <functional>

#include "common/detailed_failure.hpp"
#include "common/failure.hpp"
#include "import/csv_parser.hpp"
#include "import/import_json.hpp"
#include "import/inspect_text.hpp"
#include "import/messages.hpp"
#include "import/review_text.hpp"
#include "import/workbook_review.hpp"

namespace courtlark::import {
namespace {

using Texts = std::vector<std::string>;

// The sentences are compared verbatim; the rows sentence names the source given to the reader.
const std::string kRowsSentence = "roster.csv has more than 5000 rows.";
const std::string kCellsSentence = "This workbook has more than 100,000 cells.";
const std::string kSheetsSentence = "This workbook has 25 sheets; Courtlark supports up to 24.";

// Far past every limit, and past the largest file the desk accepts.
constexpr size_t kHostileBytes = 12 * 1024 * 1024;
// A review of nothing but limit sentences is a few hundred bytes.
constexpr size_t kLimitAnswerBytes = 1024;

// `rows` lines of `columns` cells each.
std::string table(size_t rows, size_t columns) {
  // The first cell has no leading comma, so each line holds exactly `columns` cells.
  std::string line = "x";
  for (size_t c = 1; c < columns; ++c) line += ",x";
  line += "\n";
  std::string text;
  // Reserving up front avoids repeated regrowth when the tables reach several megabytes.
  text.reserve(line.size() * rows);
  for (size_t r = 0; r < rows; ++r) text += line;
  return text;
}

// Each case goes through both readCsvWorkbook and inspectImportText, which must report the same
// sentences and keep rows only when there are none.
TEST(ImportLimits, PastedTextAtEachLimit) {
  struct Case {
    const char* what;
    std::string text;
    Texts errors;
    size_t rows;  // kept when within the limits
  };
  const std::vector<Case> cases = {
      {"rows at the limit", table(5000, 1), {}, 5000},
      {"one row over", table(5001, 1), {kRowsSentence}, 0},
      {"blank lines are not rows", [] {
         std::string text;
         // Each pass adds one row plus an empty line and a whitespace-only line, so 15,000 lines
         // still count as 5000 rows.
         for (int r = 0; r < 5000; ++r) text += "x\n\n  \r\n";
         return text;
       }(), {}, 5000},
      {"a quoted line break stays in its row", [] {
         std::string text;
         // Each quoted cell spans two lines but belongs to a single row.
         for (int r = 0; r < 5000; ++r) text += "\"a\nb\",c\n";
         return text;
       }(), {}, 5000},
      {"cells at the limit in one row", table(1, 100000), {}, 1},
      {"one cell over in one row", table(1, 100001), {kCellsSentence}, 0},
      {"a line of delimiters alone is a row of cells", std::string(100000, ','), {kCellsSentence},
       0},
      {"cells at the limit over rows", table(5000, 20), {}, 5000},
      {"one cell over in the last row", table(4999, 20) + table(1, 21), {kCellsSentence}, 0},
      {"rows and cells over", table(5001, 20), {kRowsSentence, kCellsSentence}, 0},
      // Past one limit the rest is still counted for the other.
      {"wide rows first, then many narrow ones", table(2500, 40) + table(2501, 1),
       {kRowsSentence, kCellsSentence}, 0},
      {"many narrow rows first, then a wide one", table(5001, 1) + table(1, 100000),
       {kRowsSentence, kCellsSentence}, 0},
  };
  for (const auto& c : cases) {
    // Past any limit only the sentences come back; the workbook keeps its source name but no
    // sheets.
    const BoundedWorkbook read = readCsvWorkbook(c.text, "roster.csv");
    EXPECT_EQ(read.limitErrors, c.errors) << c.what;
    EXPECT_EQ(read.workbook.sourceName, "roster.csv") << c.what;
    if (c.errors.empty()) {
      ASSERT_EQ(read.workbook.sheets.size(), 1u) << c.what;
      EXPECT_EQ(read.workbook.sheets[0].rows.size(), c.rows) << c.what;
    } else {
      EXPECT_TRUE(read.workbook.sheets.empty()) << c.what << ": nothing kept past a limit";
    }

    // The review gets no divisions, teams or selected division, so only the limits decide its
    // errors.
    const ImportReview review = inspectImportText(c.text, {}, {}, "roster.csv", std::nullopt);
    EXPECT_EQ(review.errors, c.errors) << c.what;
    EXPECT_EQ(review.rows.size(), c.errors.empty() ? c.rows : 0u) << c.what;
  }
}

// Past a limit, every other part of the review stays empty, not just the rows.
TEST(ImportLimits, OverTheLimitsTheReviewIsTheSentencesAlone) {
  const ImportReview review =
      inspectImportText("Division,Team\n" + table(5001, 2), {}, {}, "roster.csv", std::nullopt);
  EXPECT_EQ(review.sourceName, "roster.csv");
  EXPECT_EQ(review.errors, (Texts{kRowsSentence}));
  EXPECT_TRUE(review.rows.empty());
  EXPECT_TRUE(review.ignoredRows.empty());
  EXPECT_TRUE(review.mappings.empty());
  EXPECT_TRUE(review.newDivisions.empty());
  EXPECT_TRUE(review.ignoredSheets.empty());
  EXPECT_TRUE(review.warnings.empty());
}

TEST(ImportLimits, ASyntaxErrorPastTheLimitsStillWins) {
  const std::string text = table(5001, 30) + "Ann,\"Lee\" x\n";
  const ImportReview review = inspectImportText(text, {}, {}, "roster.csv", std::nullopt);
  EXPECT_EQ(review.errors, (Texts{"Line 5002: unexpected characters after a quoted field."}));

  const ImportReview open =
      inspectImportText(table(1, 200000) + "\"never closed\n", {}, {}, "p.csv", std::nullopt);
  EXPECT_EQ(open.errors, (Texts{"Line 2: unterminated quoted field."}));
}

TEST(ImportLimits, ParserFailuresCarryTheSentences) {
  // The parser alone answers for the cells; rows are a sheet's concern.
  EXPECT_EQ(parseCsvRows(table(5001, 1), U',').size(), 5001u);
  EXPECT_EQ(parseCsvRows(table(1, 100000), U',').at(0).fields.size(), 100000u);

  struct Case {
    const char* what;
    std::function<void()> run;
    Texts errors;
  };
  const std::vector<Case> cases = {
      {"parser over the cells", [] { parseCsvRows(table(2, 50001), U','); }, {kCellsSentence}},
      {"workbook over the rows", [] { parseCsvWorkbook(table(5001, 1), "roster.csv"); },
       {kRowsSentence}},
      {"workbook over both", [] { parseCsvWorkbook(table(5001, 20), "roster.csv"); },
       {kRowsSentence, kCellsSentence}},
  };
  for (const auto& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const DetailedFailure& error) {
      std::string joined;
      // what() is the sentences joined by single spaces, and the "errors" detail holds them as a
      // JSON array.
      for (const auto& sentence : c.errors) joined += (joined.empty() ? "" : " ") + sentence;
      EXPECT_EQ(error.what(), joined) << c.what;
      EXPECT_EQ(error.details().at("errors"), Json(c.errors)) << c.what;
    }
  }
}

TEST(ImportLimits, HostileTextGetsASmallAnswer) {
  std::string rows;
  // Builds two-cell rows until the text reaches kHostileBytes, which passes both the row and cell
  // limits many times over.
  for (int r = 0; rows.size() < kHostileBytes; ++r) {
    rows += "Mixed 3.5,Ann" + std::to_string(r) + " Lee / Bo" + std::to_string(r) + " Park\n";
  }
  struct Case {
    const char* what;
    std::string text;
    Texts errors;
  };
  const std::vector<Case> cases = {
      {"pasted rows", std::move(rows), {"pasted.csv has more than 5000 rows.", kCellsSentence}},
      {"commas", std::string(kHostileBytes, ','), {kCellsSentence}},
  };
  for (const auto& c : cases) {
    const ImportReview review = inspectImportText(c.text, {}, {}, "pasted.csv", std::nullopt);
    EXPECT_EQ(review.errors, c.errors) << c.what;
    // The serialized review must stay small however large the input, since it carries only the
    // sentences.
    EXPECT_LT(reviewJsonText(review).size(), kLimitAnswerBytes) << c.what;
  }
}

// Every sheet is named "Mixed " plus its index and holds rows×columns copies of one cell.
ImportWorkbook workbookOf(size_t sheets, size_t rows, size_t columns) {
  ImportWorkbook workbook;
  workbook.sourceName = "season.xlsx";
  for (size_t s = 0; s < sheets; ++s) {
    workbook.sheets.push_back(
        {"Mixed " + std::to_string(s),
         std::vector<Texts>(rows, Texts(columns, "Ann / Bo " + std::to_string(s))), {}, {}});
  }
  return workbook;
}

TEST(ImportLimits, WorkbooksFromThePage) {
  // 2×50,000 is exactly 100,000 cells; the one pushed cell makes 100,001 across sheets.
  ImportWorkbook twoWide = workbookOf(2, 1, 50000);
  twoWide.sheets[1].rows[0].push_back("one more");
  // Too many sheets alone costs no more than the cells allow: such a workbook
  // is reviewed in full and its sentence only blocks the commit. Past the
  // rows or cells limits the sentences come alone and nothing is copied.
  struct Case {
    const char* what;
    ImportWorkbook workbook;
    Texts errors;
    bool reviewedInFull;
  };
  const std::vector<Case> cases = {
      {"sheets at the limit", workbookOf(24, 1, 1), {}, true},
      {"one sheet over", workbookOf(25, 1, 1), {kSheetsSentence}, true},
      {"rows at the limit", workbookOf(1, 5000, 1), {}, true},
      {"empty rows still count as rows", workbookOf(1, 5001, 0),
       {"Mixed 0 has more than 5000 rows."}, false},
      {"cells at the limit over sheets", workbookOf(2, 1, 50000), {}, true},
      {"one cell over across sheets", std::move(twoWide), {kCellsSentence}, false},
  };
  for (const auto& c : cases) {
    // The review makes one mapping per sheet it covers, so zero mappings means nothing was
    // reviewed.
    const ImportReview review = reviewImportWorkbook(c.workbook, {}, {}, std::nullopt);
    EXPECT_EQ(review.errors, c.errors) << c.what;
    const size_t reviewed = c.reviewedInFull ? c.workbook.sheets.size() : 0;
    EXPECT_EQ(review.mappings.size(), reviewed) << c.what << ": reviewed only within";

    // The same workbook read from its JSON form must give the same sentences; complete is true
    // only when all of it was kept.
    const BoundedWorkbook read = readWorkbookJson(toJson(c.workbook));
    EXPECT_EQ(read.limitErrors, c.errors) << c.what;
    EXPECT_EQ(read.complete, c.reviewedInFull) << c.what;
    EXPECT_EQ(workbookJsonLimitErrors(toJson(c.workbook)), c.errors) << c.what;
    EXPECT_EQ(read.workbook.sourceName, "season.xlsx") << c.what;
    if (c.reviewedInFull) {
      // Comparing the JSON forms checks that every sheet, row and cell was read unchanged.
      EXPECT_EQ(toJson(read.workbook), toJson(c.workbook)) << c.what << ": read whole";
    } else {
      EXPECT_TRUE(read.workbook.sheets.empty()) << c.what << ": nothing copied past a limit";
    }
  }
}

TEST(ImportLimits, AWorkbookInTheWrongFormFailsEvenOverTheLimits) {
  // 30 sheets is over the sheet limit, and the bad cell is in the last sheet, so the form check
  // must reach every sheet anyway.
  Json workbook = toJson(workbookOf(30, 1, 1));
  workbook["sheets"][29]["rows"][0][0] = Json::object();
  try {
    readWorkbookJson(workbook);
    ADD_FAILURE() << "a cell that is an object was accepted";
  } catch (const Failure& error) {
    // The failure is the bad-workbook message, not a limit sentence.
    EXPECT_STREQ(error.what(), kBadWorkbook);
  }
}

}  // namespace
}  // namespace courtlark::import
