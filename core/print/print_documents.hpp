// The two printed documents as finished PDF bytes. Each is built fresh from
// the tournament, which it never changes.
#pragma once

#include <string>
#include <vector>

#include "model/records.hpp"
#include "print/font_set.hpp"

namespace courtlark::print {

std::string createSchedulePdf(const Tournament& tournament,
                              const std::vector<std::string>& divisionIds, const PdfFontSet& fonts);

std::string createScoreSheetsPdf(const Tournament& tournament, const std::vector<Match>& matches,
                                 const PdfFontSet& fonts);

}  // namespace courtlark::print
