/*
 * Checks the CSV reader and the workbook limits. parseCsvRows splits text into rows of trimmed
 * fields, each tagged with the line it starts on. On bad quoting it throws DetailedFailure with a
 * message and a "line" detail. detectDelimiter chooses the delimiter, and parseCsvWorkbook wraps
 * the rows in one sheet named after the source. workbookLimitErrors reports the sheet, row and
 * cell limits in that order.
 */
#include <gtest/gtest.h>

#include "common/detailed_failure.hpp"
#include "import/csv_parser.hpp"
#include "import/workbook_limits.hpp"

namespace courtlark::import {
namespace {

using Fields = std::vector<std::string>;

// One expected row: its fields and the 1-based line on which the row begins.
struct Expected {
  Fields fields;
  int64_t line;
};

// Compares the row count first, then each row's fields and starting line, tagging failures with
// the text and row index so one case can be found among many.
void expectRows(std::string_view text, char32_t delimiter, const std::vector<Expected>& expected) {
  const std::vector<CsvRow> rows = parseCsvRows(text, delimiter);
  // ASSERT stops the test here, so a count mismatch never indexes past either vector.
  ASSERT_EQ(rows.size(), expected.size()) << text;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].fields, expected[i].fields) << text << " row " << i;
    EXPECT_EQ(rows[i].line, expected[i].line) << text << " row " << i;
  }
}

TEST(CsvParser, RowsFieldsAndLines) {
  expectRows("\xEF\xBB\xBF" "a,b\r\nc,d", U',', {{{"a", "b"}, 1}, {{"c", "d"}, 2}});
  expectRows("a,b\rc,d\n\n  \ne,f\n", U',',
             {{{"a", "b"}, 1}, {{"c", "d"}, 2}, {{"e", "f"}, 5}});
  // Doubled quotes inside a quoted field give one quote, and spaces around a quoted field are
  // trimmed rather than treated as stray characters.
  expectRows("\"say \"\"hi\"\"\", \"x\" ,y", U',', {{{"say \"hi\"", "x", "y"}, 1}});
  expectRows("\"two\r\nlines\",b\nnext", U',', {{{"two\nlines", "b"}, 1}, {{"next"}, 3}});
  expectRows("\"lone\rcr\"", U',', {{{"lone\rcr"}, 1}});
  // Two delimiters give three empty fields.
  expectRows(",,\n", U',', {{{"", "", ""}, 1}});
  expectRows("  a  ;  b  ", U';', {{{"a", "b"}, 1}});
  expectRows("\"a\"\t\"b\"\n", U'\t', {{{"a", "b"}, 1}});
  // Non-breaking and ideographic spaces trim like ASCII spaces, so the last line is blank and
  // gives no row, and an invalid byte becomes U+FFFD.
  expectRows("Zo\u00eb,\xff x,\u00a0\"q\" ,\u00a0\n\u3000\n", U',',
             {{{"Zo\u00eb", "\ufffd x", "q", ""}, 1}});
  expectRows("a\u00b7b\u00b7c", U'\u00b7', {{{"a", "b", "c"}, 1}});
  // Empty text gives no rows, while an empty quoted field is a row holding one empty field.
  expectRows("", U',', {});
  expectRows("\"\"", U',', {{{""}, 1}});
}

TEST(CsvParser, ErrorsCarryTheirLine) {
  struct Case {
    std::string text;
    std::string message;
    int64_t line;
  };
  const std::vector<Case> cases = {
      {"\"Ann\" x,b", "unexpected characters after a quoted field.", 1},
      {"a,b\nAnn\"Lee\",c", "a quoted field must begin at the start of a field.", 2},
      {"a\n\n\"open,\nstill open", "unterminated quoted field.", 3},
      {"ok\r\n\"x\"y", "unexpected characters after a quoted field.", 2},
  };
  for (const auto& c : cases) {
    try {
      parseCsvRows(c.text, U',');
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const DetailedFailure& error) {
      EXPECT_EQ(error.what(), c.message) << c.text;
      EXPECT_EQ(error.details().at("line"), c.line) << c.text;
    }
  }
}

// The cases cover ties, delimiters inside quotes, leading bytes before the text, an unclosed
// quote, and text with no candidate, which falls back to a comma.
TEST(CsvParser, DelimiterDetection) {
  const std::vector<std::pair<std::string, char32_t>> cases = {
      {"division\tteam\nMixed\tAnn, Bo", U'\t'},
      {"a;b;c\n1,2,3,4", U';'},
      {"a,b\tc", U','},
      {"\"x, y, z\";b;c", U';'},
      {"a|b|c", U'|'},
      {"plain", U','},
      {"\xEF\xBB\xBF" "a;b", U';'},
      {"\"open;;, a", U';'},
  };
  for (const auto& [text, delimiter] : cases) {
    EXPECT_EQ(detectDelimiter(text), delimiter) << text;
  }
  // Semicolons are detected, so the quoted comma stays in one cell, and the skipped blank line
  // leaves row numbers 1 and 3.
  const ImportWorkbook workbook = parseCsvWorkbook("\"Smith, Ann\";b;c\n\nx;y;z", "roster.csv");
  ASSERT_EQ(workbook.sheets.size(), 1u);
  EXPECT_EQ(workbook.sourceName, "roster.csv");
  EXPECT_EQ(workbook.sheets[0].name, "roster.csv");
  EXPECT_EQ(workbook.sheets[0].rows[0], (Fields{"Smith, Ann", "b", "c"}));
  EXPECT_EQ(workbook.sheets[0].rowNumbers, (std::vector<int64_t>{1, 3}));
}

TEST(WorkbookLimits, EveryLimitInOrder) {
  ImportWorkbook small;
  small.sheets.push_back({"One", {{"a", "b"}}, std::nullopt, std::nullopt});
  EXPECT_TRUE(workbookLimitErrors(small).empty());

  ImportWorkbook big;
  // 25 sheets passes the 24-sheet limit. Sheet 3 has 5001×20 = 100,020 cells, and with sheet 7's
  // 5000 cells the total is 105,020. Sheet 7, at exactly 5000 rows, gives no row sentence.
  for (int i = 0; i < 25; ++i) big.sheets.push_back({"S" + std::to_string(i), {}, {}, {}});
  big.sheets[3].rows.assign(5001, Fields(20, "x"));
  big.sheets[7].rows.assign(5000, Fields(1, "x"));
  EXPECT_EQ(workbookLimitErrors(big),
            (Fields{"This workbook has 25 sheets; Courtlark supports up to 24.",
                    "S3 has more than 5000 rows.", "This workbook has more than 100,000 cells."}));

  ImportWorkbook atLimit;
  // 5000 rows × 20 columns = 100,000 cells, exactly at the limit.
  atLimit.sheets.push_back({"Full", std::vector<Fields>(5000, Fields(20, "")), {}, {}});
  EXPECT_TRUE(workbookLimitErrors(atLimit).empty()) << "exactly 100,000 cells is allowed";
}

}  // namespace
}  // namespace courtlark::import
