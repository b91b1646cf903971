// Reading back the review the page sends for committing: which forms it
// takes, what a missing member reads as, and which forms it refuses.
#include <gtest/gtest.h>

#include <functional>

#include "common/failure.hpp"
#include "common/json.hpp"
#include "import/import_json.hpp"
#include "import/messages.hpp"

namespace courtlark::import {
namespace {

// A review as the core writes it, with one row.
Json writtenReview() {
  // Fills one row and the review lists so each case below finds a member to remove or damage.
  ImportReview review;
  review.sourceName = "teams.csv";
  ImportReviewRow row;
  row.id = "row-1";
  row.division = "Open";
  row.team = "Ann / Bo";
  row.source = {"Sheet 1", 4, {1, 2}};
  row.confidence = "medium";
  row.reasons = {"Header row"};
  row.warnings = {"Two spaces"};
  row.included = true;
  row.duplicate = "source";
  review.rows.push_back(row);
  review.newDivisions = {"Open"};
  review.warnings = {"One sheet ignored"};
  review.errors = {"Nothing"};
  return toJson(review);
}

// Reading and then writing again must give identical JSON, so nothing writtenReview sets is lost
// or altered by the reader.
TEST(ReviewFromJson, ReadsBackWhatWasWritten) {
  const Json written = writtenReview();
  EXPECT_EQ(toJson(reviewFromJson(written)), written);
}

// Each case is marked with whether the damaged review should still read.
TEST(ReviewFromJson, TakesMissingMembersAsEmptyAndRefusesDamagedOnes) {
  using Change = std::function<void(Json&)>;
  struct Case {
    const char* what;
    Change change;
    bool reads;
  };
  // Every case starts from a fresh review and applies one change. Readable ones must not throw;
  // the rest must throw a Failure whose text is kBadReview. Optional members may be absent, while
  // rows, division, team, source, source row and included must be present with the right type. A
  // fallback group written as null is refused.
  const Case cases[] = {
      {"no source name", [](Json& r) { r.erase("sourceName"); }, true},
      {"no row id", [](Json& r) { r["rows"][0].erase("id"); }, true},
      {"no confidence", [](Json& r) { r["rows"][0].erase("confidence"); }, true},
      {"no reasons", [](Json& r) { r["rows"][0].erase("reasons"); }, true},
      {"no source sheet", [](Json& r) { r["rows"][0]["source"].erase("sheet"); }, true},
      {"no source columns", [](Json& r) { r["rows"][0]["source"].erase("columns"); }, true},
      {"no review lists",
       [](Json& r) {
         for (const char* key : {"newDivisions", "warnings", "errors"}) r.erase(key);
       },
       true},
      {"a row number written as 4.0", [](Json& r) { r["rows"][0]["source"]["row"] = 4.0; }, true},
      {"members rebuilt on commit are not read",
       [](Json& r) {
         r["mappings"] = "gone";
         r["ignoredRows"] = 1;
         r["ignoredSheets"] = nullptr;
       },
       true},
      {"members it does not know", [](Json& r) { r["rows"][0]["note"] = 1; }, true},
      {"not an object", [](Json& r) { r = Json::array(); }, false},
      {"no rows", [](Json& r) { r.erase("rows"); }, false},
      {"rows not a list", [](Json& r) { r["rows"] = Json::object(); }, false},
      {"a row not an object", [](Json& r) { r["rows"][0] = "row"; }, false},
      {"no division", [](Json& r) { r["rows"][0].erase("division"); }, false},
      {"a team that is a number", [](Json& r) { r["rows"][0]["team"] = 7; }, false},
      {"no source", [](Json& r) { r["rows"][0].erase("source"); }, false},
      {"no source row", [](Json& r) { r["rows"][0]["source"].erase("row"); }, false},
      {"a source row of 1.5", [](Json& r) { r["rows"][0]["source"]["row"] = 1.5; }, false},
      {"a source column of 2.0", [](Json& r) { r["rows"][0]["source"]["columns"] = {2.0}; }, false},
      {"no included", [](Json& r) { r["rows"][0].erase("included"); }, false},
      {"included as text", [](Json& r) { r["rows"][0]["included"] = "yes"; }, false},
      {"a reason that is a number", [](Json& r) { r["rows"][0]["reasons"] = {1}; }, false},
      {"a fallback group that is null", [](Json& r) { r["rows"][0]["fallbackGroup"] = nullptr; },
       false},
      {"new divisions not a list", [](Json& r) { r["newDivisions"] = "Open"; }, false},
  };
  for (const Case& c : cases) {
    Json review = writtenReview();
    c.change(review);
    if (c.reads) {
      EXPECT_NO_THROW(reviewFromJson(review)) << c.what;
    } else {
      // A try block rather than EXPECT_THROW, so the message text can be checked as well; any
      // other exception type still fails the test.
      try {
        reviewFromJson(review);
        ADD_FAILURE() << c.what << ": read";
      } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), kBadReview) << c.what;
      }
    }
  }
}

TEST(ReviewFromJson, MissingMembersReadAsEmpty) {
  Json review = writtenReview();
  review.erase("sourceName");
  Json& row = review["rows"][0];
  // duplicate goes too, and must come back as an empty optional rather than an empty string.
  for (const char* key : {"id", "confidence", "reasons", "warnings", "duplicate"}) row.erase(key);
  row["source"].erase("columns");
  const ImportReviewRow read = reviewFromJson(review).rows.at(0);
  EXPECT_EQ(reviewFromJson(review).sourceName, "");
  EXPECT_EQ(read.id, "");
  EXPECT_EQ(read.confidence, "");
  EXPECT_TRUE(read.reasons.empty());
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_FALSE(read.duplicate.has_value());
  EXPECT_TRUE(read.source.columns.empty());
  // The source row cannot be absent, so it keeps the 4 that writtenReview set.
  EXPECT_EQ(read.source.row, 4);
}

}  // namespace
}  // namespace courtlark::import
