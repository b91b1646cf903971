#include "print/print_dates.hpp"

#include <ctime>

#include "common/failure.hpp"
#include "common/time.hpp"
#include "print/print_texts.hpp"

namespace courtlark::print {
namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kMillisPerSecond = 1000;
constexpr int kHoursPerHalfDay = 12;

}  // namespace

std::string formatPrintDate(std::string_view date) {
  if (!isCalendarDate(date)) throw Failure(texts::kInvalidTournamentDate);
  const int year = std::stoi(std::string(date.substr(0, 4)));
  const int month = std::stoi(std::string(date.substr(5, 2)));
  const int day = std::stoi(std::string(date.substr(8, 2)));
  return std::string(kMonths[month - 1]) + " " + std::to_string(day) + ", " +
         std::to_string(year);
}

std::string formatClockTime(std::string_view instant) {
  const auto millis = parseInstant(instant);
  if (!millis) throw Failure(texts::kInvalidStartTime);
  // Floor division keeps instants before 1970 on the right second.
  int64_t seconds = *millis / kMillisPerSecond;
  if (*millis % kMillisPerSecond < 0) --seconds;
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&when, &local)) throw Failure(texts::kInvalidStartTime);
  const int hour = local.tm_hour % kHoursPerHalfDay == 0 ? kHoursPerHalfDay
                                                          : local.tm_hour % kHoursPerHalfDay;
  const char* half = local.tm_hour < kHoursPerHalfDay ? " AM" : " PM";
  std::string minutes = std::to_string(local.tm_min);
  if (minutes.size() < 2) minutes.insert(minutes.begin(), '0');
  return std::to_string(hour) + ":" + minutes + half;
}

}  // namespace courtlark::print
