/*
 * Turns the selected divisions into a Drawing of landscape pages. layoutSchedule shapes the
 * division schedules and draws each with a temporary DivisionLayout, all sharing one PageFlow so
 * the pages follow one another. Each division opens a new page with its header at fixed positions,
 * then the "Teams by pool" cards, then the "Match schedule" rounds drawn by RoundBlocks. Before
 * each section heading the flow breaks unless the heading and the section's first piece fit below
 * it together.
 */
#include "print/schedule_layout.hpp"

#include <algorithm>

#include "print/page_flow.hpp"
#include "print/pool_card.hpp"
#include "print/print_dates.hpp"
#include "print/print_texts.hpp"
#include "print/round_block.hpp"
#include "print/schedule_model.hpp"
#include "print/schedule_style.hpp"
#include "print/text_toolkit.hpp"

namespace courtlark::print {
namespace s = schedule_style;

namespace {

class DivisionLayout {
 public:
  // Holds references only; it is built and drawn within one statement of layoutSchedule.
  DivisionLayout(PageFlow& flow, const Tournament& tournament, const DivisionSchedule& schedule,
                 const PdfFontSet& fonts)
      : flow_(flow), tournament_(tournament), schedule_(schedule), fonts_(fonts),
        rounds_(fonts, tournament.courtCount) {}

  void draw() {
    // Each division begins on a fresh page, which lets drawHeader use fixed positions.
    flow_.newPage();
    drawHeader();
    drawPools();
    drawMatches();
  }

 private:
  void drawHeader() {
    namespace h = s::header;
    DrawingPage& page = flow_.page();
    placeText(page, fonts_, toCapitals(tournament_.name), s::kMargin, h::kTournamentTop,
              h::kTournament, h::kTournamentWidth);
    placeText(page, fonts_, schedule_.division.name, s::kMargin, h::kDivisionTop, h::kDivision,
              h::kLeftWidth);
    std::string dateLine = formatPrintDate(tournament_.date);
    // The location is added only when not blank, but as given, untrimmed.
    if (!trimText(tournament_.location).empty()) dateLine += texts::kDot + tournament_.location;
    placeText(page, fonts_, dateLine, s::kMargin, h::kDateLineTop, h::kDateLine, h::kLeftWidth);
    placeTextRight(page, fonts_, texts::kScheduleHeading, s::kRightEdge, h::kTitleTop, h::kTitle,
                   h::kRightWidth);
    // The court count is the tournament's own, not the clamped column count of RoundBlocks.
    const std::string counts = std::to_string(schedule_.matchCount) + texts::kMatchesWord +
                               texts::kDot + std::to_string(tournament_.courtCount) +
                               texts::kCourtsWord;
    placeTextRight(page, fonts_, counts, s::kRightEdge, h::kCountsTop, h::kCounts, h::kRightWidth);
    placeRule(page, h::kRuleTop, s::kMargin, s::kContentWidth, h::kRuleThickness,
              s::palette::kGreen);
    flow_.top = h::kNextTop;
  }

  void drawSectionHeading(const char* text) {
    namespace sec = s::section;
    DrawingPage& page = flow_.page();
    placeText(page, fonts_, text, s::kMargin, flow_.top - sec::kHeadingRaise, sec::kHeading,
              sec::kHeadingWidth);
    placeRule(page, flow_.top + sec::kRuleOffset, s::kMargin, s::kContentWidth,
              sec::kRuleThickness, s::palette::kRule);
    // The heading text sits 0.5 above flow.top and its rule 13.725 below; the section then takes
    // 19.515 points.
    flow_.top += sec::kHeight;
  }

  void drawEmptyText(const char* text) {
    placeText(flow_.page(), fonts_, text, s::kMargin, flow_.top, s::section::kEmpty);
    flow_.top += s::section::kEmptyHeight;
  }

  // Pools in order, as many per row as the division's pool count allows and
  // as fit the content width: a card that would pass the right margin starts
  // the next row.
  std::vector<std::vector<const PoolCard*>> poolRows(const std::vector<PoolCard>& cards) const {
    const size_t perRow = std::min<size_t>(cards.size(), s::pool_card::kMostCardsPerRow);
    std::vector<std::vector<const PoolCard*>> rows;
    double width = 0;
    for (const auto& card : cards) {
      // perRow is at most 3. With gap 7.2, two 300-point cards take 607.2 of the 731.52 width,
      // three would take 914.4, so the third starts a row. A row's first card is always taken,
      // even one wider than the page.
      const bool fits = !rows.empty() && rows.back().size() < perRow &&
                        width + s::pool_card::kCardGap + card.width <= s::kContentWidth;
      if (fits) {
        width += s::pool_card::kCardGap + card.width;
        rows.back().push_back(&card);
      } else {
        rows.push_back({&card});
        width = card.width;
      }
    }
    return rows;
  }

  // Height of a card row's first piece: the whole row when it fits a page,
  // else the cards' chrome and first row of names.
  double leadHeight(const std::vector<const PoolCard*>& row) const {
    double whole = 0, first = 0;
    for (const PoolCard* card : row) {
      whole = std::max(whole, card->height());
      // heightOf(0, 1) stands for a card's chrome with only its first row of names.
      first = std::max(first, card->heightOf(0, 1));
    }
    return whole <= flow_.usableHeight() ? whole : first;
  }

  void drawPools() {
    std::vector<PoolCard> cards;
    for (const auto& pool : schedule_.pools) {
      cards.push_back(measurePoolCard(pool, schedule_.pools.size(), fonts_));
    }
    double tallest = cards.empty() ? s::section::kNoPoolsHeight : 0;
    for (const auto& card : cards) {
      // Each card is measured alone, so the break below asks room for the tallest single card's
      // first piece; with no pools a fixed height is used instead.
      tallest = std::max(tallest, leadHeight({&card}));
    }
    flow_.breakUnlessFits(s::section::kHeight + tallest);
    drawSectionHeading(texts::kTeamsByPool);
    flow_.top += s::section::kAfterPoolHeading;
    if (cards.empty()) {
      drawEmptyText(texts::kNoTeamsAssigned);
      return;
    }
    const auto rows = poolRows(cards);
    for (size_t r = 0; r < rows.size(); ++r) {
      drawCardRow(rows[r]);
      if (r + 1 < rows.size()) flow_.top += s::pool_card::kCardGap;
    }
    flow_.top += s::section::kAfterPools;
  }

  // Draws one row of cards; a row taller than a page continues on the next
  // pages, each card showing the name rows that fit.
  void drawCardRow(const std::vector<const PoolCard*>& row) {
    flow_.breakUnlessFits(leadHeight(row));
    // done[i] counts the name rows of card i drawn so far.
    std::vector<size_t> done(row.size(), 0);
    while (true) {
      const double available = flow_.bottom() - flow_.top;
      double pieceHeight = 0;
      double x = s::kMargin;
      for (size_t i = 0; i < row.size(); ++i) {
        const PoolCard& card = *row[i];
        size_t end = done[i];
        // A card with no name rows still gets its chrome drawn.
        if (end < card.rowCount() || (card.rowCount() == 0 && end == 0)) {
          // Each piece takes at least one more row even if it does not fit, so every pass makes
          // progress, then adds rows while the piece still fits the space left.
          end = std::min(end + 1, card.rowCount());
          while (end < card.rowCount() && card.heightOf(done[i], end + 1) <= available) ++end;
          drawPoolCard(flow_.page(), fonts_, card, x, flow_.top, done[i], end);
          pieceHeight = std::max(pieceHeight, card.heightOf(done[i], end));
          done[i] = end;
        }
        // x moves past finished cards too, so each card keeps its column on continuation pages.
        x += card.width + s::pool_card::kCardGap;
      }
      flow_.top += pieceHeight;
      bool finished = true;
      for (size_t i = 0; i < row.size(); ++i) finished = finished && done[i] >= row[i]->rowCount();
      if (finished) return;
      flow_.newPage();
    }
  }

  void drawMatches() {
    const auto& rounds = schedule_.rounds;
    const double first =
        rounds.empty() ? s::section::kEmptyHeight
                       : rounds_.leadHeight(rounds.front(), rounds.size() == 1, flow_.usableHeight());
    flow_.breakUnlessFits(s::section::kHeight + first);
    drawSectionHeading(texts::kMatchSchedule);
    flow_.top += s::section::kAfterMatchHeading;
    if (rounds.empty()) {
      drawEmptyText(texts::kNoScheduledMatches);
      return;
    }
    for (size_t i = 0; i < rounds.size(); ++i) {
      rounds_.drawRound(flow_, rounds[i], i + 1 == rounds.size());
    }
  }

  PageFlow& flow_;
  const Tournament& tournament_;
  const DivisionSchedule& schedule_;
  const PdfFontSet& fonts_;
  RoundBlocks rounds_;
};

}  // namespace

Drawing layoutSchedule(const Tournament& tournament, const std::vector<std::string>& divisionIds,
                       const PdfFontSet& fonts) {
  Drawing drawing;
  drawing.title = tournament.name + texts::kScheduleTitleSuffix;
  drawing.subject = texts::kScheduleSubject;
  PageFlow flow(drawing, s::kPageWidth, s::kPageHeight, s::kMargin);
  const auto schedules = shapeSchedules(tournament, divisionIds);
  for (const auto& schedule : schedules) DivisionLayout(flow, tournament, schedule, fonts).draw();
  // No division matched the selection, so one page carries a notice instead.
  if (schedules.empty()) {
    flow.newPage();
    placeText(flow.page(), fonts, texts::kNoScheduleSelected, s::kMargin, s::kMargin,
              s::kEmptyDocument);
  }
  return drawing;
}

}  // namespace courtlark::print
