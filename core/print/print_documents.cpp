/*
 * Builds each finished PDF by laying the tournament out into a drawing and then writing it. The
 * same font set goes to both steps, so the widths used for layout match the embedded fonts.
 */
#include "print/print_documents.hpp"

#include "print/pdf_writer.hpp"
#include "print/schedule_layout.hpp"
#include "print/score_sheets_layout.hpp"

namespace courtlark::print {

std::string createSchedulePdf(const Tournament& tournament,
                              const std::vector<std::string>& divisionIds, const PdfFontSet& fonts) {
  return writePdf(layoutSchedule(tournament, divisionIds, fonts), fonts);
}

std::string createScoreSheetsPdf(const Tournament& tournament, const std::vector<Match>& matches,
                                 const PdfFontSet& fonts) {
  return writePdf(layoutScoreSheets(tournament, matches, fonts), fonts);
}

}  // namespace courtlark::print
