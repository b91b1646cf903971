/*
 * Lays out a pool's card in two steps. measurePoolCard fits each team's name parts to a maximum
 * width and sizes a grid; the number of columns is capped by how many pools share the division,
 * and each row takes the height of its tallest team. drawPoolCard then places the box, the pool
 * name, the team count, a rule and the name rows in a given range, so a tall card can be split
 * over pages by drawing row ranges. The card holds a pointer to its pool, which must outlive it.
 */
#include "print/pool_card.hpp"

#include <algorithm>

#include "print/print_texts.hpp"
#include "print/schedule_style.hpp"
#include "print/text_toolkit.hpp"

namespace courtlark::print {
namespace style = schedule_style::pool_card;
namespace palette = schedule_style::palette;

// Sums the rows in range plus one gap between each pair of rows: rows of 14 and 28 give 42 plus
// one kRowGap on top of the chrome. An empty range gives only the chrome height.
double PoolCard::heightOf(size_t first, size_t end) const {
  double rows = 0;
  for (size_t r = first; r < end; ++r) rows += rowHeights[r];
  if (end > first) rows += style::kRowGap * static_cast<double>(end - first - 1);
  return style::kChromeHeight + rows;
}

PoolCard measurePoolCard(const SchedulePool& pool, size_t poolCount, const PdfFontSet& fonts) {
  PoolCard card;
  card.pool = &pool;
  // Fewer pools in the division allow more columns per card.
  const int cap = poolCount <= 1   ? style::kColumnsOnePool
                  : poolCount == 2 ? style::kColumnsTwoPools
                                   : style::kColumnsMorePools;
  const int teams = static_cast<int>(pool.teams.size());
  // At least one column even for an empty pool, which keeps the width formula and the grid loop
  // defined.
  card.columns = std::min(std::max(teams, 1), cap);
  const TrueTypeFont& font = fonts[style::kTeam.font];

  if (teams == 0) {
    // An empty pool draws one empty column and one name-height row with no team lines.
    card.columnWidths = {0};
    card.rowHeights = {style::kNameLineHeight};
  } else {
    card.columnWidths.assign(card.columns, 0);
    // Ceiling division: 7 teams in 3 columns give 3 rows.
    card.rowHeights.assign((teams + card.columns - 1) / card.columns, style::kNameLineHeight);
    for (int k = 0; k < teams; ++k) {
      std::vector<std::string> lines;
      double teamWidth = style::kMinimumTeamWidth;
      for (const auto& part : pool.teams[k].nameParts) {
        lines.push_back(fitText(font, part, style::kTeam.size, style::kNameMaxWidth,
                                style::kTeam.spacing));
        teamWidth = std::max(teamWidth,
                             measureText(font, lines.back(), style::kTeam.size, style::kTeam.spacing));
      }
      // Team k fills row k / columns and column k % columns, so team 4 of a three-column card
      // lands in row 1, column 1.
      double& column = card.columnWidths[k % card.columns];
      // A column never grows past kNameMaxWidth, the same limit every name line was fitted to.
      column = std::min(style::kNameMaxWidth, std::max(column, teamWidth));
      double& row = card.rowHeights[k / card.columns];
      row = std::max(row, style::kNameLineHeight * static_cast<double>(lines.size()));
      card.teamLines.push_back(std::move(lines));
    }
  }
  double columns = 0;
  for (double w : card.columnWidths) columns += w;
  // Inset on both sides plus the column widths plus one gap between each pair of columns.
  card.width = 2 * style::kInset + columns + style::kColumnGap * (card.columns - 1);
  return card;
}

void drawPoolCard(DrawingPage& page, const PdfFontSet& fonts, const PoolCard& card, double x,
                  double top, size_t first, size_t end) {
  placeRoundedBox(page, x, top, card.width, card.heightOf(first, end), style::kRadius,
                  palette::kPoolFill, palette::kPoolBorder);
  const double inner = x + style::kInset;
  const double innerWidth = card.width - 2 * style::kInset;
  const size_t teams = card.pool->teams.size();
  placeText(page, fonts, card.pool->name, inner, top + style::kPaddingVertical, style::kName,
            innerWidth - style::kCountReserve);
  const std::string count =
      std::to_string(teams) + (teams == 1 ? texts::kTeamWord : texts::kTeamsWord);
  placeTextRight(page, fonts, count, x + card.width - style::kInset, top + style::kCountTopOffset,
                 style::kCount, innerWidth - style::kCountReserve);
  placeRule(page, top + style::kRuleOffset, inner, innerWidth, style::kBorder, palette::kPoolRule);

  double rowTop = top + style::kNamesOffset;
  for (size_t row = first; row < end; ++row) {
    double columnX = inner;
    for (int c = 0; c < card.columns; ++c) {
      // Cells past the last team in the final row stay empty, but columnX still advances so the
      // columns stay aligned.
      const size_t k = row * card.columns + c;
      if (k < card.teamLines.size()) {
        const auto& lines = card.teamLines[k];
        for (size_t j = 0; j < lines.size(); ++j) {
          // Line j of a team sits j line heights below the row's top.
          placeText(page, fonts, lines[j], columnX, rowTop + style::kNameLineHeight * j,
                    style::kTeam, card.columnWidths[c]);
        }
      }
      columnX += card.columnWidths[c] + style::kColumnGap;
    }
    rowTop += card.rowHeights[row] + style::kRowGap;
  }
}

}  // namespace courtlark::print
