// How the page reads an answer of the live sharing service, and which
// refusals no retry can cure. The page hands over the status and the body
// text; these rules say what the answer means.
#pragma once

#include "common/json.hpp"

namespace courtlark {

// The parsed body of a 2xx answer. Otherwise throws DetailedFailure carrying
// `status`: the service's own `error` sentence when the body is an object
// with a text `error`, "The live sharing service is unavailable." for any
// other answer outside 2xx, and "The live sharing service returned an
// invalid response." whenever the body is not JSON.
Json readLiveResponse(int64_t status, const std::string& body);

// Refusals from 400 to 499 except 408, 425 and 429 are for good; everything
// else (5xx, timeouts, rate limits, odd statuses) may pass.
bool isPermanentLiveError(int64_t status);

}  // namespace courtlark
