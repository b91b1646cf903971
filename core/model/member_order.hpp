// Puts the members of a tournament in their documented order without
// judging their values: known members first, in order, then every other
// member as it stood. Elements that are not objects pass through untouched,
// so a document with a damaged element can still be backed up whole.
#pragma once

#include "common/json.hpp"

namespace courtlark {

Json orderTournamentMembers(const Json& tournament);

}  // namespace courtlark
