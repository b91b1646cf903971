// A tournament date as the desk shows it: "Mar 5, 2025" for 2025-03-05.
#pragma once

#include <string>
#include <string_view>

namespace courtlark {

// The abbreviated English month, the day without a leading zero, a comma
// and the year. The record accepts any filled text as a date: text that is
// not a calendar date YYYY-MM-DD is shown as it is.
std::string formatTournamentDate(std::string_view date);

}  // namespace courtlark
