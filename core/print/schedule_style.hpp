// Sizes, positions and colours of the schedule document, in points (1/72 in).
// Many were designed in inches or screen pixels (px × 0.75); the comments
// give that form.
#pragma once

#include "print/drawing.hpp"
#include "print/text_toolkit.hpp"

namespace courtlark::print::schedule_style {

// Landscape US Letter.
inline constexpr double kPageWidth = 792;
inline constexpr double kPageHeight = 612;
inline constexpr double kMargin = 30.24;  // 0.42 in
// 731.52 points; kRightEdge is then 761.76 and kContentBottom 581.76.
inline constexpr double kContentWidth = kPageWidth - 2 * kMargin;
inline constexpr double kRightEdge = kPageWidth - kMargin;
inline constexpr double kContentBottom = kPageHeight - kMargin;

namespace palette {
// Colours shared by the header, section headings, pool cards and match cards.
inline constexpr Color kInk{24, 53, 54};
inline constexpr Color kPoolText{56, 89, 80};
inline constexpr Color kGreen{22, 106, 97};
inline constexpr Color kDarkGreen{15, 77, 72};
inline constexpr Color kMuted{110, 137, 128};
inline constexpr Color kDate{113, 135, 128};
inline constexpr Color kLightMuted{123, 147, 139};
inline constexpr Color kPoolFill{251, 253, 251};
inline constexpr Color kPoolBorder{216, 229, 221};
inline constexpr Color kPoolRule{229, 238, 232};
inline constexpr Color kMatchFill{245, 250, 247};
inline constexpr Color kMatchBorder{220, 235, 226};
inline constexpr Color kMatchRule{226, 233, 213};
inline constexpr Color kRule{223, 231, 224};
inline constexpr Color kSlotRule{237, 242, 238};
inline constexpr Color kGold{138, 110, 52};
inline constexpr Color kVersus{154, 171, 165};
}  // namespace palette

// Division header.
namespace header {
inline constexpr TextStyle kTournament{FontKey::MonoBold, 6.75, palette::kMuted, 0.945};
// Header positions are absolute page coordinates, used on each division's first page.
inline constexpr double kTournamentTop = 38.24;
// 438.912 points; kLeftWidth is 512.064 and kRightWidth 256.032, bounding the text on each side.
inline constexpr double kTournamentWidth = 0.6 * kContentWidth;
inline constexpr TextStyle kDivision{FontKey::DisplayBold, 16.5, palette::kDarkGreen, 0};
inline constexpr double kDivisionTop = 50.34;
inline constexpr TextStyle kDateLine{FontKey::Body, 7.5, palette::kDate, -0.225};
inline constexpr double kDateLineTop = 71.78;
inline constexpr double kLeftWidth = 0.7 * kContentWidth;
inline constexpr TextStyle kTitle{FontKey::MonoBold, 8.25, palette::kGreen, 0.66};
inline constexpr double kTitleTop = 39.74;
inline constexpr TextStyle kCounts{FontKey::Mono, 6.75, palette::kLightMuted, 0};
inline constexpr double kCountsTop = 52.64;
inline constexpr double kRightWidth = 0.35 * kContentWidth;
inline constexpr double kRuleTop = 92.42;
inline constexpr double kRuleThickness = 1.5;  // 2 px
inline constexpr double kNextTop = 101.78;     // 0.13 in below the rule
}  // namespace header

// Section headings ("Teams by pool", "Match schedule").
namespace section {
inline constexpr TextStyle kHeading{FontKey::DisplayBold, 8.625, palette::kInk, -0.3};
inline constexpr double kHeadingRaise = 0.5;
// 716.52 points.
inline constexpr double kHeadingWidth = kContentWidth - 15;
// The heading's rule lies this far below flow.top; kHeight then moves the flow past the rule and
// the space under it.
inline constexpr double kRuleOffset = 13.725;
inline constexpr double kRuleThickness = 0.75;
inline constexpr double kHeight = 19.515;
inline constexpr double kAfterPoolHeading = 0.75;
inline constexpr double kAfterMatchHeading = 0.5;
// Style of the "No teams assigned" and "No scheduled matches" lines.
inline constexpr TextStyle kEmpty{FontKey::Body, 6.75, palette::kDate, 0};
// How far drawEmptyText moves the flow after its line.
inline constexpr double kEmptyHeight = 18;
inline constexpr double kNoPoolsHeight = 16.5;  // stands for the tallest card
inline constexpr double kAfterPools = 12.52;    // 0.16 in + 1.3333 px
}  // namespace section

// Pool cards.
namespace pool_card {
inline constexpr double kPaddingVertical = 6.48;    // 0.09 in
inline constexpr double kPaddingHorizontal = 7.92;  // 0.11 in
inline constexpr double kBorder = 0.75;
inline constexpr double kHeadingLineHeight = 10.35;
inline constexpr double kHeadingPaddingBottom = 3.25;
inline constexpr double kListMarginTop = 4.5;
inline constexpr double kNameLineHeight = 8.625;
inline constexpr double kRowGap = 3;
inline constexpr double kNameMaxWidth = 75.6;  // 1.05 in
inline constexpr double kRadius = 3.75;
inline constexpr double kBottomPaddingExtra = 1.0;
inline constexpr double kColumnGap = 10.5;  // 14 px
inline constexpr double kCardGap = 7.2;     // 0.1 in, between cards and between rows
inline constexpr double kCountTopOffset = 7.23;
// kRuleOffset is kPaddingVertical + kHeadingLineHeight + kHeadingPaddingBottom = 20.08, and
// kNamesOffset adds the border and the list margin: 25.33.
inline constexpr double kRuleOffset = 20.08;
inline constexpr double kNamesOffset = 25.33;
inline constexpr double kCountReserve = 33.75;  // 45 px kept for the count
inline constexpr double kMinimumTeamWidth = 1;
// 8.67 points from the card edge to its text.
inline constexpr double kInset = kPaddingHorizontal + kBorder;
// 6.48 + 10.35 + 3.25 + 0.75 + 4.5 + 6.48 + 1.0 = 32.81 points: everything on a card but its
// names.
inline constexpr double kChromeHeight = kPaddingVertical + kHeadingLineHeight +
                                        kHeadingPaddingBottom + kBorder + kListMarginTop +
                                        kPaddingVertical + kBottomPaddingExtra;
inline constexpr TextStyle kName{FontKey::DisplayBold, 7.875, palette::kGreen, 0};
inline constexpr TextStyle kCount{FontKey::Mono, 6.75, palette::kLightMuted, 0};
inline constexpr TextStyle kTeam{FontKey::DisplayBold, 7.125, palette::kPoolText, -0.345};
inline constexpr int kColumnsOnePool = 5, kColumnsTwoPools = 4, kColumnsMorePools = 3;
// poolRows puts no more than this many pool cards side by side, even when more would fit.
inline constexpr int kMostCardsPerRow = 3;
}  // namespace pool_card

// Rounds and time slots.
namespace slot {
// kRoundBefore and kRoundAfter frame each round; kBetweenRounds follows every round but the last.
inline constexpr double kRoundBefore = 1.44;        // 0.02 in
inline constexpr double kRoundAfter = 0.72;         // 0.01 in
inline constexpr double kBetweenRounds = 5.1;       // 0.05 in + 2 px
// Comes both above a slot's heading and below its last row of cards.
inline constexpr double kPadding = 5.04;            // 0.07 in
inline constexpr double kHeadingHeight = 14.775;    // 11.025 + 3.75
inline constexpr double kRuleThickness = 0.75;
inline constexpr double kCardGap = 3.6;             // 0.05 in
// More courts than this still give 8 columns; the extra matches wrap into further rows of the
// slot.
inline constexpr int kMostColumns = 8;
// cardHeight never returns less than this.
inline constexpr double kMinimumCardHeight = 41.25;  // 55 px
inline constexpr TextStyle kRound{FontKey::DisplayBold, 7.875, palette::kGreen, 0};
// 182.88 points for the round title; the start time follows wherever the title ends.
inline constexpr double kRoundWidth = 0.25 * kContentWidth;
inline constexpr TextStyle kTime{FontKey::MonoBold, 10.5, palette::kGreen, 0};
inline constexpr double kTimeGap = 6;  // 8 px after the round title
inline constexpr double kTimeRaise = 2.5;
inline constexpr double kTimeWidth = 67.5;  // 90 px
inline constexpr TextStyle kSlotLabel{FontKey::Mono, 6, palette::kLightMuted, 0};
inline constexpr double kSlotLabelDrop = 0.75;
// 219.456 points for the right-aligned "Time slot" label.
inline constexpr double kSlotLabelWidth = 0.3 * kContentWidth;
}  // namespace slot

// Match cards.
namespace match_card {
inline constexpr double kInset = 5.07;  // padding 4.32 + border 0.75
inline constexpr double kRadius = 3;
// A card is this plus kTeamLineHeight per name line of both teams: 29.49 + 2 × 8.25 = 45.99 with
// one line each.
inline constexpr double kBaseHeight = 29.49;
inline constexpr double kTeamLineHeight = 8.25;
inline constexpr double kCourtOffset = 3.07;
inline constexpr double kRuleOffset = 13.92;
inline constexpr double kRuleThickness = 0.75;
// Just below the card's rule: kRuleOffset + kRuleThickness = 14.67. Team B's offset is moved down
// by team A's line count when drawn.
inline constexpr double kTeamAOffset = 14.67;
inline constexpr double kVersusDrop = 3 - 2.0;  // padding above "VS" less its text offset
inline constexpr double kTeamBOffset = 24.42;
inline constexpr TextStyle kCourt{FontKey::MonoBold, 6, palette::kGold, 0.24};
inline constexpr TextStyle kTeam{FontKey::DisplayBold, 6.75, palette::kInk, 0};
inline constexpr TextStyle kVersus{FontKey::MonoBold, 6, palette::kVersus, 0};
}  // namespace match_card

// Style of the notice on a schedule with no selected division.
inline constexpr TextStyle kEmptyDocument{FontKey::DisplayBold, 15, palette::kDarkGreen, 0};

}  // namespace courtlark::print::schedule_style
