// A pool card of the schedule: the pool's name and team count over a grid
// of team names, filled row by row.
#pragma once

#include <vector>

#include "print/font_set.hpp"
#include "print/page_flow.hpp"
#include "print/schedule_model.hpp"

namespace courtlark::print {

struct PoolCard {
  const SchedulePool* pool = nullptr;
  int columns = 1;
  std::vector<std::vector<std::string>> teamLines;  // fitted lines per team
  std::vector<double> columnWidths;
  std::vector<double> rowHeights;  // one per row of names
  double width = 0;

  size_t rowCount() const { return rowHeights.size(); }
  // Height of a card showing the name rows [first, end).
  double heightOf(size_t first, size_t end) const;
  double height() const { return heightOf(0, rowCount()); }
};

// Measures a pool's card; `poolCount` is the number of pools of its division.
PoolCard measurePoolCard(const SchedulePool& pool, size_t poolCount, const PdfFontSet& fonts);

// Draws the card at (x, top) with the name rows [first, end).
void drawPoolCard(DrawingPage& page, const PdfFontSet& fonts, const PoolCard& card, double x,
                  double top, size_t first, size_t end);

}  // namespace courtlark::print
