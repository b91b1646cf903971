/*
 * Turns a failed request read into a refusal, or into nothing. The decision is made by error
 * category and code, and for a header-limit error by the bytes received so far. limitRequest must
 * be applied to each parser before reading. refusalAnswer renders any refusal as the JSON error
 * form with the service's headers, and closes the connection.
 */
#include "request_framing.hpp"

#include <boost/beast/http/error.hpp>

#include "hosting_rules.hpp"
#include "live_texts.hpp"

namespace courtlark::live {

namespace {

const boost::system::error_category& httpCategory() {
  // The category is taken from one Beast HTTP error and kept. Errors from any other category, such
  // as socket errors or timeouts, therefore never produce a refusal.
  static const auto& category = make_error_code(http::error::bad_target).category();
  return category;
}

// Whether an oversized header went over because of its request line: the
// line never ended, or its target alone is over the target limit.
bool requestLineTooLong(std::string_view received) {
  // For "GET /abc HTTP/1.1", the first space follows the method and the last precedes the version,
  // so the target length is last - first - 1 = 4. If no line end was received, the line itself
  // never ended and counts as too long. If the line has fewer than two spaces, the header fields
  // are blamed instead (431).
  const auto lineEnd = received.find('\n');
  if (lineEnd == std::string_view::npos) return true;
  const std::string_view line = received.substr(0, lineEnd);
  const auto first = line.find(' ');
  const auto last = line.rfind(' ');
  if (first == std::string_view::npos || last <= first) return false;
  return last - first - 1 > kMaxTargetBytes;
}

}  // namespace

void limitRequest(RequestParser& parser, std::uint64_t maxBodyBytes) {
  parser.header_limit(kMaxHeaderBytes);
  parser.body_limit(maxBodyBytes);
}

std::optional<FramingRefusal> framingRefusal(const boost::beast::error_code& error,
                                             std::string_view received) {
  if (!error || error.category() != httpCategory()) return std::nullopt;
  // These mean the client stopped partway, or the body passed its limit. The body case is answered
  // with 413 by the route, not here.
  if (error == http::error::end_of_stream || error == http::error::partial_message ||
      error == http::error::body_limit) {
    return std::nullopt;
  }
  if (error == http::error::header_limit) {
    if (requestLineTooLong(received)) return FramingRefusal{414, texts::kTargetTooLong};
    return FramingRefusal{431, texts::kHeaderTooLarge};
  }
  return FramingRefusal{400, texts::kMalformedRequest};
}

std::optional<FramingRefusal> targetRefusal(std::string_view target) {
  if (target.size() > kMaxTargetBytes) return FramingRefusal{414, texts::kTargetTooLong};
  return std::nullopt;
}

Response refusalAnswer(const FramingRefusal& refusal) {
  const LiveAnswer answer = errorAnswer(refusal.status, refusal.sentence);
  // The version is fixed at 1.1 because the request may never have been parsed. Keep-alive is
  // false because bytes left after a framing failure cannot be trusted to start the next request.
  Response response{static_cast<http::status>(answer.status), 11};
  response.set(http::field::content_type, "application/json");
  response.set(http::field::cache_control, "no-store");
  // There is no usable path, so the service's own headers are taken for the empty path.
  for (const auto& [name, value] : hostingHeaders("")) response.set(name, value);
  response.body() = answer.body;
  response.keep_alive(false);
  response.prepare_payload();
  return response;
}

}  // namespace courtlark::live
