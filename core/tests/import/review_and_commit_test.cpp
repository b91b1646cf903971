/*
 * Drives an import from pasted CSV through review to commit. inspect passes text and the
 * tournament's divisions and teams to inspectImportText. The resulting rows carry a division,
 * team, include flag, duplicate tag, reasons, warnings and confidence, and summary flattens them
 * to strings for comparison. commitImportReview takes a review, sometimes edited as a director
 * would, with the same divisions and teams. It returns the merged divisions and teams, or throws
 * Failure with one sentence.
 */
#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "import/inspect_text.hpp"
#include "import/messages.hpp"
#include "import/review_commit.hpp"
#include "import/workbook_review.hpp"

namespace courtlark::import {
namespace {

using Texts = std::vector<std::string>;

// Sets only id, tournament, name and start time; the other fields keep their defaults.
Division division(const std::string& id, const std::string& name) {
  Division d;
  d.id = id;
  d.tournamentId = "t1";
  d.name = name;
  d.startTime = "2025-03-05T09:00";
  return d;
}

Team team(const std::string& id, const std::string& divisionId, const std::string& name) {
  return Team{id, divisionId, name, Json::object()};
}

// Every review here has the source name "pasted.csv".
ImportReview inspect(const std::string& csv, const std::vector<Division>& divisions = {},
                     const std::vector<Team>& teams = {},
                     const std::optional<Division>& selected = std::nullopt) {
  return inspectImportText(csv, divisions, teams, "pasted.csv", selected);
}

// The form is "division | team", plus " (excluded)" when the row is not included and "[tag]" when
// a duplicate tag is set.
Texts summary(const ImportReview& review) {
  Texts out;
  for (const auto& row : review.rows) {
    out.push_back(row.division + " | " + row.team + (row.included ? "" : " (excluded)") +
                  (row.duplicate ? " [" + *row.duplicate + "]" : ""));
  }
  return out;
}

TEST(ReviewImportWorkbook, MatchesDivisionsByTheirForm) {
  const std::vector<Division> divisions = {division("d1", "Men's 3.5")};
  // "Mens 3.5" matches the existing "Men's 3.5". "mixed 4" and "MXD 3" are normalized to "Mixed
  // 4.0" and "Mixed 3.0", and each new division is listed once, in order of first appearance.
  const ImportReview review =
      inspect("division,team\nMens 3.5,Ann / Bo\nmixed 4,Cy / Di\nMixed 4.0,Ed / Fa\nMXD 3,Gil / Hu\n",
              divisions);
  EXPECT_EQ(summary(review), (Texts{"Men's 3.5 | Ann / Bo", "Mixed 4.0 | Cy / Di",
                                    "Mixed 4.0 | Ed / Fa", "Mixed 3.0 | Gil / Hu"}));
  EXPECT_EQ(review.newDivisions, (Texts{"Mixed 4.0", "Mixed 3.0"}));
  EXPECT_EQ(review.rows[0].reasons.back(), kReasonMatchedExisting);
  EXPECT_EQ(review.rows[1].reasons.back(), kReasonNormalizedName);
  EXPECT_EQ(review.rows[2].reasons, (Texts{kReasonDivisionFromLabel, kReasonTeamColumn}))
      << "already written as its name: nothing to normalize";
  EXPECT_TRUE(review.warnings.empty());
  EXPECT_TRUE(review.errors.empty());
}

TEST(ReviewImportWorkbook, DuplicatesAgainstTournamentAndSource) {
  const std::vector<Division> divisions = {division("d1", "Mixed 3.5")};
  const std::vector<Team> teams = {team("t1", "d1", "Smith / Jones")};
  // Case alone does not hide the existing team, so the first row is excluded; the reversed "Jones
  // / Smith" is kept, and "Lee-Park" repeats the earlier "Lee / Park" in the source.
  const ImportReview review = inspect(
      "division,team\nMIXED 3.5,smith / jones\nMixed 3.5,Jones / Smith\nMixed 3.5,Lee / Park\n"
      "mixed 3.5,Lee-Park\n",
      divisions, teams);
  EXPECT_EQ(summary(review),
            (Texts{"Mixed 3.5 | smith / jones (excluded) [existing]", "Mixed 3.5 | Jones / Smith",
                   "Mixed 3.5 | Lee / Park", "Mixed 3.5 | Lee-Park (excluded) [source]"}));
  EXPECT_EQ(review.rows[0].warnings, (Texts{kWarnExistingTeam}));
  EXPECT_EQ(review.rows[3].warnings, (Texts{kWarnSourceDuplicate}));
}

TEST(ReviewImportWorkbook, RowsWithoutDivisions) {
  // Without a division column, blocks split by a blank line become Division A and Division B.
  const std::string blocks = "Team\nAnn / Bo\nCy / Di\n\nEd / Fa\nGil / Hu\n";
  EXPECT_EQ(summary(inspect(blocks)), (Texts{"Division A | Ann / Bo", "Division A | Cy / Di",
                                             "Division B | Ed / Fa", "Division B | Gil / Hu"}));
  // The existing "division a" takes Division A regardless of case, so the first block moves to
  // Division B with medium confidence.
  const ImportReview named = inspect(blocks, {division("d1", "division a")});
  EXPECT_EQ(named.rows[0].division, "Division B") << "Division A is taken by the tournament";
  EXPECT_EQ(named.rows[0].confidence, "medium");
  EXPECT_EQ(named.rows[0].reasons,
            (Texts{kReasonTeamColumn,
                   std::string(kReasonGroupedPrefix) + "Division B."}));
  EXPECT_TRUE(named.rows[0].warnings.empty());

  // The selected division is found by id, so rows take its current name "Open Gold", not "stale
  // name".
  const ImportReview selected =
      inspect(blocks, {division("d1", "Open Gold")}, {}, division("d1", "stale name"));
  for (const auto& row : selected.rows) {
    EXPECT_EQ(row.division, "Open Gold");
    EXPECT_TRUE(row.included);
    EXPECT_EQ(row.reasons, (Texts{kReasonTeamColumn,
                                  std::string(kReasonSelectedDivisionPrefix) + "Open Gold.",
                                  kReasonMatchedExisting}));
  }

  // One unlabeled row among labeled ones stays for the director to settle.
  const ImportReview lone = inspect("division,team\nMixed 3.5,Ann / Bo\n,Cy / Di\n");
  EXPECT_EQ(summary(lone), (Texts{"Mixed 3.5 | Ann / Bo", "Mixed 3.5 | Cy / Di"}))
      << "a blank division cell carries the one above";
  // A team block before any division label gets no division and is excluded with a warning; the
  // labeled block keeps its label.
  const ImportReview loneTeam = inspect("Team\nAnn / Bo\n\nMixed 3.5\nCy / Di\nEd / Fa\n");
  EXPECT_EQ(summary(loneTeam), (Texts{" | Ann / Bo (excluded)", "Mixed 3.5 | Cy / Di",
                                      "Mixed 3.5 | Ed / Fa"}));
  EXPECT_EQ(loneTeam.rows[0].warnings, (Texts{kWarnNoDivision}));
}

TEST(ReviewImportWorkbook, ReviewLevelWarningsAndErrors) {
  // Two of the three lines are ignored and no row is ready, giving the count-prefixed warning
  // followed by kNothingReady.
  const ImportReview review = inspect("Roster export\nTeam\nNotes: none\n");
  EXPECT_EQ(review.warnings,
            (Texts{std::string("2") + kIgnoredRowsEnd, kNothingReady}));

  ImportWorkbook many;
  many.sourceName = "big.xlsx";
  // 25 sheets of one row each: over the sheet limit but small enough to review.
  for (int i = 0; i < 25; ++i) many.sheets.push_back({"Mixed " + std::to_string(i), {{"Ann / Bo"}}, {}, {}});
  const ImportReview big = reviewImportWorkbook(many, {}, {}, std::nullopt);
  EXPECT_EQ(big.rows.size(), 25u) << "too many sheets alone is still reviewed in full";
  EXPECT_EQ(big.errors, (Texts{"This workbook has 25 sheets; Courtlark supports up to 24."}));
}

TEST(InspectImportText, ParseErrorsBecomeReviewErrors) {
  // The parse error gets a line prefix; only the source name survives, and rows, warnings and
  // mappings stay empty.
  const ImportReview broken = inspect("team\nAnn\"Lee\"\n");
  EXPECT_EQ(broken.errors, (Texts{"Line 2: a quoted field must begin at the start of a field."}));
  EXPECT_EQ(broken.sourceName, "pasted.csv");
  EXPECT_TRUE(broken.rows.empty());
  EXPECT_TRUE(broken.warnings.empty());
  EXPECT_TRUE(broken.mappings.empty());
}

TEST(CommitImportReview, AddsDivisionsAndTeams) {
  const std::vector<Division> divisions = {division("d1", "Men's 3.5")};
  const std::vector<Team> teams = {team("t1", "d1", "Ann / Bo")};
  ImportReview review = inspect(
      "division,team\nMens 3.5,Ann / Bo\nmixed 4, Cy / Di\nMixed 4.0,Ed / Fa\n", divisions, teams);
  review.rows[0].included = true;  // the director includes the duplicate anyway
  const CommittedImport result =
      commitImportReview(review, divisions, teams, "t1", "2025-03-05T09:00");
  // The existing division comes first unchanged; the new one takes the tournament id and start
  // time given to the commit, and the remaining values are the defaults checked below.
  ASSERT_EQ(result.divisions.size(), 2u);
  EXPECT_EQ(result.divisions[0], divisions[0]);
  const Division& added = result.divisions[1];
  EXPECT_EQ(added.name, "Mixed 4.0");
  EXPECT_EQ(added.tournamentId, "t1");
  EXPECT_EQ(added.startTime, "2025-03-05T09:00");
  EXPECT_EQ(added.poolCount, 2);
  EXPECT_EQ(added.poolRoundCount, 6);
  EXPECT_EQ(added.gameMinutes, 13);
  EXPECT_EQ(added.minimumRestMinutes, 15);
  EXPECT_EQ(added.playoffTeamCount, 2);
  EXPECT_EQ(added.playoffSeedingMethod, "cross-pool");
  Texts names;
  for (const auto& t : result.teams) {
    // Maps each team back to its division name; "?" would flag a team under an unknown division.
    const auto& owner = t.divisionId == "d1" ? "Men's 3.5" : (t.divisionId == added.id ? "Mixed 4.0" : "?");
    names.push_back(std::string(owner) + " | " + t.name);
  }
  // Existing teams come first, then the included rows in order, so the duplicate included by hand
  // is added a second time.
  EXPECT_EQ(names, (Texts{"Men's 3.5 | Ann / Bo", "Men's 3.5 | Ann / Bo", "Mixed 4.0 | Cy / Di",
                          "Mixed 4.0 | Ed / Fa"}));
  // Each added team gets its own id.
  EXPECT_NE(result.teams[1].id, result.teams[2].id);
}

TEST(CommitImportReview, FailsWithItsFourSentences) {
  const std::vector<Division> divisions = {division("d1", "Open")};
  const std::vector<Team> teams = {team("t1", "d1", "Ann / Bo")};
  const ImportReview good = inspect("division,team\nOpen,Cy / Di\nOpen,Ed / Fa\n", divisions, teams);

  ImportReview withError = good;
  // Only the first review error is thrown, not the list joined.
  withError.errors = {"This workbook has more than 100,000 cells.", "second"};
  ImportReview noneIncluded = good;
  for (auto& row : noneIncluded.rows) row.included = false;
  ImportReview unresolved = good;
  unresolved.rows[1].team = "   ";
  ImportReview editedTwin = good;
  // "cy/di" repeats the first row's "Cy / Di" despite case and spacing, and the message quotes the
  // row's source.row, here 3.
  editedTwin.rows[1].team = "cy/di";
  editedTwin.rows[1].source.row = 3;
  ImportReview editedToExisting = good;
  // "Ann & Bo" is taken as the existing "Ann / Bo"; the first data row is source row 2, after the
  // header.
  editedToExisting.rows[0].team = "Ann & Bo";

  const std::vector<std::pair<ImportReview, std::string>> cases = {
      {withError, "This workbook has more than 100,000 cells."},
      {noneIncluded, kCommitNothingSelected},
      {unresolved, kCommitUnresolved},
      {editedTwin, "Source row 3 duplicates an existing team. Choose Include anyway if intentional."},
      {editedToExisting,
       "Source row 2 duplicates an existing team. Choose Include anyway if intentional."},
  };
  for (const auto& [review, sentence] : cases) {
    try {
      commitImportReview(review, divisions, teams, "t1", "2025-03-05T09:00");
      ADD_FAILURE() << "no failure for " << sentence;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), sentence);
    }
  }
}

}  // namespace
}  // namespace courtlark::import
