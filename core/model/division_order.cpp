/*
 * Returns a copy of a divisions array ordered by parsed start time. Divisions whose time is absent
 * or unreadable go last, and ties keep their stored order.
 */
#include "model/division_order.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/time.hpp"

namespace courtlark {

Json divisionsInStartOrder(const Json& divisions) {
  // Only the parsed start and the original index are sorted, and each division is copied into the
  // output once at the end.
  struct Entry {
    std::optional<int64_t> start;
    size_t index;
  };
  std::vector<Entry> entries;
  entries.reserve(divisions.size());
  for (size_t i = 0; i < divisions.size(); ++i) {
    const Json& division = divisions[i];
    std::optional<int64_t> start;
    // A non-object entry, a missing or non-string startTime, or a time that parseLocalDateTime
    // does not read all leave start empty.
    if (division.is_object()) {
      const auto it = division.find("startTime");
      if (it != division.end() && it->is_string()) {
        start = parseLocalDateTime(it->get_ref<const std::string&>());
      }
    }
    entries.push_back({start, i});
  }
  // Timed entries sort before untimed ones, and two untimed entries compare equal, so stable_sort
  // keeps their stored order. Starts [none, 10, 5] come out as indexes 2, 1, 0.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.start && b.start) return *a.start < *b.start;
    return a.start.has_value() && !b.start.has_value();
  });
  Json out = Json::array();
  for (const auto& entry : entries) out.push_back(divisions[entry.index]);
  return out;
}

}  // namespace courtlark
