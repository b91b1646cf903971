/*
 * Tests the text helpers the layouts build on: normalising typography, reducing text to printable
 * ASCII, measuring with size and letter spacing, cutting text to a width with "...", placing text,
 * rules and rounded boxes, splitting team names at slashes, and formatting dates and clock times.
 * Measuring and fitting treat characters a font lacks as "?", while the fitted text keeps them
 * until placing replaces them.
 */
#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "print/print_dates.hpp"
#include "print/text_toolkit.hpp"
#include "print_fixture.hpp"

namespace courtlark::print {
namespace {

using fixture::fonts;

TEST(TextToolkit, NormalisesTypographyAndReplacesTheRestForAscii) {
  struct Case {
    std::string text, normalised, ascii;
  };
  // Typographic spaces, dashes, quotes and the ellipsis become plain ASCII in both forms; other
  // characters stay in the normalised form and become one "?" each only for ASCII, and an
  // unreadable byte is replaced in both forms.
  const std::vector<Case> cases = {
      {"Ann\u00A0Lee", "Ann Lee", "Ann Lee"},
      {"A\u2013B\u2014C\u2212D", "A-B-C-D", "A-B-C-D"},
      {"\u2018hi\u2019 \u201Cyo\u201D", "'hi' \"yo\"", "'hi' \"yo\""},
      {"Wait\u2026", "Wait...", "Wait..."},
      {"Zo\u00EB \u674E", "Zo\u00EB \u674E", "Zo? ?"},
      {"\xF0\x9F\x8F\x93 Paddle", "\xF0\x9F\x8F\x93 Paddle", "? Paddle"},
      {"tab\there", "tab\there", "tab?here"},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte", "bad ? byte"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalizePdfText(c.text), c.normalised) << c.text;
    EXPECT_EQ(toPrintableAscii(c.text), c.ascii) << c.text;
  }
}

TEST(TextToolkit, MeasuresWithLetterSpacingAndFallsBackToAscii) {
  const TrueTypeFont& body = fonts()[FontKey::Body];
  const double abc = measureText(body, "ABC", 10);
  EXPECT_GT(abc, 10);
  // Width scales linearly with size.
  EXPECT_NEAR(measureText(body, "ABC", 20), 2 * abc, 1e-9);
  // Spacing is added only between letters: three letters have two gaps, and 2 × 0.5 = 1.0.
  EXPECT_NEAR(measureText(body, "ABC", 10, 0.5), abc + 1.0, 1e-9);
  EXPECT_NEAR(measureText(body, "ABC", 10, -0.5), abc - 1.0, 1e-9);
  // No text, or a single letter, has no gaps, so spacing adds nothing.
  EXPECT_EQ(measureText(body, "", 10, 3), 0);
  EXPECT_EQ(measureText(body, "A", 10, 3), measureText(body, "A", 10));
  // The body font has no CJK glyphs: the text is measured as "A?".
  EXPECT_FALSE(canDraw(body, "A\u674E"));
  EXPECT_NEAR(measureText(body, "A\u674E", 10, 1), measureText(body, "A?", 10, 1), 1e-9);
  // Typographic characters are measured in their plain form.
  EXPECT_NEAR(measureText(body, "a\u2014b", 10), measureText(body, "a-b", 10), 1e-9);
}

TEST(TextToolkit, FitsWithEllipsis) {
  const TrueTypeFont& font = fonts()[FontKey::DisplayBold];
  const double size = 7;
  const auto width = [&](const std::string& t) { return measureText(font, t, size); };
  struct Case {
    std::string text;
    double maxWidth;
    std::string fitted;
  };
  const std::vector<Case> cases = {
      {"Ann Lee", width("Ann Lee"), "Ann Lee"},
      {"  Ann \t  Lee ", width("Ann Lee"), "Ann Lee"},
      {"   ", 100, "TBD"},
      {"Ann Lee", width("Ann L..."), "Ann L..."},
      {"Ann Lee", width("Ann L...") - 0.01, "Ann..."},  // "Ann " loses its space
      {"Ann Lee", 0, "A..."},
      {"Ann Lee", -20, "A..."},
      {"Don\u2019t Stop", width("Don't S..."), "Don't S..."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fitText(font, c.text, size, c.maxWidth), c.fitted) << c.text << " " << c.maxWidth;
  }
  // Letter spacing counts in the fit, "..." included.
  const double spaced = measureText(font, "Ann L...", size, 1);
  EXPECT_EQ(fitText(font, "Ann Lee", size, spaced, 1), "Ann L...");
  EXPECT_EQ(fitText(font, "Ann Lee", size, spaced - 0.01, 1), "Ann...");
}

TEST(TextToolkit, FittingAnUndrawableNameKeepsItsCharacters) {
  const TrueTypeFont& font = fonts()[FontKey::DisplayBold];
  const std::string name = "\u674E\u5C0F\u9F8D Team";
  // Measured as "??? Team"; the fitted text still holds the original
  // characters, which placing then turns into "?".
  const double width = measureText(font, "??? T...", 7, 0.5);
  EXPECT_EQ(fitText(font, name, 7, width, 0.5), "\u674E\u5C0F\u9F8D T...");
  DrawingPage page;
  // The last argument is the width to fit, so the name is cut to "T..." just as fitText cuts it.
  placeText(page, fonts(), name, 10, 20, {FontKey::DisplayBold, 7, {1, 2, 3}, 0.5}, width);
  const TextItem& item = std::get<TextItem>(page.items.at(0));
  EXPECT_EQ(item.text, "??? T...");
  EXPECT_EQ(item.spacing, 0);  // the fallback is drawn in one piece
}

TEST(TextToolkit, PlacesTextRulesAndBoxes) {
  DrawingPage page;
  const TextStyle style{FontKey::Mono, 8, {10, 20, 30}, 0.4};
  // placeText returns the drawn width, and the no-break space is drawn as a plain space.
  const double width = placeText(page, fonts(), "Court\u00A03", 12, 40, style);
  // placeTextRight returns the left x, chosen so that the text ends at 500.
  const double left = placeTextRight(page, fonts(), "9:05 AM", 500, 40, style, 200.0);
  placeRule(page, 92.42, 30.24, 731.52, 1.5, {22, 106, 97});
  // A radius of 3.75 fits the 100 by 40 box and is kept; the next two boxes are too narrow or too
  // low for it.
  placeRoundedBox(page, 0, 0, 100, 40, 3.75, {1, 1, 1}, {2, 2, 2});
  placeRoundedBox(page, 0, 0, 6, 40, 3.75, {1, 1, 1}, {2, 2, 2});
  placeRoundedBox(page, 0, 0, 100, 4, 3.75, {1, 1, 1}, {2, 2, 2});
  ASSERT_EQ(page.items.size(), 6u);

  const auto& first = std::get<TextItem>(page.items[0]);
  EXPECT_EQ(first.text, "Court 3");
  EXPECT_EQ(first.x, 12);
  EXPECT_NEAR(width, measureText(fonts()[FontKey::Mono], "Court 3", 8, 0.4), 1e-9);
  const auto& right = std::get<TextItem>(page.items[1]);
  EXPECT_NEAR(right.x, left, 1e-12);
  EXPECT_NEAR(right.x + measureText(fonts()[FontKey::Mono], "9:05 AM", 8, 0.4), 500, 1e-9);

  const auto& rule = std::get<RuleItem>(page.items[2]);
  EXPECT_EQ(rule.top, 92.42);
  EXPECT_EQ(rule.length, 731.52);
  EXPECT_EQ(std::get<BoxItem>(page.items[3]).radius, 3.75);
  EXPECT_EQ(std::get<BoxItem>(page.items[4]).radius, 3);  // half the width
  EXPECT_EQ(std::get<BoxItem>(page.items[5]).radius, 2);  // half the height
}

TEST(TextToolkit, SplitsTeamNamesAtSlashes) {
  struct Case {
    std::string name;
    std::vector<std::string> parts;
  };
  // Only " / " with a space on each side splits a name; empty parts are dropped, and a trailing "
  // /" with nothing after it stays in the last part.
  const std::vector<Case> cases = {
      {"Ann Lee / Bo Park", {"Ann Lee", "Bo Park"}},
      {"Ann Lee/Bo Park", {"Ann Lee/Bo Park"}},
      {"A /  / B /", {"A", "B /"}},
      {"The Dinkers", {"The Dinkers"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitNameParts(c.name), c.parts) << c.name;
}

TEST(PrintDates, WritesUsDatesAndLocalClockTimes) {
  fixture::useNewYorkTime();
  EXPECT_EQ(formatPrintDate("2025-03-05"), "Mar 5, 2025");
  EXPECT_EQ(formatPrintDate("2024-12-31"), "Dec 31, 2024");
  struct Case {
    std::string instant, clock;
  };
  // New York is five hours behind UTC in March and four in July; hours print on a 12-hour clock
  // where 0 and 12 both show as 12, so 05:30Z is 00:30, or "12:30 AM".
  const std::vector<Case> cases = {
      {"2025-03-05T14:05:00.000Z", "9:05 AM"},
      {"2025-03-05T17:00:00.000Z", "12:00 PM"},
      {"2025-03-05T05:30:00.000Z", "12:30 AM"},
      {"2025-03-05T23:59:00.000Z", "6:59 PM"},
      {"2025-07-05T14:05:00.000Z", "10:05 AM"},  // daylight saving time
  };
  for (const auto& c : cases) EXPECT_EQ(formatClockTime(c.instant), c.clock) << c.instant;
  // An empty date, an impossible day and a different date order all throw.
  for (const std::string bad : {"", "2025-02-30", "05/03/2025"}) {
    EXPECT_THROW(formatPrintDate(bad), Failure) << bad;
  }
  EXPECT_THROW(formatClockTime("soon"), Failure);
}

}  // namespace
}  // namespace courtlark::print
