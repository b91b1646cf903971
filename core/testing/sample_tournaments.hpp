// Tournaments made for tests and benchmarks.
#pragma once

#include <string>

#include "common/json.hpp"
#include "model/records.hpp"

namespace courtlark::testing {

// A freshly created tournament: no divisions, no teams, empty baselines.
Tournament emptyTournament(const std::string& name = "Spring Open 2025");

// A tournament with `divisionCount` divisions of `teamsPerDivision` teams
// each, named and identified predictably ("division-3", "team-3-7").
Tournament registeredTournament(int divisionCount, int teamsPerDivision);

}  // namespace courtlark::testing
