// When a match starts, in the words the desk and its papers show it, read
// in the local time zone (the page's zone in the browser).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace courtlark {

// "9:05 AM": the 12-hour clock, the hour without a leading zero; none when
// the text is not an instant.
std::optional<std::string> clockTime(std::string_view instant);

// clockTime read once for each distinct instant: a view of thousands of
// matches has far fewer start times, and each reading asks the time zone.
class ClockTimes {
 public:
  const std::optional<std::string>& of(std::string_view instant);

 private:
  std::map<std::string, std::optional<std::string>, std::less<>> known_;
};

// "May 3": the local date as abbreviated month and day; none when the text
// is not an instant.
std::optional<std::string> shortDate(std::string_view instant);

}  // namespace courtlark
