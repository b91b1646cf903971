/*
 * Tests the figures shown while reviewing an import: how a division label folds into a comparison
 * key, and how rows, existing divisions, review errors and a busy flag become counts and an import
 * gate. Each table case runs through the function under test, every figure is compared, and the
 * case text goes into the failure message.
 */
#include <gtest/gtest.h>

#include "import/review_figures.hpp"

namespace courtlark::import {
namespace {

TEST(ReviewDivisionKey, FoldsCaseApostrophesAndWordOrder) {
  // The key lowercases, drops apostrophes, splits on other punctuation and sorts the words, so
  // "Men's 4.0" gives "0 4 mens"; text with no words gives an empty key.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  Mixed 3.5 ", "3 5 mixed"},
      {"mixed 3.5", "3 5 mixed"},
      {"Men\u2019s 4.0", "0 4 mens"},
      {"Men's 4.0", "0 4 mens"},
      {"Mixed 3.5 \u2014 Saturday", "3 5 mixed saturday"},
      {"MXD 3.5", "3 5 mxd"},
      {"\u00C9lite Doubles", "doubles \u00E9lite"},
      {"--", ""},
      {"", ""},
  };
  for (const auto& [text, key] : cases) EXPECT_EQ(reviewDivisionKey(text), key) << text;
}

// Rows are included and not duplicates unless the call says otherwise.
ReviewRowState row(std::string division, std::string team, bool included = true,
                   bool duplicate = false) {
  return ReviewRowState{std::move(division), std::move(team), included, duplicate};
}

TEST(ReviewFigures, CountsAndTheImportGate) {
  struct Case {
    const char* what;
    std::vector<ReviewRowState> rows;
    size_t errors;
    bool busy;
    ReviewFigures expected;
  };
  const std::vector<std::string> existing = {"Men's 4.0"};
  // Expected figures are ready, unresolved, duplicates, new divisions, import enabled. In the
  // first case four rows are ready but only two divisions are new, since both Mixed 3.5 spellings
  // share a key and "Mens 4.0" matches the existing "Men's 4.0".
  const std::vector<Case> cases = {
      {"ready rows; Mens 4.0 is the existing Men's 4.0",
       {row("Mixed 3.5", "Ann / Bo"), row("mixed 3.5", "Cy / Di"), row("Mens 4.0", "Ed / Fa"),
        row("Open 3.5", "Gil / Hu")},
       0, false, {4, 0, 0, 2, true}},
      {"an existing division after folding counts as none",
       {row(" men\u2019s 4.0 ", "Ann / Bo")}, 0, false, {1, 0, 0, 0, true}},
      {"an empty division or team is unresolved and blocks the import",
       {row("Mixed 3.5", "Ann / Bo"), row("  ", "Cy / Di"), row("Open", " ")}, 0, false,
       {1, 2, 0, 2, false}},
      {"excluded rows neither count nor block, duplicates count either way",
       {row("Mixed 3.5", "Ann / Bo"), row("", "", false), row("Open", "Ann", false, true),
        row("Open", "Bo", true, true)},
       0, false, {2, 0, 2, 2, true}},
      {"every ready row excluded", {row("Mixed 3.5", "Ann / Bo", false)}, 0, false,
       {0, 0, 0, 0, false}},
      {"review errors block", {row("Mixed 3.5", "Ann / Bo")}, 1, false, {1, 0, 0, 1, false}},
      {"an inspection under way blocks", {row("Mixed 3.5", "Ann / Bo")}, 0, true,
       {1, 0, 0, 1, false}},
      {"no rows", {}, 0, false, {0, 0, 0, 0, false}},
  };
  for (const auto& c : cases) {
    const ReviewFigures got = reviewFigures(c.rows, existing, c.errors, c.busy);
    EXPECT_EQ(got.ready, c.expected.ready) << c.what;
    EXPECT_EQ(got.unresolved, c.expected.unresolved) << c.what;
    EXPECT_EQ(got.duplicates, c.expected.duplicates) << c.what;
    EXPECT_EQ(got.newDivisions, c.expected.newDivisions) << c.what;
    EXPECT_EQ(got.importEnabled, c.expected.importEnabled) << c.what;
  }
}

}  // namespace
}  // namespace courtlark::import
