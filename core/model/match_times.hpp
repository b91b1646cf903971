// When a match starts, in the words the desk and its papers show it, read
// in the local time zone (the page's zone in the browser).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace courtlark {

// "9:05 AM": the 12-hour clock, the hour without a leading zero; none when
// the text is not an instant.
std::optional<std::string> clockTime(std::string_view instant);

// "May 3": the local date as abbreviated month and day; none when the text
// is not an instant.
std::optional<std::string> shortDate(std::string_view instant);

}  // namespace courtlark
