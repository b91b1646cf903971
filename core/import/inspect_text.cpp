/*
 * Turns pasted text or a CSV file's text into an import review in one call: the text is read into
 * a bounded workbook, then reviewed against the tournament's divisions and teams. Every source
 * failure, whether over the limits or unparsable, is turned into a failed review here rather than
 * thrown to the caller.
 */
#include "import/inspect_text.hpp"

#include "common/detailed_failure.hpp"
#include "import/csv_parser.hpp"
#include "import/messages.hpp"
#include "import/workbook_review.hpp"

namespace courtlark::import {

ImportReview inspectImportText(std::string_view text, const std::vector<Division>& divisions,
                               const std::vector<Team>& teams, const std::string& sourceName,
                               const std::optional<Division>& selected) {
  try {
    BoundedWorkbook read = readCsvWorkbook(text, sourceName);
    // A workbook over the limits is never reviewed; its limit sentences become the failed review's
    // errors.
    if (!read.limitErrors.empty()) return failedReview(sourceName, std::move(read.limitErrors));
    return reviewImportWorkbook(read.workbook, divisions, teams, selected);
  } catch (const DetailedFailure& error) {
    // A failure that carries a "line" detail reads as "Line " plus that value, a colon and the
    // failure's message. Any other failure gets the generic CSV sentence.
    const auto line = error.details().find("line");
    if (line != error.details().end()) {
      return failedReview(sourceName, kLinePrefix + displayValue(*line) + ": " + error.what());
    }
    return failedReview(sourceName, kCsvNotParsed);
  } catch (const std::exception&) {
    return failedReview(sourceName, kCsvNotParsed);
  }
}

}  // namespace courtlark::import
