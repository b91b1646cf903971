// How the import decides that two division labels, or two teams, are the
// same: by the division form, and for teams the form and the team key.
#pragma once

#include <string>
#include <string_view>

namespace courtlark::import {

// The division form; a label with no letters or digits at all (its form is
// empty) only equals the same text, so that "?" never matches "-".
std::string divisionKey(std::string_view label);

// The division's key, "|", and the team name's key.
std::string teamIdentity(std::string_view division, std::string_view team);

}  // namespace courtlark::import
