/*
 * Checks that reviewJsonText, which writes a review straight to text, matches the compact dump of
 * its toJson form exactly. The cases are a review with every member set, an empty one, and two
 * built by inspectImportText from pasted text, one of which cannot be parsed.
 */
#include <gtest/gtest.h>

#include "common/json.hpp"
#include "import/import_json.hpp"
#include "import/inspect_text.hpp"
#include "import/review_text.hpp"

namespace courtlark::import {
namespace {

// A review with every member set, optional ones included, and texts that
// need escapes or are not ASCII.
ImportReview everyMemberReview() {
  ImportReview review;
  review.sourceName = "Spring \"Open\" 2025.xlsx";
  ImportReviewRow row;
  row.id = "row-1";
  row.division = "Mixed 3.5 – Café";
  row.team = "Ann Lee / Bo Park\\";
  row.source = {"Sheet 1", 7, {2, 3}};
  row.confidence = "high";
  row.reasons = {"Player columns", "Team # column"};
  row.warnings = {"Tab\tin name"};
  row.included = true;
  row.fallbackGroup = "Division A";
  row.duplicate = "existing";
  review.rows.push_back(row);
  // plain leaves its optional members unset and its sheet name empty, so absent values are written
  // as well.
  ImportReviewRow plain;
  plain.division = "Open";
  plain.team = "Solo";
  plain.source = {"", 1, {}};
  review.rows.push_back(plain);
  review.ignoredRows.push_back({{"Sheet 1", 9, {1}}, "Total: 12", "Totals row"});
  SheetMapping full;
  full.sheet = "Sheet 1";
  full.selected = true;
  full.layout = "header-row";
  full.headerRow = 3;
  full.divisionColumn = 1;
  full.teamColumn = 2;
  full.participantColumns = {3, 4};
  full.ignoredColumns.push_back({5, "Email", "Contact details"});
  full.foundRows = 12;
  full.reason = "Chosen";
  review.mappings.push_back(full);
  // bare sets only its sheet and leaves every other mapping member at its default.
  SheetMapping bare;
  bare.sheet = "Empty";
  review.mappings.push_back(bare);
  review.newDivisions = {"Open", "Mixed 3.5 – Café"};
  review.ignoredSheets.push_back({"Notes", "No team rows"});
  review.warnings = {"Bad byte \xff here"};
  review.errors = {"Line\nbreak"};
  return review;
}

TEST(ReviewJsonText, WritesWhatTheJsonFormWrites) {
  std::vector<std::pair<std::string, ImportReview>> cases = {
      {"every member", everyMemberReview()},
      {"empty", ImportReview{}},
      {"pasted rows", inspectImportText("Division,Player 1,Player 2\nMixed,Ann,Bo\nMixed,Cy,Di\n"
                                        "Total,2,\n",
                                        {}, {}, "Pasted rows", std::nullopt)},
      {"parse error", inspectImportText("a,\"b\nc", {}, {}, "Pasted rows", std::nullopt)},
  };
  for (const auto& [name, review] : cases) {
    // Compared as exact text, so member order, spacing and escapes must all agree with
    // dumpCompact.
    EXPECT_EQ(reviewJsonText(review), dumpCompact(toJson(review))) << name;
  }
}

}  // namespace
}  // namespace courtlark::import
