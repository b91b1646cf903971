// The schedule document as a drawing: per selected division a header, the
// "Teams by pool" cards and the "Match schedule" rounds, on landscape pages.
#pragma once

#include <string>
#include <vector>

#include "model/records.hpp"
#include "print/drawing.hpp"
#include "print/font_set.hpp"

namespace courtlark::print {

Drawing layoutSchedule(const Tournament& tournament, const std::vector<std::string>& divisionIds,
                       const PdfFontSet& fonts);

}  // namespace courtlark::print
