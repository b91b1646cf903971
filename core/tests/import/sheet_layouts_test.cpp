/*
 * Runs reviewSheet on small sheets and checks the layout it picks, the division and team of each
 * candidate row, ids, reasons, warnings, confidence, fallback groups, and the rows it leaves out
 * with their reasons. The review helper wraps one sheet, with optional existing division names and
 * optional source row numbers, and passes an output list that reviewSheet fills with excluded
 * rows. Reviewed turns both results into short strings so a whole sheet can be compared in one
 * expectation.
 */
#include <gtest/gtest.h>

#include "import/messages.hpp"
#include "import/sheet_review.hpp"

namespace courtlark::import {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct Reviewed {
  SheetReview review;
  std::vector<IgnoredImportRow> excluded;

  // "division | team" per candidate, in order.
  std::vector<std::string> teams() const {
    std::vector<std::string> out;
    for (const auto& row : review.rows) out.push_back(row.division + " | " + row.team);
    return out;
  }
  // "row: reason" per excluded row.
  std::vector<std::string> exclusions() const {
    std::vector<std::string> out;
    for (const auto& row : excluded) out.push_back(std::to_string(row.source.row) + ": " + row.reason);
    return out;
  }
  const ImportReviewRow& row(size_t i) const { return review.rows.at(i); }
};

Reviewed review(const std::string& name, Rows rows, std::vector<std::string> divisions = {},
                std::optional<std::vector<int64_t>> numbers = std::nullopt) {
  Reviewed out;
  // numbers, when given, are the source row numbers of a pasted table; the last member is left
  // unset.
  ImportSheet sheet{name, std::move(rows), std::move(numbers), std::nullopt};
  out.review = reviewSheet(sheet, divisions, out.excluded);
  return out;
}

using Texts = std::vector<std::string>;

TEST(HeaderRowLayout, RegistrationExportWithPlayersAndMetadata) {
  const Reviewed r = review("Export", {
                                          {"Spring Classic registrations"},
                                          {"Event", "Player 1 First", "Player 1 Last",
                                           "Player 2 First", "Player 2 Last", "Email", "DUPR"},
                                          {"Mixed 3.5", "Ann", "Lee", "Bo", "Park", "a@x.co", "3.6"},
                                          {"", "Cy", "Diaz", "Di", "Eng", "c@x.co", "3.4"},
                                          {"Total: 2 teams"},
                                      });
  // The second team's Event cell is empty, yet it takes Mixed 3.5 from the team above it.
  EXPECT_EQ(r.teams(), (Texts{"Mixed 3.5 | Ann Lee / Bo Park", "Mixed 3.5 | Cy Diaz / Di Eng"}));
  EXPECT_EQ(r.row(1).reasons,
            (Texts{kReasonDivisionFromLabel, kReasonJoinedParticipants}));
  // Ids read sheet:row:columns with one-based numbers: Ann Lee is on row 3 after the title and
  // header, and columns 2 to 5 hold the names that made the team.
  EXPECT_EQ(r.row(0).id, "Export:3:2-3-4-5");
  EXPECT_EQ(r.row(0).confidence, "high");
  EXPECT_TRUE(r.row(0).included);
  EXPECT_EQ(r.exclusions(), (Texts{"1: Title or preamble row.", "5: Instruction, contact, or total row."}));
  const SheetMapping& m = r.review.mapping;
  EXPECT_EQ(m.layout, "Header row");
  EXPECT_EQ(m.headerRow, 2);
  EXPECT_EQ(m.divisionColumn, 1);
  // No team column is found; the names come from the four player columns, and Email (6) and DUPR
  // (7) are listed as ignored.
  EXPECT_FALSE(m.teamColumn.has_value());
  EXPECT_EQ(m.participantColumns, (std::vector<int>{2, 3, 4, 5}));
  ASSERT_EQ(m.ignoredColumns.size(), 2u);
  EXPECT_EQ(m.ignoredColumns[0].column, 6);
  EXPECT_EQ(m.ignoredColumns[1].header, "DUPR");
  EXPECT_EQ(m.foundRows, 2);
  EXPECT_TRUE(m.selected);
}

TEST(HeaderRowLayout, PeopleColumnsAndTeamColumn) {
  // First and last name form one person, and with no division column the sheet name gives the
  // division.
  const Reviewed names = review("Men's 3.5", {{"First Name", "Last Name"}, {"Ann", "Lee"}});
  EXPECT_EQ(names.teams(), (Texts{"Men's 3.5 | Ann Lee"}));
  EXPECT_EQ(names.row(0).reasons, (Texts{kReasonSheetNameDivision}))
      << "first and last name are one person, not a joined pair";

  // Sheet1 gives no division, so the row has an empty division, a warning and low confidence, and
  // it is not included.
  const Reviewed pairs = review("Sheet1", {{"Name", "Partner"}, {"Ann Lee", "Bo Park"}});
  EXPECT_EQ(pairs.teams(), (Texts{" | Ann Lee / Bo Park"}));
  EXPECT_EQ(pairs.row(0).reasons, (Texts{kReasonNeedsDivision, kReasonJoinedParticipants}));
  EXPECT_EQ(pairs.row(0).warnings, (Texts{kWarnNoDivision}));
  EXPECT_EQ(pairs.row(0).confidence, "low");
  EXPECT_FALSE(pairs.row(0).included);

  // One player cell naming two people is split into the slash form.
  const Reviewed single = review("Sheet1", {{"Division", "Player"}, {"Open", "Ann Lee & Bo Park"}});
  EXPECT_EQ(single.row(0).team, "Ann Lee / Bo Park");
  EXPECT_EQ(single.row(0).reasons, (Texts{kReasonDivisionFromLabel, kReasonParticipantColumn}));

  // A filled Team column gives the team name instead of the players; when it is empty the row gets
  // an empty team and a warning, and it is not included.
  const Reviewed team = review("Sheet1", {{"Division", "Team", "Player 1", "Player 2"},
                                          {"Open", "Smashers", "Ann", "Bo"},
                                          {"Open", "", "Cy", "Di"}});
  EXPECT_EQ(team.teams(), (Texts{"Open | Smashers", "Open | "}));
  EXPECT_EQ(team.row(0).reasons, (Texts{kReasonDivisionFromLabel, kReasonTeamColumn}));
  EXPECT_EQ(team.row(1).warnings, (Texts{kWarnNoTeam}));
  EXPECT_FALSE(team.row(1).included);
}

TEST(HeaderRowLayout, TeamNumberMergesPlayersWithinDivisionAndBlock) {
  // Rows with the same Team # in one division are merged even when apart, as rows 2 and 4 are; Ed
  // Fox's 1 in Mixed 4.0 stays separate, and a number with no player becomes the team name "3".
  const Reviewed r = review("Sheet1", {
                                          {"Division", "Team #", "Player"},
                                          {"Mixed 3.5", "1", "Ann Lee"},
                                          {"Mixed 3.5", "2", "Cy Diaz"},
                                          {"Mixed 3.5", "1", "Bo Park"},
                                          {"Mixed 4.0", "1", "Ed Fox"},
                                          {"Mixed 3.5", "2", "Di Eng"},
                                          {"Mixed 3.5", "3", ""},
                                      });
  EXPECT_EQ(r.teams(), (Texts{"Mixed 3.5 | Ann Lee / Bo Park", "Mixed 3.5 | Cy Diaz / Di Eng",
                              "Mixed 4.0 | Ed Fox", "Mixed 3.5 | 3"}));
  EXPECT_EQ(r.row(0).id, "Sheet1:2:3") << "the merged players' columns, not the number";
  EXPECT_EQ(r.row(0).reasons, (Texts{kReasonDivisionFromLabel, kReasonCombinedIdentifier}));
}

TEST(HeaderRowLayout, SectionMarkersTotalsAndBlocks) {
  // Single cells here are read as teams, a division marker, a total, a group label or a repeated
  // header; Cy / Di and Ed / Fa end up with no division.
  const Reviewed r = review("Sheet1", {
                                          {"Team"},
                                          {"Mixed 3.5"},
                                          {"Ann / Bo"},
                                          {"Total: 4 teams"},
                                          {"Group B"},
                                          {"Cy / Di"},
                                          {"Team"},
                                          {"Ed / Fa"},
                                      });
  EXPECT_EQ(r.teams(), (Texts{"Mixed 3.5 | Ann / Bo", " | Cy / Di", " | Ed / Fa"}));
  EXPECT_EQ(r.exclusions(),
            (Texts{"2: Division section marker.", "4: Instruction, contact, or total row.",
                   "5: Unlabeled group marker.", "7: Repeated header row."}));
  // A group is the sheet name, two colons and a block number; Cy / Di and Ed / Fa lie on either
  // side of the repeated header and so get different groups.
  EXPECT_EQ(r.row(1).fallbackGroup, "Sheet1::2");
  EXPECT_EQ(r.row(2).fallbackGroup, "Sheet1::3");

  // Blank lines, and missing row numbers of a pasted table, start new blocks.
  const Reviewed blocks = review("pasted.csv", {{"Team"}, {"Ann / Bo"}, {"Cy / Di"}, {"Ed / Fa"}, {"Gil / Hu"}},
                                 {}, std::vector<int64_t>{1, 2, 3, 5, 6});
  Texts groups;
  for (const auto& row : blocks.review.rows) groups.push_back(*row.fallbackGroup);
  EXPECT_EQ(groups, (Texts{"pasted.csv::0", "pasted.csv::0", "pasted.csv::1", "pasted.csv::1"}));

  // A division title above the header applies to every row; a row with
  // neither a team nor a division is left out.
  const Reviewed titled = review("Sheet1", {{"Men 4.0 — Sunday"},
                                            {"Team", "Email"},
                                            {"Ann / Bo", "x@y.co"},
                                            {"", "Club"}});
  // The title's dash suffix is dropped, and the Club row stays a candidate with an empty team
  // because the title gives it a division.
  EXPECT_EQ(titled.teams(), (Texts{"Men 4.0 | Ann / Bo", "Men 4.0 | "}));
  EXPECT_EQ(titled.exclusions(), (Texts{"1: Title or preamble row."}));
  const Reviewed untitled = review("Sheet1", {{"Team", "Email"}, {"Ann / Bo", "x@y.co"}, {"", "Club"}});
  // Without the title the same row has neither value, so row 3 is left out.
  EXPECT_EQ(untitled.exclusions(), (Texts{"3: No division or team value could be identified."}));
}

TEST(DivisionColumnsLayout, WithAndWithoutSubHeader) {
  // Division names head every other column, with blank cells between them and no sub-header.
  const Reviewed plain = review("Sheet1", {
                                              {"Mixed 3.5", "", "Men 4.0", ""},
                                              {"Ann", "Bo", "Cy", "Di"},
                                              {"Ed", "", "", "Fa"},
                                          });
  EXPECT_EQ(plain.review.mapping.layout, "Division names as column headers");
  EXPECT_EQ(plain.review.mapping.participantColumns, (std::vector<int>{1, 3}));
  // Mixed 3.5 reads columns 1 and 2, but Men 4.0 reads only column 3, so Di and Fa in column 4 are
  // dropped.
  EXPECT_EQ(plain.teams(), (Texts{"Mixed 3.5 | Ann / Bo", "Men 4.0 | Cy", "Mixed 3.5 | Ed"}))
      << "without a sub-header the last division reads only its own column";
  EXPECT_EQ(plain.row(0).reasons, (Texts{kReasonColumnHeaderDivision, kReasonJoinedParticipants}));
  EXPECT_FALSE(plain.row(0).fallbackGroup.has_value());

  const Reviewed sub = review("Sheet1", {
                                            {"Mixed 3.5", "", "Men 4.0", ""},
                                            {"Player 1", "Player 2", "Player 1", "Player 2"},
                                            {"Ann", "Bo", "Cy", "Di"},
                                        });
  // With the Player 1 / Player 2 row as sub-header, Men 4.0 reads columns 3 and 4, so Cy and Di
  // pair up and the id lists both; the sub-header itself is excluded as a repeated header.
  EXPECT_EQ(sub.teams(), (Texts{"Mixed 3.5 | Ann / Bo", "Men 4.0 | Cy / Di"}));
  EXPECT_EQ(sub.exclusions(), (Texts{"2: Repeated header row."}));
  EXPECT_EQ(sub.row(1).id, "Sheet1:3:3-4");
}

TEST(SectionsLayout, MarkersBlocksAndSheetNames) {
  // Gold is passed in as an existing division name and is read as a section marker; Ann and Bo in
  // adjacent cells join into one team.
  const Reviewed r = review("Sheet1", {
                                          {"Please check your names"},
                                          {"Mixed 3.5 \u2014 Saturday"},
                                          {"Ann", "Bo"},
                                          {"Gold"},
                                          {"Cy / Di"},
                                          {"Notes: bring water"},
                                      },
                            {"Gold"});
  EXPECT_EQ(r.review.mapping.layout, "Division sections");
  EXPECT_EQ(r.teams(), (Texts{"Mixed 3.5 | Ann / Bo", "Gold | Cy / Di"}));
  EXPECT_EQ(r.row(0).reasons, (Texts{kReasonSectionMarker, kReasonJoinedAdjacent}));
  EXPECT_EQ(r.row(0).confidence, "high");
  EXPECT_EQ(r.row(1).confidence, "medium") << "Gold has no division words";
  EXPECT_EQ(r.row(1).fallbackGroup, "Sheet1::2");
  EXPECT_EQ(r.exclusions(),
            (Texts{"1: Title or preamble row.", "6: Instruction, contact, or total row."}));

  // One column of teams with no marker takes its division from the sheet name.
  const Reviewed named = review("Women's 4.0", {{"Ann / Bo"}, {"Cy / Di"}});
  EXPECT_EQ(named.review.mapping.layout, "Teams with sheet-name division");
  EXPECT_EQ(named.teams(), (Texts{"Women's 4.0 | Ann / Bo", "Women's 4.0 | Cy / Di"}));
  EXPECT_EQ(named.row(0).reasons, (Texts{kReasonSheetNameDivision}));

  // The row under the marker names the player columns and is excluded as a section header, and the
  // Phone value does not become part of the team.
  const Reviewed subHeader = review("Sheet1", {{"Men 3.0"}, {"Player 1", "Player 2", "Phone"}, {"Ann", "Bo", "555"}});
  EXPECT_EQ(subHeader.teams(), (Texts{"Men 3.0 | Ann / Bo"}));
  EXPECT_EQ(subHeader.exclusions(), (Texts{"2: Section header row."}));
}

TEST(SheetPass, SkippedEmptyAndFruitlessSheets) {
  // Sheets with these names are ignored outright, even though their rows hold a team.
  for (const char* name : {"Payment Info", "Results", "README", "Schedule"}) {
    const Reviewed r = review(name, {{"Team"}, {"Ann / Bo"}});
    EXPECT_EQ(r.review.mapping.layout, "Ignored sheet") << name;
    EXPECT_TRUE(r.review.rows.empty());
    ASSERT_TRUE(r.review.ignoredSheet.has_value());
    EXPECT_EQ(r.review.ignoredSheet->reason, kSheetNameUnrelated);
  }
  const Reviewed empty = review("Sheet2", {});
  EXPECT_EQ(empty.review.mapping.layout, "Empty sheet");
  EXPECT_EQ(empty.review.mapping.reason, kSheetEmpty);

  // A header with no team value under it leaves the sheet unselected and with no teams.
  const Reviewed fruitless = review("Sheet3", {{"Team", "Email"}, {"", "x@y.co"}});
  EXPECT_FALSE(fruitless.review.mapping.selected);
  EXPECT_EQ(fruitless.review.mapping.reason, kSheetNoTeams);
  EXPECT_EQ(fruitless.review.ignoredSheet->reason, kSheetNoTeams);
  EXPECT_EQ(fruitless.exclusions().size(), 1u) << "its excluded rows stay listed";
}

}  // namespace
}  // namespace courtlark::import
