#include "model/division_defaults.hpp"

#include "common/time.hpp"

namespace courtlark {

std::string todayLocalDate(int64_t now) { return localDateOf(now); }

std::string defaultDivisionStartTime(const std::string& date, const std::string& today) {
  return (date.empty() ? today : date) + kDefaultDivisionClock;
}

}  // namespace courtlark
