/*
 * Measures and draws the rounds of a division's match schedule into a shared PageFlow. The
 * constructor fixes the grid once: one column per court, clamped to between 1 and kMostColumns,
 * and a card width that fills the content width. cardHeight, slotHeight and roundHeight add up the
 * same amounts that drawSlot moves flow.top by, so drawRound can pick its page breaks before
 * drawing; a change to either side must be matched on the other. The fonts are held by reference
 * and must outlive the object.
 */
#include "print/round_block.hpp"

#include <algorithm>

#include "model/display_labels.hpp"
#include "print/print_texts.hpp"
#include "print/print_dates.hpp"
#include "print/schedule_style.hpp"
#include "print/text_toolkit.hpp"

namespace courtlark::print {
namespace style = schedule_style::slot;
namespace card_style = schedule_style::match_card;
namespace palette = schedule_style::palette;
using schedule_style::kContentWidth;
using schedule_style::kMargin;

namespace {

// Base height plus one line per name part of both teams; with two parts for team A and one for
// team B: 29.49 + 8.25 × 3 = 54.24.
double naturalCardHeight(const ScheduleMatch& match) {
  const auto lines = match.teamA.nameParts.size() + match.teamB.nameParts.size();
  return card_style::kBaseHeight + card_style::kTeamLineHeight * static_cast<double>(lines);
}

// Ceiling division: 5 matches in 4 columns take 2 rows, an empty slot none.
size_t rowsOf(const ScheduleTimeSlot& slot, int columns) {
  return (slot.matches.size() + columns - 1) / columns;
}

}  // namespace

RoundBlocks::RoundBlocks(const PdfFontSet& fonts, int courtCount)
    : fonts_(fonts), columns_(std::clamp(courtCount, 1, style::kMostColumns)) {
  // Cards and the gaps between them fill kContentWidth; with 4 courts: (731.52 − 3 × 3.6) / 4 =
  // 180.18 points. A court count of 0 or less still gives one column.
  cardWidth_ = (kContentWidth - style::kCardGap * (columns_ - 1)) / columns_;
}

double RoundBlocks::cardHeight(const ScheduleTimeSlot& slot) const {
  double height = style::kMinimumCardHeight;
  // Every card of a slot gets the tallest card's height, so each row lines up.
  for (const auto& match : slot.matches) height = std::max(height, naturalCardHeight(match));
  return height;
}

double RoundBlocks::slotHeight(const ScheduleTimeSlot& slot, bool lastOfRound) const {
  const double rows = static_cast<double>(rowsOf(slot, columns_));
  // Padding, heading, card rows with gaps between them, padding, then the rule that only the
  // round's last slot omits. With 5 matches in 4 columns and 41.25-point cards: 5.04 + 14.775 +
  // 82.5 + 3.6 + 5.04 + 0.75 = 111.705.
  return style::kPadding + style::kHeadingHeight + rows * cardHeight(slot) +
         style::kCardGap * std::max(0.0, rows - 1) + style::kPadding +
         (lastOfRound ? 0 : style::kRuleThickness);
}

double RoundBlocks::roundHeight(const ScheduleRound& round, bool lastRound) const {
  double height = style::kRoundBefore + style::kRoundAfter + (lastRound ? 0 : style::kBetweenRounds);
  for (size_t i = 0; i < round.timeSlots.size(); ++i) {
    height += slotHeight(round.timeSlots[i], i + 1 == round.timeSlots.size());
  }
  return height;
}

double RoundBlocks::leadHeight(const ScheduleRound& round, bool lastRound,
                               double usableHeight) const {
  const double whole = roundHeight(round, lastRound);
  if (whole <= usableHeight || round.timeSlots.empty()) return whole;
  const ScheduleTimeSlot& first = round.timeSlots.front();
  const double firstSlot = slotHeight(first, round.timeSlots.size() == 1);
  // Otherwise the first slot with the space before the round, if that fits; failing that only its
  // heading and first card row, since drawSlot breaks between the later rows.
  if (firstSlot <= usableHeight) return style::kRoundBefore + firstSlot;
  return style::kRoundBefore + style::kPadding + style::kHeadingHeight + cardHeight(first);
}

void RoundBlocks::drawRound(PageFlow& flow, const ScheduleRound& round, bool lastRound) const {
  const double whole = roundHeight(round, lastRound);
  // At a page top a break would only leave a blank page.
  if (!flow.atPageTop()) {
    // A round that fits a page is never split; a taller one starts where its
    // first slot fits and continues slot by slot.
    const double needed =
        whole <= flow.usableHeight() ? whole : leadHeight(round, lastRound, flow.usableHeight());
    flow.breakUnlessFits(needed);
  }
  flow.top += style::kRoundBefore;
  for (size_t i = 0; i < round.timeSlots.size(); ++i) {
    // Only a round taller than a page checks each slot; a round that fits got room for all of it
    // from the break above.
    if (whole > flow.usableHeight() && !flow.atPageTop()) {
      const ScheduleTimeSlot& slot = round.timeSlots[i];
      const double height = slotHeight(slot, i + 1 == round.timeSlots.size());
      flow.breakUnlessFits(height <= flow.usableHeight()
                               ? height
                               : style::kPadding + style::kHeadingHeight + cardHeight(slot));
    }
    drawSlot(flow, round, i);
  }
  flow.top += style::kRoundAfter;
  if (!lastRound) flow.top += style::kBetweenRounds;
}

void RoundBlocks::drawSlot(PageFlow& flow, const ScheduleRound& round, size_t index) const {
  const ScheduleTimeSlot& slot = round.timeSlots[index];
  const size_t slotCount = round.timeSlots.size();
  const bool last = index + 1 == slotCount;
  const double heading = flow.top + style::kPadding;
  DrawingPage& page = flow.page();

  const double titleWidth = placeText(page, fonts_, labels::roundLabel(round.roundNumber), kMargin,
                                      heading, style::kRound, style::kRoundWidth);
  // placeText returns the width the round title used, so the start time follows it by kTimeGap.
  placeText(page, fonts_, formatClockTime(slot.scheduledStartTime),
            kMargin + titleWidth + style::kTimeGap, heading - style::kTimeRaise, style::kTime,
            style::kTimeWidth);
  if (slotCount > 1) {
    placeTextRight(page, fonts_,
                   texts::kTimeSlotWord + std::to_string(index + 1) + "/" + std::to_string(slotCount),
                   schedule_style::kRightEdge, heading + style::kSlotLabelDrop, style::kSlotLabel,
                   style::kSlotLabelWidth);
  }

  const double height = cardHeight(slot);
  const size_t rows = rowsOf(slot, columns_);
  double rowTop = heading + style::kHeadingHeight;
  for (size_t row = 0; row < rows; ++row) {
    // Only a slot taller than a page ever breaks between its rows.
    if (row > 0 && rowTop + height > flow.bottom()) {
      flow.newPage();
      // The slot heading is not repeated; continuation rows start at the new page's top.
      rowTop = flow.top;
    }
    for (int c = 0; c < columns_; ++c) {
      const size_t i = row * columns_ + c;
      if (i >= slot.matches.size()) break;
      drawMatchCard(flow.page(), slot.matches[i], kMargin + c * (cardWidth_ + style::kCardGap),
                    rowTop, height);
    }
    rowTop += height + (row + 1 < rows ? style::kCardGap : 0);
  }
  if (!last) {
    // The rule lies inside the bottom padding, below the last row; flow.top then moves past
    // padding and rule, as slotHeight counts them.
    placeRule(flow.page(), rowTop + style::kRuleThickness, kMargin, kContentWidth,
              style::kRuleThickness, palette::kSlotRule);
  }
  flow.top = rowTop + style::kPadding + (last ? 0 : style::kRuleThickness);
}

void RoundBlocks::drawMatchCard(DrawingPage& page, const ScheduleMatch& match, double x,
                                double top, double height) const {
  placeRoundedBox(page, x, top, cardWidth_, height, card_style::kRadius, palette::kMatchFill,
                  palette::kMatchBorder);
  const double inner = x + card_style::kInset;
  const double width = cardWidth_ - 2 * card_style::kInset;
  placeText(page, fonts_,
            toCapitals(labels::courtLabel(match.courtNumber) + texts::kDot + match.poolName), inner,
            top + card_style::kCourtOffset, card_style::kCourt, width);
  placeRule(page, top + card_style::kRuleOffset, inner, width, card_style::kRuleThickness,
            palette::kMatchRule);
  double line = top + card_style::kTeamAOffset;
  for (const auto& part : match.teamA.nameParts) {
    placeText(page, fonts_, part, inner, line, card_style::kTeam, width);
    line += card_style::kTeamLineHeight;
  }
  const double a = static_cast<double>(match.teamA.nameParts.size());
  placeText(page, fonts_, texts::kVersus, inner,
            top + card_style::kTeamAOffset + card_style::kTeamLineHeight * a + card_style::kVersusDrop,
            card_style::kVersus);
  line = top + card_style::kTeamBOffset + card_style::kTeamLineHeight * a;
  for (const auto& part : match.teamB.nameParts) {
    placeText(page, fonts_, part, inner, line, card_style::kTeam, width);
    line += card_style::kTeamLineHeight;
  }
}

}  // namespace courtlark::print
