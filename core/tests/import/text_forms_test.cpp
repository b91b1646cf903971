/*
 * Table tests for the string helpers that turn raw cell text into cleaned values, comparison keys,
 * division names and team names, and for the two builders that assemble a team from a row's cells.
 * Most cases go through expectForm, which applies one text function to each input and names that
 * input on failure.
 */
#include <gtest/gtest.h>

#include "import/header_roles.hpp"
#include "import/team_names.hpp"
#include "import/text_forms.hpp"

namespace courtlark::import {
namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;

// Takes a plain function pointer, so each helper passed here must take a string_view and return a
// string.
void expectForm(std::string (*form)(std::string_view), const Cases& cases) {
  for (const auto& [input, expected] : cases) EXPECT_EQ(form(input), expected) << input;
}

TEST(TextForms, CleanPlainHeaderAndDashSuffix) {
  // Runs of spaces, no-break spaces, tabs and line breaks become one space, and the ends are
  // trimmed.
  expectForm(cleanCell, {{"  Ann\r\n  Lee  ", "Ann Lee"},
                         {"Ann\u00a0\u00a0Lee", "Ann Lee"},
                         {"a\n\n\rb\tc", "a b c"},
                         {"", ""},
                         {" \t ", ""}});
  // Curly, grave and acute quote marks become a plain apostrophe; underscores and doubled hyphens
  // become spaces.
  expectForm(plainText, {{"O\u2019Brien_Smith--Jones", "O'Brien Smith Jones"},
                         {"it`s \u2018x\u00b4", "it's 'x'"}});
  // Lowercased, with slash, plus, hyphen, underscore and commas turned into single spaces; # is
  // kept.
  expectForm(headerText, {{"  Player 1 / First+Name ", "player 1 first name"},
                          {"E-mail", "e mail"},
                          {"TEAM_NAME", "team name"},
                          {"Team,, #", "team #"}});
  // An em or en dash cuts off what follows; the hyphen in Co-Ed does not, and a leading dash
  // leaves nothing.
  expectForm(stripDashSuffix, {{"Mixed 3.5 \u2014 Saturday AM", "Mixed 3.5"},
                               {"Mixed 3.5 \u2013 Sat", "Mixed 3.5"},
                               {"Co-Ed 3.5", "Co-Ed 3.5"},
                               {"\u2014 only", ""}});
}

TEST(TextForms, NormalizeImportLabel) {
  // The rating comes first, then the words: Men's, MENS and M fold to men, Ladies and W to women,
  // MXD to mixed. A .0 or .00 after the rating goes, so Mixed 4.0 and Mixed 4 agree, while 3.50
  // keeps its zero.
  expectForm(normalizeImportLabel, {
                                       {"Men's 3.5", "3.5 men"},
                                       {"MENS 3.5", "3.5 men"},
                                       {"3.5 Men", "3.5 men"},
                                       {"M 3.5", "3.5 men"},
                                       {"Men\u2019s 4.5", "4.5 men"},
                                       {"Mixed 4.0", "4 mixed"},
                                       {"Mixed 4", "4 mixed"},
                                       {"MXD 4", "4 mixed"},
                                       {"B/I", "beginner intermediate"},
                                       {"Beg/Int", "beginner intermediate"},
                                       {"Beginner/Intermediate", "beginner intermediate"},
                                       {"Mixed 3.5 \u2014 Saturday", "3.5 mixed"},
                                       {"3.50 Mixed", "3.50 mixed"},
                                       {"Co-Ed 3.5", "3.5 co ed"},
                                       {"Division A", "a division"},
                                       {"Ladies 3.0", "3 women"},
                                       {"W 4.00", "4 women"},
                                       {"Dames Élite 4", "4 dames élite"},
                                       {"", ""},
                                   });
}

TEST(TextForms, CanonicalDivisionName) {
  // The display form: gender words become Men's or Women's, mx and MXD become Mixed, Doubles and a
  // trailing + are dropped, and a bare rating gets .0. Senior Men 3.5 and Int 3.5 stay as given,
  // while beg and B/I are spelled out.
  expectForm(canonicalDivisionName, {
                                        {"Mens Doubles 3.5", "Men's 3.5"},
                                        {"Women's Doubles 4.0", "Women's 4.0"},
                                        {"MXD 4", "Mixed 4.0"},
                                        {"mx 3.0", "Mixed 3.0"},
                                        {"Ladies 3.0", "Women's 3.0"},
                                        {"Mixed 3.5+", "Mixed 3.5"},
                                        {"Senior Men 3.5", "Senior Men 3.5"},
                                        {"Int 3.5", "Int 3.5"},
                                        {"beg", "Beginner"},
                                        {"B/I", "Beginner/Intermediate"},
                                        {"Mixed 3.5 \u2014 Saturday", "Mixed 3.5"},
                                        {"Open Singles", "Open Singles"},
                                    });
}

TEST(TextForms, TeamKeyKeepsWordOrder) {
  // Word order is kept, unlike in reviewDivisionKey, so Smith / Jones and Jones / Smith give
  // different keys.
  expectForm(teamKey, {{"O'Brien-Smith / Jones", "o brien smith jones"},
                       {"Smith / Jones", "smith jones"},
                       {"Jones / Smith", "jones smith"},
                       {"  ÉLAN & Zoë ", "élan zoë"}});
}

TEST(TeamNames, TeamNameFromText) {
  // &, AND, a comma and + all split names. Bracketed notes are dropped unless they hold the whole
  // text, and an unclosed bracket stays. Sandy Anderson shows that "and" splits names only as a
  // whole word.
  expectForm(teamNameFromText, {
                                   {"Ann Lee & Bo Park (paid)", "Ann Lee / Bo Park"},
                                   {"Ann AND Bo", "Ann / Bo"},
                                   {"Sandy Anderson", "Sandy Anderson"},
                                   {"Lee, Ann", "Lee / Ann"},
                                   {"(Ann Lee)", "Ann Lee"},
                                   {"/ Ann + Bo //", "Ann / Bo"},
                                   {"Ann(x) (y)Bo", "Ann Bo"},
                                   {"Ann (Bo", "Ann (Bo"},
                                   {"", ""},
                               });
}

TEST(TeamNames, ParticipantGroupKey) {
  // Columns for one person share a key: the player number, written as 1, One, P1 or B, or name for
  // plain first and last columns, or partner; a bare Partner or Name gets an empty key.
  expectForm(participantGroupKey, {
                                      {"Player 1 First", "1"},
                                      {"Player 1 Last", "1"},
                                      {"Player One", "1"},
                                      {"P1", "1"},
                                      {"Partner B", "2"},
                                      {"Player 2 Last Name", "2"},
                                      {"First Name", "name"},
                                      {"Last Name", "name"},
                                      {"FirstName", "name"},
                                      {"Partner First", "partner"},
                                      {"Partner Last", "partner"},
                                      {"Partner", ""},
                                      {"Name", ""},
                                  });
}

TEST(TeamNames, TeamFromGroupsAndColumns) {
  const std::vector<std::string> row = {"Mixed 3.5", "Ann", "Lee", "Bo", "", "a@b.co"};
  // Column indexes are zero-based here. The first group joins Ann and Lee into one person, the
  // second yields only Bo because column 4 is empty, and columns lists just the cells used.
  ColumnsTeam people = teamFromGroups(row, {{1, 2}, {3, 4}});
  EXPECT_EQ(people.team, "Ann Lee / Bo");
  EXPECT_EQ(people.columns, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(people.joined);

  ColumnsTeam single = teamFromGroups(row, {{1, 2}});
  EXPECT_EQ(single.team, "Ann Lee");
  EXPECT_FALSE(single.joined);
  EXPECT_EQ(teamFromGroups(row, {}).team, "");

  // Column 5 holds an e-mail address and is left out, and column 9 lies past the end of the row.
  ColumnsTeam listed = teamFromColumns(row, std::vector<int>{1, 5, 3, 9});
  EXPECT_EQ(listed.team, "Ann / Bo") << "the e-mail address is left out";
  EXPECT_EQ(listed.columns, (std::vector<int>{1, 3}));
  EXPECT_TRUE(listed.joined);

  // With no list every column is read, and the empty one is skipped.
  ColumnsTeam all = teamFromColumns({"", "Cy & Di"}, std::nullopt);
  EXPECT_EQ(all.team, "Cy / Di");
  EXPECT_FALSE(all.joined) << "one value, even if it names two people";
}

}  // namespace
}  // namespace courtlark::import
