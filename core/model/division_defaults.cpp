/*
 * Creates a division record with a fresh id and every setting taken from DivisionDefaults. It also
 * gives today's local date and the default start time built from a date.
 */
#include "model/division_defaults.hpp"

#include "common/time.hpp"
#include "model/ids.hpp"

namespace courtlark {

Division newDivision(const std::string& name, const std::string& tournamentId,
                     const std::string& startTime) {
  Division division;
  // Each call draws a new id, so two divisions given the same name remain distinct records.
  division.id = makeId("division");
  division.tournamentId = tournamentId;
  division.name = name;
  division.startTime = startTime;
  division.poolCount = DivisionDefaults::kPoolCount;
  division.poolRoundCount = DivisionDefaults::kPoolRoundCount;
  division.gameMinutes = DivisionDefaults::kGameMinutes;
  division.minimumRestMinutes = DivisionDefaults::kMinimumRestMinutes;
  division.playoffTeamCount = DivisionDefaults::kPlayoffTeamCount;
  division.playoffSeedingMethod = DivisionDefaults::kPlayoffSeedingMethod;
  return division;
}

// The caller passes the current time in, so the result depends only on that argument and the local
// zone.
std::string todayLocalDate(int64_t now) { return localDateOf(now); }

std::string defaultDivisionStartTime(const std::string& date, const std::string& today) {
  // The date is not checked: any non-empty string is used as it is, so "x" gives "xT09:00".
  return (date.empty() ? today : date) + kDefaultDivisionClock;
}

}  // namespace courtlark
