// The web build's one stored document: every tournament, most recently
// saved first, under the browser storage key "courtlark:tournaments".
#pragma once

#include <string>
#include <string_view>

#include "common/json.hpp"

namespace courtlark {

// The validated tournaments in stored order, as a JSON array.
Json parseLocalTournamentsDocument(std::string_view text);

// Validates every tournament and writes the compact document.
std::string serializeLocalTournamentsDocument(const Json& tournaments);

}  // namespace courtlark
