// How the import decides that two division labels, or two teams, are the
// same: by the division form, and for teams the form and the team key.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.hpp"

namespace courtlark::import {

// The division form; a label with no letters or digits at all (its form is
// empty) only equals the same text, so that "?" never matches "-".
std::string divisionKey(std::string_view label);

// The division's key, "|", and the team name's key.
std::string teamIdentity(std::string_view division, std::string_view team);

// The identities of a tournament's registered teams, each under its
// division's name (an empty name when its division is gone).
std::set<std::string> registeredTeamIdentities(const std::vector<Division>& divisions,
                                               const std::vector<Team>& teams);

}  // namespace courtlark::import
