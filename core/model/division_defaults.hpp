// The settings every new division starts with, whether added by hand or by
// an import, and its default start time.
#pragma once

#include <cstdint>
#include <string>

#include "model/records.hpp"

namespace courtlark {

struct DivisionDefaults {
  static constexpr int kPoolCount = 2;
  static constexpr int kPoolRoundCount = 6;
  static constexpr double kGameMinutes = 13;
  static constexpr double kMinimumRestMinutes = 15;
  static constexpr int kPlayoffTeamCount = 2;
  static constexpr const char* kPlayoffSeedingMethod = "cross-pool";
};

// The clock time of a new division's start.
inline constexpr const char* kDefaultDivisionClock = "T09:00";

// Today's date in the local time zone, "YYYY-MM-DD".
std::string todayLocalDate(int64_t now);

// A division with a new id and every setting at its default.
Division newDivision(const std::string& name, const std::string& tournamentId,
                     const std::string& startTime);

// The date followed by "T09:00"; an empty date takes `today` instead.
std::string defaultDivisionStartTime(const std::string& date, const std::string& today);

}  // namespace courtlark
