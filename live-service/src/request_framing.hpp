// How a request's bytes are framed before any route sees them: the limits
// on the request line and the header, and the refusal for bytes that do
// not form a request. Every refusal is the service's JSON error form and
// ends the connection; a client that merely went away gets nothing.
#pragma once

#include <boost/beast/core/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstdint>
#include <optional>
#include <string_view>

#include "live_api.hpp"

namespace courtlark::live {

// The longest request target (path and query) accepted.
inline constexpr std::size_t kMaxTargetBytes = 8 * 1024;
// The longest header accepted: request line and every field together.
inline constexpr std::uint32_t kMaxHeaderBytes = 16 * 1024;

using RequestParser = http::request_parser<http::string_body>;

// Sets the parser's limits for one request.
void limitRequest(RequestParser& parser, std::uint64_t maxBodyBytes);

struct FramingRefusal {
  unsigned status;
  const char* sentence;
};

// The refusal for a failed read, given the bytes received so far, or
// nothing when the failure means the client left or went quiet. A body
// over its limit is refused by the route (413), not here.
std::optional<FramingRefusal> framingRefusal(const boost::beast::error_code& error,
                                             std::string_view received);

// The refusal for a parsed request whose target is too long.
std::optional<FramingRefusal> targetRefusal(std::string_view target);

// The refusal as an answer, which closes the connection.
Response refusalAnswer(const FramingRefusal& refusal);

}  // namespace courtlark::live
