// The display order of divisions everywhere: by start time, earliest first,
// divisions without a readable time last, ties in stored order.
#pragma once

#include "common/json.hpp"

namespace courtlark {

// Sorted copy of a JSON array of divisions; the input is not changed.
Json divisionsInStartOrder(const Json& divisions);

}  // namespace courtlark
