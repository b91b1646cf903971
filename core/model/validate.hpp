// The checks that guard every save and every read of a stored tournament.
#pragma once

#include "common/json.hpp"

namespace courtlark {

// Gives the value back unchanged when it is a tournament object, or fails
// with the sentence of the first check that does not hold. Only the top
// level is examined: array elements and map entries are not.
const Json& validateTournament(const Json& value);

// A string that is not empty after trimming white space.
bool isFilledText(const Json& value);
bool isFilledText(const std::string& text);

}  // namespace courtlark
