// The schedule of each printed division, shaped from the tournament before
// anything is drawn: pools with their teams, and the scheduled pool matches
// grouped by round and then by start time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records.hpp"

namespace courtlark::print {

struct TeamLabel {
  std::string name;                    // trimmed; "TBD" for a missing team
  std::vector<std::string> nameParts;  // one printed line each
};

struct SchedulePool {
  std::string name;
  std::vector<TeamLabel> teams;
};

struct ScheduleMatch {
  std::string id;
  std::string poolName;
  int roundNumber = 0;
  std::string scheduledStartTime;
  std::optional<int> courtNumber;
  TeamLabel teamA;
  TeamLabel teamB;
};

struct ScheduleTimeSlot {
  std::string scheduledStartTime;
  std::vector<ScheduleMatch> matches;  // by court, then id
};

struct ScheduleRound {
  int roundNumber = 0;
  std::vector<ScheduleTimeSlot> timeSlots;  // by start time
};

struct DivisionSchedule {
  Division division;
  std::vector<SchedulePool> pools;    // by sort order
  std::vector<ScheduleRound> rounds;  // by round number
  int matchCount = 0;
};

// The selected divisions in the tournament's order; unknown ids are ignored.
std::vector<DivisionSchedule> shapeSchedules(const Tournament& tournament,
                                             const std::vector<std::string>& divisionIds);

}  // namespace courtlark::print
