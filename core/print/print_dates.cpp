/*
 * Formats tournament dates and start times for print. Input that is not a date or not an instant
 * throws a Failure carrying a printable message instead of returning text.
 */
#include "print/print_dates.hpp"

#include "common/failure.hpp"
#include "common/time.hpp"
#include "model/match_times.hpp"
#include "print/print_texts.hpp"

namespace courtlark::print {
namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string formatPrintDate(std::string_view date) {
  if (!isCalendarDate(date)) throw Failure(texts::kInvalidTournamentDate);
  // The fields are read at the YYYY-MM-DD positions; "2025-03-05" gives "Mar 5", because to_string
  // drops the day's leading zero.
  const int year = std::stoi(std::string(date.substr(0, 4)));
  const int month = std::stoi(std::string(date.substr(5, 2)));
  const int day = std::stoi(std::string(date.substr(8, 2)));
  return std::string(kMonths[month - 1]) + " " + std::to_string(day) + ", " +
         std::to_string(year);
}

std::string formatClockTime(std::string_view instant) {
  auto time = clockTime(instant);
  // A time that cannot be read becomes a Failure; otherwise the text is moved out of the optional.
  if (!time) throw Failure(texts::kInvalidStartTime);
  return std::move(*time);
}

}  // namespace courtlark::print
