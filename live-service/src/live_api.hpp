// The live sharing requests under /api/live, JSON in and out:
//
//   POST /api/live/shares                        start a share
//   PUT  /api/live/shares/{shareId}/snapshot     publish (publisher capability)
//   GET  /api/live/shares/{shareId}/snapshot     read (viewer capability)
//   POST /api/live/shares/{shareId}/revoke       end (publisher capability)
//   GET  /api/live/shares/{shareId}/stream       WebSocket, capability in the
//                                                subprotocol
//
// Every refusal carries an `error` sentence. Browsers may call from the
// service's public origin and the desktop window's origin (origin_policy.hpp);
// any other origin is refused.
#pragma once

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <optional>
#include <string>

#include "creation_limiter.hpp"
#include "settings.hpp"
#include "share_service.hpp"
#include "shared_body.hpp"
#include "stream_hub.hpp"

namespace courtlark::live {

namespace http = boost::beast::http;

using Request = http::request<http::string_body>;
using Response = http::response<SharedBody>;

struct LiveRoute {
  enum class Kind { shares, snapshot, revoke, stream, unknown };
  Kind kind = Kind::unknown;
  std::string shareId;  // percent-decoded
};

// A request header's value; empty when the request has none.
std::string_view headerOf(const Request& request, http::field field);

// The route of a path under /api/live.
LiveRoute parseLiveRoute(std::string_view path);

// The capability of an Authorization header "Bearer …".
std::optional<std::string> bearerCapability(std::string_view header);

// The viewer capability named by a Sec-WebSocket-Protocol header, with the
// subprotocol it came in.
struct ViewerSubprotocol {
  std::string subprotocol;
  std::string capability;
};
std::optional<ViewerSubprotocol> viewerSubprotocol(std::string_view header);

class LiveApi {
 public:
  LiveApi(const Settings& settings, std::shared_ptr<ShareService> shares,
          std::shared_ptr<StreamHub> hub);

  Response handle(const Request& request, const std::string& path,
                  const std::string& clientAddress);

  // A WebSocket upgrade to a stream: takes over the connection, or gives the
  // refusal to write on it.
  std::optional<Response> openStream(boost::beast::tcp_stream& connection, Request& request,
                                     const std::string& path);

  // An answer for a request whose body was too large.
  Response bodyTooLarge(const Request& request) const;

  uint64_t maxBodyBytes() const { return settings_.maxBodyBytes; }

 private:
  enum class OriginCheck { none, allowed, refused };
  OriginCheck checkOrigin(const Request& request) const;
  Response answer(const Request& request, const LiveAnswer& answer) const;
  Response preflight(const Request& request) const;

  Settings settings_;
  std::shared_ptr<ShareService> shares_;
  std::shared_ptr<StreamHub> hub_;
  CreationLimiter creations_;
};

}  // namespace courtlark::live
