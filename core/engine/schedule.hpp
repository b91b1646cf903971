// Placing every pool match of the tournament on a court and a start time.
//
// A pool's round is placed as one block on the lowest-numbered free courts;
// a pool's rounds keep their order; no team starts before its rest after its
// last match has passed; divisions take turns when several are ready at once.
#pragma once

#include <string>
#include <vector>

#include "model/records.hpp"

namespace courtlark {

struct ScheduleError {
  std::string divisionId;
  std::string divisionName;
  std::string poolId;    // empty when the error concerns the whole division
  std::string poolName;  // empty when the error concerns the whole division
  std::string message;

  bool operator==(const ScheduleError&) const = default;
};

// One error for every pool round with more matches than the tournament has
// courts; empty when everything fits.
std::vector<ScheduleError> checkCourtCapacity(const Tournament& tournament);

struct BuiltSchedule {
  std::vector<Match> matches;  // the tournament's whole match list
  std::vector<ScheduleError> errors;
};

// Every match with its new court and start (results kept). When there are
// errors, the matches come back unchanged and nothing is placed.
BuiltSchedule buildSchedule(const Tournament& tournament);

}  // namespace courtlark
