/*
 * Turns the service's status and body into parsed JSON or a DetailedFailure, and sorts statuses
 * into permanent refusals and curable ones. Every failure thrown here carries the status in its
 * details.
 */
#include "live/live_response.hpp"

#include "common/detailed_failure.hpp"
#include "live/live_texts.hpp"

namespace courtlark {

namespace {

Json statusDetails(int64_t status) {
  Json details = Json::object();
  details["status"] = status;
  return details;
}

}  // namespace

Json readLiveResponse(int64_t status, const std::string& body) {
  std::optional<Json> parsed = parseJsonText(body);
  // The body is parsed before the status is checked, so a non-JSON body reports an invalid
  // response even when the status is a 5xx.
  if (!parsed) throw DetailedFailure(live_texts::kInvalidResponse, statusDetails(status));
  if (status < 200 || status > 299) {
    const auto error = parsed->is_object() ? parsed->find("error") : parsed->end();
    const bool hasSentence = parsed->is_object() && error != parsed->end() && error->is_string();
    throw DetailedFailure(
        hasSentence ? error->get<std::string>() : live_texts::kServiceUnavailable,
        statusDetails(status));
  }
  return std::move(*parsed);
}

// Example: 404 is permanent, while 408, 429 and 503 are not.
bool isPermanentLiveError(int64_t status) {
  return status >= 400 && status <= 499 && status != live_texts::kRequestTimeoutStatus &&
         status != live_texts::kTooEarlyStatus && status != live_texts::kTooManyRequestsStatus;
}

}  // namespace courtlark
