/*
 * Exercises the import operations through the registry's text door: cleaning cells and labels,
 * parsing CSV, checking workbook limits, reviewing a workbook or pasted text, committing a review
 * into divisions and teams, and the review dialog's figures. value unwraps a successful answer and
 * records a failure when ok is false, so cases that expect a refusal use call directly.
 */
#include <gtest/gtest.h>

#include "api/registry.hpp"

namespace courtlark {
namespace {

Json call(const std::string& op, const Json& args) {
  return Json::parse(coreRegistry().invoke(op, args.dump()));
}

Json value(const std::string& op, const Json& args) {
  const Json answer = call(op, args);
  // EXPECT rather than ASSERT, because the helper returns a value. A refused answer yields a null
  // value and the test goes on.
  EXPECT_TRUE(answer.at("ok").get<bool>()) << op << " " << answer.dump();
  return answer.value("value", Json());
}

// A complete division record in tournament t1. The commit below must hand it back unchanged.
Json division(const char* id, const char* name) {
  return Json{{"id", id},          {"tournamentId", "t1"},     {"name", name},
              {"startTime", "2025-03-05T09:00"}, {"poolCount", 2}, {"poolRoundCount", 6},
              {"gameMinutes", 13}, {"minimumRestMinutes", 15}, {"playoffTeamCount", 2}};
}

TEST(ImportDoor, TextOperations) {
  struct Case {
    const char* op;
    Json text;
    Json expected;
  };
  // Every case passes its input as the text argument. cleanCell turns null into an empty string
  // and the number 3.5 into "3.5". headerRole answers an empty string for a header it does not
  // recognise.
  const std::vector<Case> cases = {
      {"cleanCell", " a \n b ", "a b"},
      {"cleanCell", nullptr, ""},
      {"cleanCell", 3.5, "3.5"},
      {"plainText", "O\u2019Neil_Park", "O'Neil Park"},
      {"headerText", "Player-1 / First", "player 1 first"},
      {"stripDashSuffix", "Mixed 3.5 \u2014 AM", "Mixed 3.5"},
      {"normalizeImportLabel", "MXD 4", "4 mixed"},
      {"teamKey", "O'Brien-Smith / Jones", "o brien smith jones"},
      {"teamNameFromText", "Ann & Bo (paid)", "Ann / Bo"},
      {"participantGroupKey", "Partner Last", "partner"},
      {"canonicalDivisionName", "mx 3.0", "Mixed 3.0"},
      {"headerRole", "Team #", "team"},
      {"headerRole", "Club", ""},
      {"hasDivisionWords", "A / B", true},
      {"looksLikeDivisionLabel", "Registration Mixed", false},
      {"looksLikeNoteOrContact", "Totally Awesome", true},
      {"looksLikeInstructionRow", "Please pay", true},
      {"looksLikeIdentifier", "AB-7", true},
      {"looksLikeGroupMarker", "Court 12", true},
      {"isTeamIdentifierHeader", "Entry #", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value(c.op, Json{{"text", c.text}}), c.expected) << c.op << " " << c.text;
  }
  // A run of spaces and a CR LF inside a cell each become one space. Empty cells stay empty.
  EXPECT_EQ(value("cleanCells", Json{{"texts", {" a  b ", "", "x\r\ny"}}}),
            Json::array({"a b", "", "x y"}));
  EXPECT_EQ(value("isHeaderLikeRow", Json{{"row", {"Division", "Team"}}}), true);
  // Sheet name gold matches the division Gold, so case does not matter here.
  EXPECT_EQ(value("sheetNameIsDivision",
                  Json{{"name", "gold"}, {"divisions", Json::array({division("d1", "Gold")})}}),
            true);
}

TEST(ImportDoor, ParserAndWorkbooks) {
  EXPECT_EQ(value("parseCsvRows", Json{{"text", "a|b\n\n\"c\"|d"}, {"delimiter", "|"}}),
            Json::parse(R"([{"fields":["a","b"],"line":1},{"fields":["c","d"],"line":3}])"));
  const Json error = call("parseCsvRows", Json{{"text", "a\n\"b"}, {"delimiter", ","}});
  EXPECT_EQ(error, Json::parse(R"({"ok":false,"error":"unterminated quoted field.","line":2})"));
  // A two-character delimiter is refused.
  EXPECT_EQ(call("parseCsvRows", Json{{"text", "a"}, {"delimiter", ",,"}}).at("ok"), false);

  // Pasted text becomes a one-sheet workbook named pasted.csv, with rows numbered from 1.
  const Json workbook = value("parseCsvWorkbook", Json{{"text", "team\nAnn"}});
  EXPECT_EQ(workbook, Json::parse(R"({"sourceName":"pasted.csv","sheets":[
      {"name":"pasted.csv","rows":[["team"],["Ann"]],"rowNumbers":[1,2]}]})"));
  Json wide = Json{{"sourceName", "x.xlsx"}, {"sheets", Json::array()}};
  for (int i = 0; i < 25; ++i) wide["sheets"].push_back(Json{{"name", "S"}, {"rows", Json::array()}});
  // Twenty-five sheets, one more than the 24 named in the sentence, gives exactly one limit error.
  EXPECT_EQ(value("workbookLimitErrors", Json{{"workbook", wide}}),
            Json::array({"This workbook has 25 sheets; Courtlark supports up to 24."}));
  // A cell holding an object rather than text makes the workbook unreadable as a whole.
  EXPECT_EQ(call("reviewImportWorkbook",
                 Json{{"workbook", {{"sheets", {{{"name", "S"}, {"rows", {{Json::object()}}}}}}}},
                      {"divisions", Json::array()},
                      {"teams", Json::array()}})
                .at("error"),
            "The import workbook is not in the expected form.");
}

TEST(ImportDoor, ReviewAndCommitThroughTheDoor) {
  const Json divisions = Json::array({division("d1", "Open")});
  // rowNumbers place the header on source row 4 and the teams on rows 5 and 6. The sheet is marked
  // hidden, yet its two team rows are still reviewed.
  const Json workbook = Json::parse(R"({"sourceName":"teams.xlsx","sheets":[
      {"name":"Sheet1","rows":[["Team"],["Ann / Bo"],["Cy / Di"]],"rowNumbers":[4,5,6],"hidden":true}]})");
  const Json review = value("reviewImportWorkbook", Json{{"workbook", workbook},
                                                         {"divisions", divisions},
                                                         {"teams", Json::array()},
                                                         {"selectedDivision", division("d1", "Open")}});
  ASSERT_EQ(review.at("rows").size(), 2u);
  // The row id carries the sheet name and the source row number 5, not the row's index in rows.
  EXPECT_EQ(review.at("rows")[0].at("id"), "Sheet1:5:1");
  // With no division column, the rows fall into the selected division.
  EXPECT_EQ(review.at("rows")[0].at("division"), "Open");
  EXPECT_EQ(review.at("mappings")[0].at("headerRow"), 4);

  const Json pasted = value("inspectImportText", Json{{"text", "x\n\"a\" b"},
                                                      {"divisions", divisions},
                                                      {"teams", Json::array()},
                                                      {"sourceName", "mine.csv"}});
  // Text after a closing quote is reported as an error inside an otherwise empty review, not as a
  // refused call.
  EXPECT_EQ(pasted, Json::parse(R"({"sourceName":"mine.csv","rows":[],"ignoredRows":[],
      "mappings":[],"newDivisions":[],"ignoredSheets":[],"warnings":[],
      "errors":["Line 2: unexpected characters after a quoted field."]})"));

  const Json fresh = value("inspectImportText", Json{{"text", "division,team\nMixed 4,Ann / Bo"},
                                                     {"divisions", divisions},
                                                     {"teams", Json::array()}});
  // Mixed 4 matches no division, so the commit appends a new division named Mixed 4.0 after the
  // existing one. With no tournament date, its start time is today's date at 09:00.
  const Json committed = value("commitImportReview", Json{{"review", fresh},
                                                          {"divisions", divisions},
                                                          {"teams", Json::array()},
                                                          {"tournamentId", "t1"},
                                                          {"tournamentDate", ""},
                                                          {"today", "2025-06-01"}});
  ASSERT_EQ(committed.at("divisions").size(), 2u);
  EXPECT_EQ(committed.at("divisions")[0], divisions[0]);
  const Json& added = committed.at("divisions")[1];
  EXPECT_EQ(added.at("name"), "Mixed 4.0");
  EXPECT_EQ(added.at("startTime"), "2025-06-01T09:00");
  EXPECT_EQ(added.at("playoffSeedingMethod"), "cross-pool");
  ASSERT_EQ(committed.at("teams").size(), 1u);
  // The team points at the new division's generated id.
  EXPECT_EQ(committed.at("teams")[0].at("divisionId"), added.at("id"));
  EXPECT_EQ(committed.at("teams")[0].at("name"), "Ann / Bo");

  Json nothing = fresh;
  // Excluding the only row leaves nothing ready to import, which is refused.
  nothing["rows"][0]["included"] = false;
  EXPECT_EQ(call("commitImportReview", Json{{"review", nothing},
                                            {"divisions", divisions},
                                            {"teams", Json::array()},
                                            {"tournamentId", "t1"},
                                            {"tournamentDate", "2025-03-05"}})
                .at("error"),
            "Select at least one ready row to import.");
  Json garbled = fresh;
  // included must be a boolean. Text there makes the whole review unreadable.
  garbled["rows"][0]["included"] = "yes";
  EXPECT_EQ(call("commitImportReview", Json{{"review", garbled},
                                            {"divisions", divisions},
                                            {"teams", Json::array()},
                                            {"tournamentId", "t1"},
                                            {"tournamentDate", "2025-03-05"}})
                .at("error"),
            "The import review is not in the expected form.");
}

TEST(ImportDoor, ReviewFiguresReadTheDialogsRows) {
  const Json divisions = Json::array({division("d1", "Mixed 3.5")});
  // The first row matches Mixed 3.5 despite its case. The second names the new division Open and
  // is marked as a duplicate. The third is excluded and its duplicate is null. Ready counts the
  // two included rows, and Open is the one new division.
  const Json rows = Json::parse(R"([
      {"division":"mixed 3.5","team":"Ann / Bo","included":true},
      {"division":"Open","team":"Cy / Di","included":true,"duplicate":"source"},
      {"division":"Open","team":"","included":false,"duplicate":null}])");
  EXPECT_EQ(value("importReviewFigures", Json{{"rows", rows}, {"divisions", divisions}}),
            Json::parse(R"({"ready":2,"unresolved":0,"duplicates":1,"newDivisions":1,
                            "importEnabled":true})"));
  // A busy dialog disables import even when rows are ready.
  EXPECT_FALSE(value("importReviewFigures",
                     Json{{"rows", rows}, {"divisions", divisions}, {"busy", true}})
                   .at("importEnabled"));
  // A nonzero error count disables import too.
  EXPECT_FALSE(value("importReviewFigures",
                     Json{{"rows", rows}, {"divisions", divisions}, {"errorCount", 1}})
                   .at("importEnabled"));
  // The dash suffix is kept in the key, giving 3 5 am mixed.
  EXPECT_EQ(value("reviewDivisionKey", Json{{"text", "Mixed 3.5 \u2014 AM"}}), "3 5 am mixed");

  // Rows must be objects, each must carry included, and division must be a string.
  const std::vector<std::pair<Json, std::string>> refused = {
      {Json::array({"Open"}), "The argument rows must be a list of objects."},
      {Json::parse(R"([{"division":"Open","team":"A"}])"), "The argument included is missing."},
      {Json::parse(R"([{"division":1,"team":"A","included":true}])"),
       "The argument division must be a string."},
  };
  for (const auto& [bad, sentence] : refused) {
    EXPECT_EQ(call("importReviewFigures", Json{{"rows", bad}, {"divisions", divisions}}).at("error"),
              sentence)
        << bad.dump();
  }
}

}  // namespace
}  // namespace courtlark
