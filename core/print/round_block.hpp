// The rounds of the "Match schedule" section: each round a block of time
// slots, each slot a heading over a grid of match cards, one column per court.
#pragma once

#include "print/font_set.hpp"
#include "print/page_flow.hpp"
#include "print/schedule_model.hpp"

namespace courtlark::print {

class RoundBlocks {
 public:
  RoundBlocks(const PdfFontSet& fonts, int courtCount);

  int columns() const { return columns_; }
  double cardWidth() const { return cardWidth_; }

  // The common card height of a slot: its tallest card, at least the minimum.
  double cardHeight(const ScheduleTimeSlot& slot) const;
  double slotHeight(const ScheduleTimeSlot& slot, bool lastOfRound) const;
  double roundHeight(const ScheduleRound& round, bool lastRound) const;

  // The height that must fit below `top` before a round may start there:
  // the whole block, or for a block taller than a page its first slot's
  // heading and first row of cards.
  double leadHeight(const ScheduleRound& round, bool lastRound, double usableHeight) const;

  // Draws a round at flow.top, continuing on new pages where it must.
  void drawRound(PageFlow& flow, const ScheduleRound& round, bool lastRound) const;

 private:
  void drawSlot(PageFlow& flow, const ScheduleRound& round, size_t index) const;
  void drawMatchCard(DrawingPage& page, const ScheduleMatch& match, double x, double top,
                     double height) const;

  const PdfFontSet& fonts_;
  int columns_;
  double cardWidth_;
};

}  // namespace courtlark::print
