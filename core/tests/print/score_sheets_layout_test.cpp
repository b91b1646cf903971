/*
 * Tests the score sheet layout: how a team name is sized and split to fit 376 pt, where each
 * sheet's texts and rules land on a letter page, how sheets pair up two to a page around a cut
 * line, and what prints for missing records, no sheets or unreadable times. The helpers measure
 * names made of repeated words in the display bold font, so each case is built from measured
 * widths rather than fixed strings. SetUp fixes the clock to New York, so 14:05Z prints as 9:05
 * AM.
 */
#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "print/score_sheet_style.hpp"
#include "print/score_sheets_layout.hpp"
#include "print/text_toolkit.hpp"
#include "print_fixture.hpp"

namespace courtlark::print {
namespace {

using namespace fixture;
namespace palette = sheet_style::palette;

const TrueTypeFont& nameFont() { return fonts()[FontKey::DisplayBold]; }

// A name of `count` copies of `word` joined by spaces.
std::string repeated(const std::string& word, int count) {
  std::string name = word;
  for (int i = 1; i < count; ++i) name += " " + word;
  return name;
}

// The largest number of words whose one-line name fits 376 pt at a size.
int wordsThatFit(const std::string& word, double size) {
  // Starts at one even when a single word is wider than 376, and grows while one more word still
  // fits; if three words fit and four don't, it returns 3.
  int n = 1;
  while (measureText(nameFont(), repeated(word, n + 1), size) <= 376) ++n;
  return n;
}

class ScoreSheets : public ::testing::Test {
 protected:
  void SetUp() override { useNewYorkTime(); }

  // One division with teams named as given and one match per pair.
  static Tournament withMatches(const std::vector<std::pair<std::string, std::string>>& pairs) {
    Tournament t = tournament();
    addDivision(t, "d1", "Mixed 3.5");
    t.pools.push_back({"p1", "d1", "Pool A", 0, Json::object()});
    for (size_t i = 0; i < pairs.size(); ++i) {
      const std::string a = "a" + std::to_string(i), b = "b" + std::to_string(i);
      addTeam(t, a, "d1", pairs[i].first);
      addTeam(t, b, "d1", pairs[i].second);
      // The fifth argument is the round, printed as "Round 2", and the last is the court number,
      // so pair i plays on court i + 1.
      addMatch(t, "m" + std::to_string(i), "d1", "p1", 2, a, b, "2025-03-05T14:05:00.000Z",
               static_cast<int>(i) + 1);
    }
    return t;
  }
};

TEST_F(ScoreSheets, SizesANameFrom18DownTo14ThenSplitsOrCuts) {
  const std::string word = "Wimbledon";
  const int at18 = wordsThatFit(word, 18);
  const int at14 = wordsThatFit(word, 14);
  // The cases below need name lengths that fit at 14 but not at 18.
  ASSERT_GT(at14, at18);
  const std::string longSingles = repeated(word, at14 + 1);
  const std::string part = repeated(word, at18);
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    double size;
  };
  // A name that fits at 18 keeps 18; a name with parts that fits no size on one line goes to two
  // lines at 18; a single long name is cut at 14; a name with a part too wide at 18 can't be
  // split, so it falls to 14 and its lines aren't checked.
  const std::vector<Case> cases = {
      {"Ann Lee", {"Ann Lee"}, 18},
      {repeated(word, at18), {repeated(word, at18)}, 18},
      {part + " / " + part, {part, part}, 18},  // too long at 14: two lines at 18
      {longSingles, {fitText(nameFont(), longSingles, 14, 376)}, 14},
      {repeated(word, at18 + 1) + " / " + part + " x", {}, 14},  // a part too long at 18
  };
  for (const auto& c : cases) {
    const SizedName sized = sizeTeamName(nameFont(), c.name);
    EXPECT_EQ(sized.size, c.size) << c.name;
    // An empty expected line list means only the size is checked.
    if (!c.lines.empty()) EXPECT_EQ(sized.lines, c.lines) << c.name;
  }
  // Between the ends: the largest half-point size that fits.
  const std::string middle = repeated(word, at18 + 1);
  const SizedName sized = sizeTeamName(nameFont(), middle);
  ASSERT_EQ(sized.lines.size(), 1u);
  EXPECT_LT(sized.size, 18);
  EXPECT_GE(sized.size, 14);
  EXPECT_LE(measureText(nameFont(), middle, sized.size), 376);
  EXPECT_GT(measureText(nameFont(), middle, sized.size + 0.5), 376);
  // A whole number after doubling means the size is on a 0.5 pt step, such as 15.5.
  EXPECT_EQ(std::fmod(sized.size * 2, 1.0), 0);
  // Cut at 14 with "...".
  const SizedName cut = sizeTeamName(nameFont(), longSingles);
  // longSingles has at14 + 1 words, so it overflows even the smallest size.
  EXPECT_EQ(cut.lines[0].substr(cut.lines[0].size() - 3), "...");
}

TEST_F(ScoreSheets, NamesOfThreeOrMorePartsTakeAtMostTwoLines) {
  const std::string word = "Wimbledon";
  const int at18 = wordsThatFit(word, 18);
  const std::string third = repeated(word, std::max(1, at18 / 3));
  const std::string name = third + " / " + third + " / " + third + " / " + third;
  ASSERT_GT(measureText(nameFont(), name, 14), 376);
  const SizedName sized = sizeTeamName(nameFont(), name);
  ASSERT_EQ(sized.lines.size(), 2u);
  EXPECT_EQ(sized.size, 18);
  // Rejoining the two lines with " / " gives the name back, so the split falls at a slash and no
  // part is lost.
  EXPECT_EQ(sized.lines[0] + " / " + sized.lines[1], name);
  for (const auto& line : sized.lines) EXPECT_LE(measureText(nameFont(), line, 18), 376);

  // Drawn, team A's lines end above team B's first line.
  const Drawing drawing = layoutScoreSheets(withMatches({{name, name}}),
                                            withMatches({{name, name}}).matches, fonts());
  std::vector<double> tops;
  for (const TextItem* t : textsOf(drawing.pages[0])) {
    // Only team names use the display bold font on this page, so the four tops are team A's two
    // lines, then team B's two.
    if (t->font == FontKey::DisplayBold) tops.push_back(t->top);
  }
  ASSERT_EQ(tops.size(), 4u);
  // Team A's second line plus its 18 pt size must end before team B's first line begins.
  EXPECT_LT(tops[1] + 18, tops[2]);
}

TEST_F(ScoreSheets, SheetPositionsFontsAndColours) {
  // Two matches make two sheets, and both fit on one page.
  const Tournament t = withMatches({{"Ann Lee / Bo Park", "The Dinkers"}, {"C", "D"}});
  const Drawing drawing = layoutScoreSheets(t, t.matches, fonts());
  EXPECT_EQ(drawing.title, "Spring Open 2025 score sheets");
  EXPECT_EQ(drawing.subject, "Score sheets");
  ASSERT_EQ(drawing.pages.size(), 1u);
  const DrawingPage& page = drawing.pages[0];
  // 612 by 792 points is US Letter.
  EXPECT_EQ(page.width, 612);
  EXPECT_EQ(page.height, 792);
  // The time is right-aligned to 548, the right end of the 484 pt rules that start at 64.
  const double timeX = 548 - measureText(fonts()[FontKey::MonoBold], "9:05 AM", 16);
  // Sheet one starts at 68 and sheet two at 464, which is 68 plus 396, half the 792 pt page, so
  // every offset repeats 396 lower.
  const std::vector<ExpectedText> expected = {
      {"Court 1", 64, 68, FontKey::MonoBold, 16, palette::kTeal, 0},
      {"9:05 AM", timeX, 68, FontKey::MonoBold, 16, palette::kTeal, 0},
      {"Ann Lee / Bo Park", 92, 68 + 94, FontKey::DisplayBold, 18, palette::kInk, 0},
      {"The Dinkers", 92, 68 + 147, FontKey::DisplayBold, 18, palette::kInk, 0},
      {"Mixed 3.5 - Pool A - Round 2", 64, 68 + 244, FontKey::MonoBold, 13, palette::kMeta, 0},
      {"Court 2", 64, 464, FontKey::MonoBold, 16, palette::kTeal, 0},
      {"C", 92, 464 + 94, FontKey::DisplayBold, 18, palette::kInk, 0},
  };
  for (const auto& e : expected) expectText(page, e);

  struct Rule {
    double top, x, length, thickness;
    Color color;
  };
  const std::vector<Rule> rules = {
      {68 + 40, 64, 484, 1, palette::kLine},
      {68 + 94 + 18 + 3, 482, 38, 1.2, palette::kScore},
      {68 + 147 + 18 + 3, 482, 38, 1.2, palette::kScore},
      {68 + 202, 64, 484, 1, palette::kLine},
  };
  const auto drawn = itemsOf<RuleItem>(page);
  ASSERT_EQ(drawn.size(), 9u);  // four per sheet and the cut line
  for (size_t i = 0; i < rules.size(); ++i) {
    EXPECT_NEAR(drawn[i]->top, rules[i].top, 1e-9) << i;
    EXPECT_NEAR(drawn[i]->x, rules[i].x, 1e-9) << i;
    EXPECT_NEAR(drawn[i]->length, rules[i].length, 1e-9) << i;
    EXPECT_EQ(drawn[i]->thickness, rules[i].thickness) << i;
    EXPECT_EQ(drawn[i]->color, rules[i].color) << i;
  }
  // Items 4 to 7 belong to sheet two, whose header rule sits 40 below 464.
  EXPECT_NEAR(drawn[4]->top, 464 + 40, 1e-9);
  // The cut line crosses the middle of the page at 396, from x 32 to 580, leaving 32 pt at each
  // side of the 612 pt width.
  EXPECT_EQ(drawn[8]->top, 396);
  EXPECT_EQ(drawn[8]->x, 32);
  EXPECT_EQ(drawn[8]->length, 548);
  EXPECT_EQ(drawn[8]->thickness, 0.5);
  EXPECT_EQ(drawn[8]->color, palette::kCut);
}

TEST_F(ScoreSheets, TwoLineDoublesName) {
  const std::string word = "Wimbledon";
  const std::string part = repeated(word, wordsThatFit(word, 18));
  const Tournament t = withMatches({{part + " / " + part, "Short"}});
  const DrawingPage page = layoutScoreSheets(t, t.matches, fonts()).pages.at(0);
  std::vector<const TextItem*> lines;
  for (const TextItem* text : textsOf(page)) {
    if (text->text == part) lines.push_back(text);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->top, 68 + 94);
  // The second line of a two-line name sits 23 pt under the first.
  EXPECT_EQ(lines[1]->top, 68 + 94 + 23);
  EXPECT_EQ(lines[0]->size, 18);
  // The score line: 3 pt below the baseline of a line 11.5 pt below the first.
  const auto rules = itemsOf<RuleItem>(page);
  // Item 0 is the header rule, so item 1 is team A's score line; 11.5 is half of the 23 pt line
  // gap.
  EXPECT_NEAR(rules.at(1)->top, 68 + 94 + 11.5 + 18 + 3, 1e-9);
}

TEST_F(ScoreSheets, PagesPairSheetsAndEveryPageHasTheCutLine) {
  const Tournament t = withMatches({{"A1", "B1"}, {"A2", "B2"}, {"A3", "B3"}, {"A4", "B4"}, {"A5", "B5"}});
  std::vector<Match> given = t.matches;
  Match unscheduled = given[0];
  unscheduled.scheduledStartTime.reset();
  // A copy with no start time goes second, and a copy with an empty start time goes last.
  given.insert(given.begin() + 1, unscheduled);
  Match blank = given[0];
  blank.scheduledStartTime = "";
  given.push_back(blank);
  const Drawing drawing = layoutScoreSheets(t, given, fonts());
  // Seven matches give three pages only if both copies without a time are left out: five sheets at
  // two per page.
  ASSERT_EQ(drawing.pages.size(), 3u);
  for (const auto& page : drawing.pages) {
    int cuts = 0;
    for (const RuleItem* rule : itemsOf<RuleItem>(page)) {
      cuts += rule->top == 396 && rule->color == palette::kCut;
    }
    EXPECT_EQ(cuts, 1);
  }
  // Given order; the fifth sheet alone in the top half.
  EXPECT_TRUE(findText(drawing.pages[0], "A1"));
  // A2 printing as the second sheet of page one shows that the unscheduled copy placed before it
  // made no sheet.
  EXPECT_EQ(findText(drawing.pages[0], "A2")->top, 464 + 94);
  const auto last = textsOf(drawing.pages[2]);
  ASSERT_FALSE(last.empty());
  // The odd fifth sheet sits alone above the cut line.
  for (const TextItem* text : last) EXPECT_LT(text->top, 396);
  EXPECT_TRUE(findText(drawing.pages[2], "A5"));
}

TEST_F(ScoreSheets, MissingRecordsPrintTheirStandIns) {
  // A blank name and a missing team both print "TBD".
  Tournament t = withMatches({{"  ", "B"}});
  t.matches[0].courtNumber.reset();
  t.matches[0].teamBId = "gone";
  t.matches[0].poolId = "gone";
  // The orphan is copied after the edits, so it also lacks a court and team B, and it adds an
  // unknown division.
  Match orphan = t.matches[0];
  orphan.divisionId = "gone";
  t.divisions[0].name = "Mixed 3.5";
  const Drawing drawing = layoutScoreSheets(t, {t.matches[0], orphan}, fonts());
  const DrawingPage& page = drawing.pages.at(0);
  EXPECT_TRUE(findText(page, "Court -"));
  // Two sheets with two teams each: the blank name and the unknown team B, on both sheets.
  EXPECT_EQ(countTexts(drawing, "TBD"), 4);
  // An unknown pool prints as "Pool" with no name, and an unknown division prints as "Unassigned".
  EXPECT_TRUE(findText(page, "Mixed 3.5 - Pool - Round 2"));
  EXPECT_TRUE(findText(page, "Unassigned - Pool - Round 2"));
}

TEST_F(ScoreSheets, EmptyDocumentAndUnreadableTimes) {
  const Tournament t = withMatches({{"A", "B"}});
  Match unscheduled = t.matches[0];
  unscheduled.scheduledStartTime.reset();
  const Drawing drawing = layoutScoreSheets(t, {unscheduled}, fonts());
  ASSERT_EQ(drawing.pages.size(), 1u);
  // With nothing to print, the page holds the one notice and nothing else.
  ASSERT_EQ(drawing.pages[0].items.size(), 1u);
  expectText(drawing.pages[0],
             {"No score sheets selected", 64, 68, FontKey::DisplayBold, 20, palette::kInk, 0});
  Match broken = t.matches[0];
  broken.scheduledStartTime = "later";
  // A time that can't be read throws, unlike a missing or empty time, which only leaves the match
  // out.
  EXPECT_THROW(layoutScoreSheets(t, {broken}, fonts()), Failure);
}

}  // namespace
}  // namespace courtlark::print
