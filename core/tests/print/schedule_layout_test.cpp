/*
 * Checks what layoutSchedule makes of a tournament and a list of division ids: landscape pages of
 * text, rule and box items whose positions, fonts, colours and letter spacing follow the schedule
 * style. Each test builds a tournament with the fixture helpers, lays it out with the build's
 * fonts, then finds items by text, type or colour; widths are recomputed with measureText so the
 * expectations move with the fonts. Rules and boxes are indexed by drawing order, pool cards
 * before match cards. SetUp fixes New York time first, since every printed clock time depends on
 * the local zone.
 */
#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "print/schedule_layout.hpp"
#include "print/schedule_style.hpp"
#include "print/text_toolkit.hpp"
#include "print_fixture.hpp"

namespace courtlark::print {
namespace {

using namespace fixture;
namespace palette = schedule_style::palette;

// One division, two pools of two teams, one doubles team; round 1 has two
// start times, round 2 one.
Tournament smallTournament() {
  Tournament t = tournament(3);
  addDivision(t, "d1", "Mixed 3.5");
  addTeam(t, "a", "d1", "Ann Lee / Bo Park");
  addTeam(t, "b", "d1", "The Dinkers");
  addTeam(t, "c", "d1", "Net Gains");
  // A blank name; the pool card prints it as TBD.
  addTeam(t, "d", "d1", "  ");
  addPool(t, "p1", "d1", "Pool A", 0, {"a", "b"});
  addPool(t, "p2", "d1", "Pool B", 1, {"c", "d"});
  // m2 is added before m1, yet the first slot shows 9:00 AM and m1's card, so matches are laid out
  // by time, not by insertion.
  addMatch(t, "m2", "d1", "p2", 1, "c", "d", "2025-03-05T14:28:00.000Z", 2);
  addMatch(t, "m1", "d1", "p1", 1, "a", "b", "2025-03-05T14:00:00.000Z", 1);
  // With no court, this match's label reads COURT - · POOL A.
  addMatch(t, "m3", "d1", "p1", 2, "b", "a", "2025-03-05T15:00:00.000Z", std::nullopt);
  // No start time: the header counts only the three timed matches, and this match gets no card.
  addMatch(t, "unscheduled", "d1", "p1", 3, "a", "b", "", 1);
  return t;
}

class ScheduleLayout : public ::testing::Test {
 protected:
  void SetUp() override { useNewYorkTime(); }
};

TEST_F(ScheduleLayout, DivisionHeader) {
  const Drawing drawing = layoutSchedule(smallTournament(), {"d1"}, fonts());
  EXPECT_EQ(drawing.title, "Spring Open 2025 schedule");
  EXPECT_EQ(drawing.subject, "Pool play schedule");
  ASSERT_EQ(drawing.pages.size(), 1u);
  const DrawingPage& page = drawing.pages[0];
  // Landscape; the 30.24 margins leave 731.52 pt of width, ending at 761.76.
  EXPECT_EQ(page.width, 792);
  EXPECT_EQ(page.height, 612);

  // Right-aligned header texts end at the right margin, so their x is 761.76 minus their measured
  // width.
  const auto right = [&](const std::string& text, const TextStyle& style) {
    return 761.76 - measureText(fonts()[style.font], text, style.size, style.spacing);
  };
  // The tournament name comes out upper-cased above the division name, 2025-03-05 reads Mar 5,
  // 2025 followed by the location, and the counts line counts the three timed matches.
  const std::vector<ExpectedText> expected = {
      {"SPRING OPEN 2025", 30.24, 38.24, FontKey::MonoBold, 6.75, palette::kMuted, 0.945},
      {"Mixed 3.5", 30.24, 50.34, FontKey::DisplayBold, 16.5, palette::kDarkGreen, 0},
      {"Mar 5, 2025 \u00B7 Riverside Courts", 30.24, 71.78, FontKey::Body, 7.5, palette::kDate,
       -0.225},
      {"POOL PLAY SCHEDULE", right("POOL PLAY SCHEDULE", schedule_style::header::kTitle), 39.74,
       FontKey::MonoBold, 8.25, palette::kGreen, 0.66},
      {"3 matches \u00B7 3 courts", right("3 matches \u00B7 3 courts", schedule_style::header::kCounts),
       52.64, FontKey::Mono, 6.75, palette::kLightMuted, 0},
      {"Teams by pool", 30.24, 101.28, FontKey::DisplayBold, 8.625, palette::kInk, -0.3},
  };
  for (const auto& e : expected) expectText(page, e);

  const auto rules = itemsOf<RuleItem>(page);
  ASSERT_GE(rules.size(), 2u);
  EXPECT_NEAR(rules[0]->top, 92.42, 1e-9);
  EXPECT_NEAR(rules[0]->x, 30.24, 1e-9);
  EXPECT_NEAR(rules[0]->length, 731.52, 1e-9);
  EXPECT_EQ(rules[0]->thickness, 1.5);
  EXPECT_EQ(rules[0]->color, palette::kGreen);
  // The second rule is 13.725 under the Teams by pool heading, in the lighter rule colour.
  EXPECT_NEAR(rules[1]->top, 101.78 + 13.725, 1e-9);  // under "Teams by pool"
  EXPECT_EQ(rules[1]->color, palette::kRule);
}

TEST_F(ScheduleLayout, HeaderWithoutLocationAndWithOneOfEach) {
  Tournament t = smallTournament();
  // A blank location drops the middle dot and location, leaving only the date.
  t.location = " ";
  t.courtCount = 1;
  // Keeps only m2, the first match added; the counts line is not made singular, so it reads 1
  // matches, 1 courts.
  t.matches.resize(1);
  const DrawingPage page = layoutSchedule(t, {"d1"}, fonts()).pages.at(0);
  EXPECT_TRUE(findText(page, "Mar 5, 2025"));
  EXPECT_TRUE(findText(page, "1 matches \u00B7 1 courts"));
}

TEST_F(ScheduleLayout, PoolCard) {
  const DrawingPage page = layoutSchedule(smallTournament(), {"d1"}, fonts()).pages.at(0);
  const auto boxes = itemsOf<BoxItem>(page);
  // Boxes come in drawing order: the cards for pool A and pool B first, then one card per timed
  // match.
  ASSERT_EQ(boxes.size(), 5u);  // two pool cards, three match cards
  const BoxItem& a = *boxes[0];
  const BoxItem& b = *boxes[1];
  // Pool cards start 20.265 below the Teams by pool heading's 101.78, the same top No teams
  // assigned takes when a division has no pools.
  const double cardTop = 101.78 + 19.515 + 0.75;
  EXPECT_NEAR(a.x, 30.24, 1e-9);
  EXPECT_NEAR(a.top, cardTop, 1e-9);
  EXPECT_EQ(a.radius, 3.75);
  EXPECT_EQ(a.fill, palette::kPoolFill);
  EXPECT_EQ(a.border, palette::kPoolBorder);

  // Two pools: up to four columns, so "Ann Lee / Bo Park" and "The Dinkers"
  // sit side by side; the doubles team makes the row two lines tall.
  const TrueTypeFont& font = fonts()[FontKey::DisplayBold];
  // Names are measured in DisplayBold 7.125 with -0.345 spacing; a doubles name splits at " / "
  // into two lines, and a column is as wide as its widest line.
  const auto nameWidth = [&](const std::string& n) { return measureText(font, n, 7.125, -0.345); };
  const double ann = std::max(nameWidth("Ann Lee"), nameWidth("Bo Park"));
  const double dinkers = nameWidth("The Dinkers");
  // Width = 2 × 8.67 padding + the two column widths + one 10.5 gap between columns.
  EXPECT_NEAR(a.width, 17.34 + ann + dinkers + 10.5, 1e-9);
  // Height = 32.81 of chrome + 8.625 per name line; Ann Lee / Bo Park takes two lines, so the row
  // does too.
  EXPECT_NEAR(a.height, 32.81 + 2 * 8.625, 1e-9);
  // Pool cards sit side by side, 7.2 apart.
  EXPECT_NEAR(b.x, 30.24 + a.width + 7.2, 1e-9);
  EXPECT_NEAR(b.height, 32.81 + 8.625, 1e-9);  // "Net Gains" and "TBD": one line each

  const double inner = 30.24 + 8.67;
  // The team count is right-aligned to the inner edge, 8.67 in from the card's right side.
  const double count = 30.24 + a.width - 8.67 - measureText(fonts()[FontKey::Mono], "2 teams", 6.75);
  const std::vector<ExpectedText> expected = {
      {"Pool A", inner, cardTop + 6.48, FontKey::DisplayBold, 7.875, palette::kGreen, 0},
      {"2 teams", count, cardTop + 7.23, FontKey::Mono, 6.75, palette::kLightMuted, 0},
      {"Ann Lee", inner, cardTop + 25.33, FontKey::DisplayBold, 7.125, palette::kPoolText, -0.345},
      {"Bo Park", inner, cardTop + 25.33 + 8.625, FontKey::DisplayBold, 7.125, palette::kPoolText,
       -0.345},
      {"The Dinkers", inner + ann + 10.5, cardTop + 25.33, FontKey::DisplayBold, 7.125,
       palette::kPoolText, -0.345},
      {"TBD", b.x + 8.67 + nameWidth("Net Gains") + 10.5, cardTop + 25.33, FontKey::DisplayBold,
       7.125, palette::kPoolText, -0.345},
  };
  for (const auto& e : expected) expectText(page, e);

  const auto rules = itemsOf<RuleItem>(page);
  // rules[0] and rules[1] are the header and heading rules, so index 2 is pool A's rule under its
  // title, spanning the inner width a.width - 17.34.
  EXPECT_NEAR(rules.at(2)->top, cardTop + 20.08, 1e-9);
  EXPECT_NEAR(rules.at(2)->x, inner, 1e-9);
  EXPECT_NEAR(rules.at(2)->length, a.width - 17.34, 1e-9);
  EXPECT_EQ(rules.at(2)->color, palette::kPoolRule);
}

TEST_F(ScheduleLayout, PoolCardHeightsAndColumns) {
  // Three pools: three columns at most, one team of 1 ("1 team"), an empty pool.
  Tournament t = tournament();
  addDivision(t, "d1", "Open");
  std::vector<std::string> seven;
  for (int i = 0; i < 7; ++i) {
    addTeam(t, "t" + std::to_string(i), "d1", "Team Number " + std::to_string(i));
    seven.push_back("t" + std::to_string(i));
  }
  addTeam(t, "solo", "d1", "Solo Flyers United");
  addPool(t, "p1", "d1", "Pool A", 0, seven);
  addPool(t, "p2", "d1", "Pool B", 1, {"solo"});
  addPool(t, "p3", "d1", "Pool C", 2, {});
  const DrawingPage page = layoutSchedule(t, {"d1"}, fonts()).pages.at(0);
  const auto boxes = itemsOf<BoxItem>(page);
  ASSERT_EQ(boxes.size(), 3u);
  // Three name lines plus 3 pt between each pair of rows.
  EXPECT_NEAR(boxes[0]->height, 32.81 + 3 * 8.625 + 2 * 3, 1e-9);  // rows of 3, 3, 1
  EXPECT_NEAR(boxes[1]->height, 32.81 + 8.625, 1e-9);
  EXPECT_NEAR(boxes[2]->height, 32.81 + 8.625, 1e-9);
  EXPECT_NEAR(boxes[2]->width, 17.34, 1e-9);  // no teams: one column of width 0
  EXPECT_TRUE(findText(page, "7 teams"));
  EXPECT_TRUE(findText(page, "1 team"));
  // An empty pool's card is as narrow as its chrome: its count is cut to fit.
  EXPECT_TRUE(findText(page, "0..."));
  int counts = 0;
  // The header's own counts line has the same font, size and colour but sits at 52.64, so top >
  // 120 keeps only the cards' counts.
  for (const TextItem* text : textsOf(page)) {
    counts += text->font == FontKey::Mono && text->size == 6.75 &&
              text->color == palette::kLightMuted && text->top > 120;
  }
  EXPECT_EQ(counts, 3);  // every card has its count, even a narrow one
  // The match section follows the tallest card and 12.52.
  const TextItem* heading = findText(page, "Match schedule");
  ASSERT_TRUE(heading);
  // The heading text sits 0.5 above its section top, which starts 12.52 below the bottom of pool
  // A, the tallest card.
  EXPECT_NEAR(heading->top + 0.5, boxes[0]->top + boxes[0]->height + 12.52, 1e-9);
  // With no matches at all, the section shows a placeholder instead of rounds.
  EXPECT_TRUE(findText(page, "No scheduled matches"));
}

TEST_F(ScheduleLayout, TimeSlotsAndMatchCard) {
  const DrawingPage page = layoutSchedule(smallTournament(), {"d1"}, fonts()).pages.at(0);
  const auto boxes = itemsOf<BoxItem>(page);
  // boxes[0] is pool A, the taller of the two pool cards, so its bottom sets where the match
  // section begins.
  const double poolBottom = boxes[0]->top + boxes[0]->height;
  const double sectionTop = poolBottom + 12.52;
  // Each slot starts 21.455 below the section top; its round title n sits 5.04 inside it.
  const double slotTop = sectionTop + 19.515 + 0.5 + 1.44;
  const double n = slotTop + 5.04;

  const TrueTypeFont& display = fonts()[FontKey::DisplayBold];
  const double titleWidth = measureText(display, "Round 1", 7.875);
  // Slot labels, right-aligned in Mono 6, number the start times of a round: round 1 has two, 9:00
  // and 9:28.
  const double slotLabelX = 761.76 - measureText(fonts()[FontKey::Mono], "Time slot 1/2", 6);
  expectText(page, {"Round 1", 30.24, n, FontKey::DisplayBold, 7.875, palette::kGreen, 0});
  // The time follows the round title after a 6-pt gap, in a larger face raised 2.5 pt.
  expectText(page, {"9:00 AM", 30.24 + titleWidth + 6, n - 2.5, FontKey::MonoBold, 10.5,
                    palette::kGreen, 0});
  expectText(page, {"Time slot 1/2", slotLabelX, n + 0.75, FontKey::Mono, 6, palette::kLightMuted, 0});
  EXPECT_TRUE(findText(page, "Time slot 2/2"));
  // Round 2 has one start time, and a round with one start time shows no slot label.
  EXPECT_EQ(countTexts(layoutSchedule(smallTournament(), {"d1"}, fonts()), "Time slot 1/1"), 0);

  // First match card: three courts give three columns of 241.44.
  const BoxItem& card = *boxes[2];
  // 29.49 of chrome + 8.25 per name line; Ann Lee, Bo Park and The Dinkers make three lines, 54.24
  // in all.
  const double height = 29.49 + 8.25 * 3;  // a two-line team and a one-line team
  EXPECT_NEAR(card.x, 30.24, 1e-9);
  // The first card begins 14.775 below the round title's top.
  EXPECT_NEAR(card.top, n + 14.775, 1e-9);
  // (731.52 - 2 × 3.6 gaps) / 3 columns = 241.44.
  EXPECT_NEAR(card.width, 241.44, 1e-9);
  EXPECT_NEAR(card.height, height, 1e-9);
  EXPECT_EQ(card.radius, 3);
  EXPECT_EQ(card.fill, palette::kMatchFill);
  EXPECT_EQ(card.border, palette::kMatchBorder);
  const double y = card.top, inner = 30.24 + 5.07;
  // The court label joins the court number and the pool name upper-cased with a middle dot, inset
  // 5.07 from the card's left edge.
  expectText(page, {"COURT 1 \u00B7 POOL A", inner, y + 3.07, FontKey::MonoBold, 6, palette::kGold, 0.24});
  expectText(page, {"Ann Lee", inner, y + 14.67, FontKey::DisplayBold, 6.75, palette::kInk, 0});
  expectText(page, {"Bo Park", inner, y + 14.67 + 8.25, FontKey::DisplayBold, 6.75, palette::kInk, 0});
  // After the two-line first team, VS lands 32.17 below the card top and The Dinkers 40.92.
  expectText(page, {"VS", inner, y + 14.67 + 8.25 * 2 + 1, FontKey::MonoBold, 6, palette::kVersus, 0});
  expectText(page, {"The Dinkers", inner, y + 24.42 + 8.25 * 2, FontKey::DisplayBold, 6.75,
                    palette::kInk, 0});
  EXPECT_TRUE(findText(page, "COURT - \u00B7 POOL A"));  // the match without a court

  // The rule under the court label, then the rule that ends the first slot.
  const double slotHeight = 5.04 + 14.775 + height + 5.04 + 0.75;
  bool courtRule = false, slotRule = false;
  for (const RuleItem* rule : itemsOf<RuleItem>(page)) {
    // The court rule is 13.92 below the card top and spans the card width less 2 × 5.07: 241.44 -
    // 10.14 = 231.3.
    if (std::abs(rule->top - (y + 13.92)) < 1e-9 && rule->color == palette::kMatchRule) {
      courtRule = std::abs(rule->x - inner) < 1e-9 && std::abs(rule->length - 231.3) < 1e-9;
    }
    if (std::abs(rule->top - (slotTop + slotHeight - 5.04)) < 1e-9) {
      slotRule = rule->color == palette::kSlotRule && rule->length == 731.52 && rule->x == 30.24;
    }
  }
  EXPECT_TRUE(courtRule);
  EXPECT_TRUE(slotRule);

  // The second slot starts where the first ends; its one card has the minimum height.
  const BoxItem& second = *boxes[3];
  // The second slot starts where the first ends, so its card keeps the same 5.04 + 14.775 offset.
  EXPECT_NEAR(second.top, slotTop + slotHeight + 5.04 + 14.775, 1e-9);
  // 45.99 = 29.49 + 2 × 8.25, since Net Gains and TBD take one line each.
  EXPECT_NEAR(second.height, 45.99, 1e-9);
}

TEST_F(ScheduleLayout, CardColumnsFollowTheCourtCount) {
  struct Case {
    int courts;
    double width;
    int columns;
  };
  // Columns are the court count kept within 1 to 8: zero and negative counts give one full-width
  // column, and 12 courts still give 8; width = (731.52 - 3.6 × (columns - 1)) / columns, so 4
  // courts give 720.72 / 4 = 180.18.
  const std::vector<Case> cases = {{0, 731.52, 1}, {-2, 731.52, 1}, {1, 731.52, 1}, {4, 180.18, 4},
                                   {8, 88.29, 8},   {12, 88.29, 8}};
  for (const auto& c : cases) {
    Tournament t = tournament(c.courts);
    addDivision(t, "d1", "Open");
    addTeam(t, "a", "d1", "A");
    addTeam(t, "b", "d1", "B");
    addPool(t, "p1", "d1", "Pool A", 0, {"a", "b"});
    for (int i = 0; i < 9; ++i) {
      addMatch(t, "m" + std::to_string(i), "d1", "p1", 1, "a", "b", "2025-03-05T14:00:00.000Z", i + 1);
    }
    // The one round fits a page, but not below the pools when it is one column.
    const Drawing drawing = layoutSchedule(t, {"d1"}, fonts());
    const DrawingPage& page = drawing.pages.back();
    // The null first entry shifts indexes so that boxes[1] is the first match card and boxes[1 +
    // columns] the first card of the second row.
    std::vector<const BoxItem*> boxes = {nullptr};  // the pool card's place
    for (const BoxItem* box : itemsOf<BoxItem>(page)) {
      if (box->fill == palette::kMatchFill) boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 10u) << c.courts;
    EXPECT_EQ(drawing.pages.size(), c.columns == 1 ? 2u : 1u) << c.courts;
    EXPECT_NEAR(boxes[1]->width, c.width, 0.005) << c.courts;
    // The card after the last column starts the second row.
    const BoxItem& wrapped = *boxes[1 + c.columns];
    EXPECT_NEAR(wrapped.x, 30.24, 1e-9) << c.courts;
    // Every card here has the minimum 45.99 height, and rows are 3.6 apart, the same as the column
    // gap.
    EXPECT_NEAR(wrapped.top, boxes[1]->top + 45.99 + 3.6, 1e-9) << c.courts;
    // The header prints the stored court count as it is, even 0 or -2.
    EXPECT_TRUE(findText(drawing.pages[0], "9 matches \u00B7 " + std::to_string(c.courts) + " courts"));
  }
}

TEST_F(ScheduleLayout, RoundsComeBeforeTimes) {
  Tournament t = smallTournament();
  // matches[2] is m3 by insertion order (m2, m1, m3, unscheduled); 13:00Z is 8:00 AM in New York.
  t.matches[2].scheduledStartTime = "2025-03-05T13:00:00.000Z";  // round 2 at 8:00 AM
  const DrawingPage page = layoutSchedule(t, {"d1"}, fonts()).pages.at(0);
  std::vector<std::string> order;
  for (const TextItem* text : textsOf(page)) {
    if (text->text.find(" AM") != std::string::npos) order.push_back(text->text);
  }
  // Round 1's two times come first even though round 2 is now earlier, so rounds are ordered
  // before start times.
  EXPECT_EQ(order, (std::vector<std::string>{"9:00 AM", "9:28 AM", "8:00 AM"}));
}

TEST_F(ScheduleLayout, RoundThatDoesNotFitStartsANewPageWithoutHeadings) {
  // Six rounds of six two-line matches on two courts: about 245 pt a round.
  Tournament t = tournament(2);
  addDivision(t, "d1", "Open");
  addTeam(t, "a", "d1", "Ann Lee / Bo Park");
  addTeam(t, "b", "d1", "Cy Dunn / Di Eto");
  addPool(t, "p1", "d1", "Pool A", 0, {"a", "b"});
  for (int round = 1; round <= 6; ++round) {
    for (int i = 0; i < 6; ++i) {
      // Round r starts at 1r:00Z, from 11:00 to 16:00 UTC, on alternating courts 1 and 2; both
      // names are doubles, so every card has four name lines.
      addMatch(t, "m" + std::to_string(round) + std::to_string(i), "d1", "p1", round, "a", "b",
               "2025-03-05T1" + std::to_string(round) + ":00:00.000Z", i % 2 + 1);
    }
  }
  const Drawing drawing = layoutSchedule(t, {"d1"}, fonts());
  ASSERT_GT(drawing.pages.size(), 1u);
  for (size_t p = 1; p < drawing.pages.size(); ++p) {
    const DrawingPage& page = drawing.pages[p];
    const auto texts = textsOf(page);
    ASSERT_FALSE(texts.empty());
    // The page begins directly with a round title at the top margin.
    EXPECT_EQ(texts[0]->text.rfind("Round ", 0), 0u) << p;
    // 30.24 top margin, 1.44 slot offset and 5.04 to the round title: a continuation page has no
    // header or section heading above it.
    EXPECT_NEAR(texts[0]->top, 30.24 + 1.44 + 5.04, 1e-9) << p;
    for (const TextItem* text : texts) {
      EXPECT_NE(text->text, "Match schedule");
      EXPECT_NE(text->text, "Mixed 3.5");
      EXPECT_NE(text->text, "POOL PLAY SCHEDULE");
    }
  }
  // Nothing passes the bottom margin, and every round is on one page.
  for (const auto& page : drawing.pages) {
    // 581.76 is the bottom margin, 612 - 30.24.
    for (const BoxItem* box : itemsOf<BoxItem>(page)) EXPECT_LE(box->top + box->height, 581.76);
  }
  int rounds = 0;
  for (int round = 1; round <= 6; ++round) rounds += countTexts(drawing, "Round " + std::to_string(round));
  // Each round title appears exactly once across all pages, so no round was split or repeated.
  EXPECT_EQ(rounds, 6);
}

TEST_F(ScheduleLayout, RoundTallerThanAPageContinuesSlotBySlot) {
  // Twenty start times in one round: far more than one page.
  Tournament t = tournament(1);
  addDivision(t, "d1", "Open");
  addTeam(t, "a", "d1", "A");
  addTeam(t, "b", "d1", "B");
  addPool(t, "p1", "d1", "Pool A", 0, {"a", "b"});
  for (int i = 0; i < 20; ++i) {
    // Zero-pads the minute so times run 14:00Z to 14:19Z: twenty slots of one card each on one
    // court.
    const std::string minute = (i < 10 ? "0" : "") + std::to_string(i);
    addMatch(t, "m" + minute, "d1", "p1", 1, "a", "b", "2025-03-05T14:" + minute + ":00.000Z", 1);
  }
  const Drawing drawing = layoutSchedule(t, {"d1"}, fonts());
  ASSERT_GE(drawing.pages.size(), 3u);
  int cards = 0;
  for (const auto& page : drawing.pages) {
    for (const BoxItem* box : itemsOf<BoxItem>(page)) {
      EXPECT_LE(box->top + box->height, 581.76);
      cards += box->fill == palette::kMatchFill;
    }
  }
  EXPECT_EQ(cards, 20);
  // The section heading stays with the first slot on the first page.
  EXPECT_EQ(countTexts(drawing, "Time slot 1/20"), 1);
  EXPECT_TRUE(findText(drawing.pages[0], "Time slot 1/20"));
}

TEST_F(ScheduleLayout, WidePoolRowsWrapAndTallCardsContinue) {
  // Three pools of long names: 809.82 pt side by side, so the third wraps.
  Tournament t = tournament();
  addDivision(t, "d1", "Open");
  for (int p = 0; p < 3; ++p) {
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
      const std::string id = "t" + std::to_string(p) + std::to_string(i);
      addTeam(t, id, "d1", "Extraordinarily Long Team Name " + id);
      ids.push_back(id);
    }
    addPool(t, "p" + std::to_string(p), "d1", "Pool " + std::to_string(p), p, ids);
  }
  const DrawingPage page = layoutSchedule(t, {"d1"}, fonts()).pages.at(0);
  const auto boxes = itemsOf<BoxItem>(page);
  ASSERT_EQ(boxes.size(), 3u);
  // Three cards and two 7.2 gaps exceed the 731.52 content width, forcing a wrap.
  EXPECT_GT(3 * boxes[0]->width + 2 * 7.2, 731.52);
  for (const BoxItem* box : boxes) EXPECT_LE(box->x + box->width, 761.76 + 1e-9);
  EXPECT_NEAR(boxes[2]->x, 30.24, 1e-9);
  // The wrapped card starts at the left margin, 7.2 below the first row's bottom.
  EXPECT_NEAR(boxes[2]->top, boxes[0]->top + boxes[0]->height + 7.2, 1e-9);

  // One pool of 120 teams in five columns: 24 rows, taller than a page.
  Tournament big = tournament();
  addDivision(big, "d1", "Open");
  std::vector<std::string> ids;
  for (int i = 0; i < 120; ++i) {
    // Each P/Q name splits into two lines, so 120 teams give 240 name texts, all of which must
    // appear across the pages the card runs onto.
    addTeam(big, "t" + std::to_string(i), "d1", "P" + std::to_string(i) + " / Q" + std::to_string(i));
    ids.push_back("t" + std::to_string(i));
  }
  addPool(big, "p1", "d1", "Pool A", 0, ids);
  const Drawing drawing = layoutSchedule(big, {"d1"}, fonts());
  ASSERT_GE(drawing.pages.size(), 2u);
  int names = 0;
  for (const auto& p : drawing.pages) {
    for (const BoxItem* box : itemsOf<BoxItem>(p)) EXPECT_LE(box->top + box->height, 581.76);
    for (const TextItem* text : textsOf(p)) names += text->color == palette::kPoolText;
  }
  EXPECT_EQ(names, 240);  // two lines per team
}

TEST_F(ScheduleLayout, DivisionWithoutPoolsOrMatches) {
  Tournament t = tournament();
  addDivision(t, "d1", "Open");
  const DrawingPage page = layoutSchedule(t, {"d1"}, fonts()).pages.at(0);
  const TextItem* none = findText(page, "No teams assigned");
  ASSERT_TRUE(none);
  // The placeholder takes the place of the pool cards, at the same top they would have.
  EXPECT_NEAR(none->top, 101.78 + 19.515 + 0.75, 1e-9);
  EXPECT_EQ(none->font, FontKey::Body);
  EXPECT_EQ(none->size, 6.75);
  EXPECT_EQ(none->color, palette::kDate);
  const TextItem* heading = findText(page, "Match schedule");
  ASSERT_TRUE(heading);
  // The match heading comes 18 below it, less the 0.5 the heading sits above its section.
  EXPECT_NEAR(heading->top, none->top + 18 - 0.5, 1e-9);
  // The default four courts and no matches.
  EXPECT_TRUE(findText(page, "0 matches \u00B7 4 courts"));
  EXPECT_TRUE(findText(page, "No scheduled matches"));
}

TEST_F(ScheduleLayout, SelectionAndEmptyDocument) {
  Tournament t = smallTournament();
  addDivision(t, "d2", "Open");
  // Divisions keep the tournament's order; unknown ids are ignored.
  const Drawing both = layoutSchedule(t, {"d2", "nope", "d1"}, fonts());
  ASSERT_EQ(both.pages.size(), 2u);
  EXPECT_TRUE(findText(both.pages[0], "Mixed 3.5"));
  EXPECT_TRUE(findText(both.pages[1], "Open"));

  // An empty list and a list of only unknown ids both give one landscape page holding just the
  // placeholder at the top-left margin.
  for (const auto& ids : {std::vector<std::string>{}, std::vector<std::string>{"nope"}}) {
    const Drawing empty = layoutSchedule(t, ids, fonts());
    ASSERT_EQ(empty.pages.size(), 1u);
    EXPECT_EQ(empty.pages[0].width, 792);
    ASSERT_EQ(empty.pages[0].items.size(), 1u);
    expectText(empty.pages[0], {"No schedule selected", 30.24, 30.24, FontKey::DisplayBold, 15,
                                palette::kDarkGreen, 0});
  }
}

TEST_F(ScheduleLayout, NamesInAnyScriptAndLongNames) {
  Tournament t = smallTournament();
  // In the header, the dash, curly quotes and ellipsis are expected as -, straight quotes and ...,
  // upper-cased.
  t.name = "Open \u2014 \u201CFall\u201D\u2026";
  t.teams[0].name = "Zo\u00EB \U0001F3D3 / \u674E\u5C0F\u9F8D";
  // Two hundred W's fit no column or card, so each place the name appears it is cut and ends in
  // ....
  t.teams[1].name = std::string(200, 'W');
  const Drawing drawing = layoutSchedule(t, {"d1"}, fonts());
  const DrawingPage& page = drawing.pages.at(0);
  EXPECT_TRUE(findText(page, "OPEN - \"FALL\"..."));
  // The team name splits at " / " into two lines; the test expects a ? in place of the ë, the
  // emoji and each CJK character.
  EXPECT_TRUE(findText(page, "Zo? ?"));
  EXPECT_TRUE(findText(page, "???"));
  // The long name is cut to the card's column and to the match card's width.
  bool cut = false;
  for (const TextItem* text : textsOf(page)) {
    // rfind at position 0 tests only for a WWW prefix.
    if (text->text.rfind("WWW", 0) == 0) {
      EXPECT_EQ(text->text.substr(text->text.size() - 3), "...");
      cut = true;
    }
  }
  EXPECT_TRUE(cut);
}

TEST_F(ScheduleLayout, UnreadableDatesFailTheDocument) {
  Tournament t = smallTournament();
  // An unreadable start time, or month 13 in the tournament date, makes layoutSchedule throw
  // Failure instead of drawing.
  t.matches[0].scheduledStartTime = "tomorrow";
  EXPECT_THROW(layoutSchedule(t, {"d1"}, fonts()), Failure);
  Tournament u = smallTournament();
  u.date = "2025-13-01";
  EXPECT_THROW(layoutSchedule(u, {"d1"}, fonts()), Failure);
}

}  // namespace
}  // namespace courtlark::print
