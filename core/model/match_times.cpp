/*
 * Turns ISO instant text into local wording. localTimeOf parses the text to milliseconds, floors
 * them to whole seconds and splits those into local calendar fields with localtime_r. clockTime
 * and shortDate format those fields. ClockTimes keeps one clockTime result per distinct text,
 * including the empty result for text that does not parse.
 */
#include "model/match_times.hpp"

#include <ctime>

#include "common/time.hpp"

namespace courtlark {

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kMillisPerSecond = 1000;
constexpr int kHoursPerHalfDay = 12;

std::optional<std::tm> localTimeOf(std::string_view instant) {
  const auto millis = parseInstant(instant);
  if (!millis) return std::nullopt;
  // Floor division keeps instants before 1970 on the right second.
  int64_t seconds = *millis / kMillisPerSecond;
  // For -1500 ms, -1500 / 1000 is -1 and the remainder is -500, so seconds becomes -2.
  if (*millis % kMillisPerSecond < 0) --seconds;
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&when, &local)) return std::nullopt;
  return local;
}

}  // namespace

std::optional<std::string> clockTime(std::string_view instant) {
  const auto local = localTimeOf(instant);
  if (!local) return std::nullopt;
  // Hour 0 reads as 12 AM, 12 as 12 PM, and 13 as 1 PM.
  const int hour = local->tm_hour % kHoursPerHalfDay == 0 ? kHoursPerHalfDay
                                                           : local->tm_hour % kHoursPerHalfDay;
  const char* half = local->tm_hour < kHoursPerHalfDay ? " AM" : " PM";
  std::string minutes = std::to_string(local->tm_min);
  // Minute 5 becomes "05", so 9:05 never prints as 9:5.
  if (minutes.size() < 2) minutes.insert(minutes.begin(), '0');
  return std::to_string(hour) + ":" + minutes + half;
}

std::optional<std::string> shortDate(std::string_view instant) {
  const auto local = localTimeOf(instant);
  if (!local) return std::nullopt;
  // tm_mon runs 0 to 11, matching the twelve entries of kMonths.
  return std::string(kMonths[local->tm_mon]) + " " + std::to_string(local->tm_mday);
}

const std::optional<std::string>& ClockTimes::of(std::string_view instant) {
  // std::less<> lets the view be looked up without building a string. Map nodes never move on
  // insert, so the returned references stay valid as more instants are added.
  if (const auto it = known_.find(instant); it != known_.end()) return it->second;
  return known_.emplace(std::string(instant), clockTime(instant)).first->second;
}

}  // namespace courtlark
