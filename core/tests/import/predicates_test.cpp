#include <gtest/gtest.h>

#include "import/header_roles.hpp"
#include "import/predicates.hpp"

namespace courtlark::import {
namespace {

TEST(HeaderRoles, EveryRole) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Division", "division"},      {"DivisionName", "division"},
      {"Skill Level", "division"},   {"Event", "division"},
      {"Flight", "division"},        {"Team", "team"},
      {"Team #", "team"},            {"Team Name", "team"},
      {"Pair_ID", "team"},           {"Roster", "team"},
      {"Team Player", "team"},       {"Player 1 First Name", "participant"},
      {"Team Member", "participant"}, {"Partner", "participant"},
      {"Partner 2 Last Name", "participant"}, {"Player A", "participant"},
      {"Name", "participant"},       {"First Name", "participant"},
      {"LastName", "participant"},   {"P2 Last", "participant"},
      {"Captain", "participant"},    {"Skill", "ignored"},
      {"E-mail", "ignored"},         {"Date of Birth", "ignored"},
      {"DUPR Rating", "ignored"},    {"Phone #2", "ignored"},
      {"Full Name", ""},             {"Notes", ""},
      {"Club", ""},                  {"Age", ""},
      {"", ""},                      {"Stateside", ""},
  };
  for (const auto& [cell, role] : cases) {
    EXPECT_EQ(headerRoleName(headerRole(cell)), role) << cell;
  }
}

TEST(HeaderRoles, TeamIdentifierHeaderAndHeaderLikeRows) {
  for (const char* yes : {"#", "No", "Number", "ID", "Team #", "Team#", "Entry ID", "Registration No"}) {
    EXPECT_TRUE(isTeamIdentifierHeader(yes)) << yes;
  }
  for (const char* no : {"Team", "Team Name", "Entry", "Pair #"}) {
    EXPECT_FALSE(isTeamIdentifierHeader(no)) << no;
  }
  EXPECT_TRUE(isHeaderLikeRow({"Division", "Team"}));
  EXPECT_TRUE(isHeaderLikeRow({"Team", "", "Email"}));
  EXPECT_TRUE(isHeaderLikeRow({"Player 1", "Player 2", "Club"}));
  EXPECT_FALSE(isHeaderLikeRow({"Team", "Club"})) << "one named cell and an unknown one";
  EXPECT_FALSE(isHeaderLikeRow({"Email", "Phone"})) << "metadata alone";
  EXPECT_FALSE(isHeaderLikeRow({"Mixed 3.5", "Ann / Bo"}));
  EXPECT_FALSE(isHeaderLikeRow({}));
}

struct PredicateCase {
  std::string text;
  bool expected;
};

void expectPredicate(bool (*test)(std::string_view), const char* name,
                     const std::vector<PredicateCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(test(c.text), c.expected) << name << ": " << c.text;
}

TEST(Predicates, DivisionWordsAndLabels) {
  expectPredicate(hasDivisionWords, "hasDivisionWords",
                  {{"Mixed Doubles", true},
                   {"Men's", true},
                   {"A / B", true},
                   {"Beg/Int", true},
                   {"3.5", true},
                   {"Rating 4.0+", true},
                   {"Bob", false},
                   {"Smith / Jones", false},
                   {"Womenfolk", false},
                   {"", false}});
  expectPredicate(looksLikeDivisionLabel, "looksLikeDivisionLabel",
                  {{"Mixed 3.5", true},
                   {"Mixed 3.5 \u2014 Saturday tournament", true},
                   {"Spring Tournament Mixed", false},
                   {"Mixed Sign-Ups", false},
                   {"Recreational Mixed", false},
                   {"Pool A Mixed", false},
                   {"Group 2 Men", false},
                   {"Mixed Doubles for players rated from 3.0 to 3.5", false},
                   {"Ann Lee / Bo Park", false},
                   {"", false}});
}

TEST(Predicates, NotesInstructionsIdentifiersAndMarkers) {
  expectPredicate(looksLikeNoteOrContact, "looksLikeNoteOrContact",
                  {{"Totally Awesome", true},
                   {"Total: 4 teams", true},
                   {"12 teams total", true},
                   {"Notes : bring water", true},
                   {"Do not edit below", true},
                   {"https://example.org", true},
                   {"Ann ann@example.org", true},
                   {"Ann @ Bo", false},
                   {"Ann Lee / Bo Park", false}});
  expectPredicate(looksLikeInstructionRow, "looksLikeInstructionRow",
                  {{"Please pay at the desk", true},
                   {"Exported 3/5/2025", true},
                   {"List maintained by the organizer", true},
                   {"Subtotal", true},
                   {"Pleasant Hill / Bo", false},
                   {"https://example.org", false}});
  expectPredicate(looksLikeIdentifier, "looksLikeIdentifier",
                  {{"12", true},
                   {"#12", true},
                   {"T12", true},
                   {"AB-7", true},
                   {"Pool 1", true},
                   {"Wave 3", true},
                   {"Court 12", false},
                   {"ABCDE1", false},
                   {"#", false},
                   {"", false}});
  expectPredicate(looksLikeGroupMarker, "looksLikeGroupMarker",
                  {{"Group A", true},
                   {"Court 12", true},
                   {"Saturday Morning", true},
                   {"Pool 1", false},
                   {"Wave 3", false},
                   {"Pool A / Court 2", false},
                   {"Group A and B", false},
                   {"Mixed 3.5", false},
                   {"Ann Lee", false},
                   {"", false}});
}

TEST(Predicates, SheetNameIsDivision) {
  EXPECT_TRUE(sheetNameIsDivision("Mens 3.5", {}));
  EXPECT_TRUE(sheetNameIsDivision("Gold Flight", {"Flight Gold"}));
  EXPECT_FALSE(sheetNameIsDivision("Gold Flight", {"Silver"}));
  EXPECT_FALSE(sheetNameIsDivision("Sheet1", {}));
  EXPECT_FALSE(sheetNameIsDivision("!!", {"??"})) << "labels without words never match";
}

}  // namespace
}  // namespace courtlark::import
