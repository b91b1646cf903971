/*
 * Formats a tournament date the way the desk shows it: a YYYY-MM-DD calendar date becomes "Mar 5,
 * 2025", and any other text is returned as it is.
 */
#include "model/tournament_date_text.hpp"

#include "common/time.hpp"

namespace courtlark {

namespace {

constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads `count` ASCII digits starting at `at` with no checks of its own; it is only called after
// isCalendarDate accepts the text, e.g. "2025-03-05" at 5 for 2 gives 3.
int digitsAt(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

std::string formatTournamentDate(std::string_view date) {
  if (!isCalendarDate(date)) return std::string(date);
  const int year = digitsAt(date, 0, 4);
  const int month = digitsAt(date, 5, 2);
  const int day = digitsAt(date, 8, 2);
  // The year 0000 is 1 BC, which a US English date names without its era.
  const int shownYear = year == 0 ? 1 : year;
  // Months 1 to 12 index entries 0 to 11, and to_string drops the day's leading zero.
  return std::string(kMonthAbbreviations[month - 1]) + " " + std::to_string(day) + ", " +
         std::to_string(shownYear);
}

}  // namespace courtlark
