// Dates and times as the printed documents write them (US English).
#pragma once

#include <string>
#include <string_view>

namespace courtlark::print {

// A tournament date "2025-03-05" as "Mar 5, 2025"; fails when it is not a date.
std::string formatPrintDate(std::string_view date);

// A start instant as local time on the 12-hour clock, "9:05 AM"; fails when
// it is not an instant.
std::string formatClockTime(std::string_view instant);

}  // namespace courtlark::print
