/*
 * Answers the live-sharing JSON requests and opens viewer streams. handle lets OPTIONS through to
 * preflight, refuses foreign origins, turns the path into a LiveRoute, takes the bearer capability
 * and dispatches on route and method to the share service; publishes are announced to the hub, and
 * revokes end the hub's streams. Every JSON reply is built by answer, which adds no-store, the
 * CORS echo for an allowed origin, gzip coding and the HEAD length. openStream checks an upgrade
 * in a fixed order, reserves a hub slot, then moves the socket onto the hub's executor and hands
 * it to a LiveStream.
 */
#include "live_api.hpp"

#include <boost/beast/websocket/rfc6455.hpp>

#include "common/time.hpp"
#include "gzip_coding.hpp"
#include "header_text.hpp"
#include "hosting_rules.hpp"
#include "live_stream.hpp"
#include "live_texts.hpp"
#include "origin_policy.hpp"
#include "static_files.hpp"

namespace courtlark::live {

namespace {

constexpr std::string_view kSharesPath = "/api/live/shares";
constexpr const char* kAllowedMethods = "GET, HEAD, POST, PUT, OPTIONS";
constexpr const char* kAllowedHeaders = "Accept, Authorization, Content-Type";
constexpr const char* kPreflightMaxAgeSeconds = "600";

// Appends rather than replaces, so the "Origin" that answer may already have set survives:
// "Origin" becomes "Origin, Accept-Encoding".
void addVary(Response& response, std::string_view name) {
  const auto current = response[http::field::vary];
  if (current.empty()) {
    response.set(http::field::vary, std::string(name));
  } else {
    response.set(http::field::vary, std::string(current) + ", " + std::string(name));
  }
}

}  // namespace

// The view points into the request's own storage and is valid only while the request lives.
std::string_view headerOf(const Request& request, http::field field) {
  const auto value = request[field];
  return std::string_view(value.data(), value.size());
}

// Only "/api/live/shares" itself or "/api/live/shares/{id}/{action}" with a non-empty id and an
// action of exactly snapshot, revoke or stream gets a kind; anything else stays unknown with an
// empty id.
LiveRoute parseLiveRoute(std::string_view path) {
  LiveRoute route;
  if (path == kSharesPath) {
    route.kind = LiveRoute::Kind::shares;
    return route;
  }
  // Rejects "/api/live/sharesX" and "/api/live/shares/", so at least one character follows the
  // slash.
  if (path.size() <= kSharesPath.size() + 1 || path.substr(0, kSharesPath.size()) != kSharesPath ||
      path[kSharesPath.size()] != '/') {
    return route;
  }
  const std::string_view rest = path.substr(kSharesPath.size() + 1);
  const auto slash = rest.find('/');
  // No second slash ("/api/live/shares/abc") or an empty id ("/api/live/shares//snapshot") names
  // no route.
  if (slash == std::string_view::npos || slash == 0) return route;
  // Everything after the id counts, so "abc/snapshot/x" gives the action "snapshot/x" and stays
  // unknown.
  const std::string_view action = rest.substr(slash + 1);
  if (action == "snapshot") {
    route.kind = LiveRoute::Kind::snapshot;
  } else if (action == "revoke") {
    route.kind = LiveRoute::Kind::revoke;
  } else if (action == "stream") {
    route.kind = LiveRoute::Kind::stream;
  } else {
    return route;
  }
  // An id that does not decode names no share; it is refused as unknown.
  route.shareId = decodePath(rest.substr(0, slash)).value_or("");
  return route;
}

// The scheme is matched ignoring case and must be followed directly by a space: "bearer xyz" gives
// "xyz", while "Bearerxyz", a bare "Bearer" and "Bearer   " give nothing.
std::optional<std::string> bearerCapability(std::string_view header) {
  header = trimSpaces(header);
  constexpr std::string_view kScheme = "Bearer";
  if (header.size() <= kScheme.size() ||
      !equalsIgnoringCase(header.substr(0, kScheme.size()), kScheme) ||
      header[kScheme.size()] != ' ') {
    return std::nullopt;
  }
  const std::string_view capability = trimSpaces(header.substr(kScheme.size()));
  if (capability.empty()) return std::nullopt;
  return std::string(capability);
}

// Walks the comma-separated offers and takes the first one that starts with the viewer prefix and
// has something after it; the whole item is kept so the handshake can echo it, and the rest is the
// capability. An item equal to the bare prefix is skipped.
std::optional<ViewerSubprotocol> viewerSubprotocol(std::string_view header) {
  const std::string_view prefix = texts::kViewerSubprotocolPrefix;
  while (!header.empty()) {
    const auto comma = header.find(',');
    const std::string_view item = trimSpaces(header.substr(0, comma));
    if (item.size() > prefix.size() && item.substr(0, prefix.size()) == prefix) {
      return ViewerSubprotocol{std::string(item), std::string(item.substr(prefix.size()))};
    }
    if (comma == std::string_view::npos) break;
    header.remove_prefix(comma + 1);
  }
  return std::nullopt;
}

LiveApi::LiveApi(const Settings& settings, std::shared_ptr<ShareService> shares,
                 std::shared_ptr<StreamHub> hub)
    : settings_(settings),
      shares_(std::move(shares)),
      hub_(std::move(hub)),
      creations_(settings.creationsPerMinute) {}

// A request without Origin counts as none, not refused, so clients that send no Origin pass; only
// a present, foreign origin is refused.
LiveApi::OriginCheck LiveApi::checkOrigin(const Request& request) const {
  const std::string_view origin = headerOf(request, http::field::origin);
  if (origin.empty()) return OriginCheck::none;
  return isOwnOrigin(settings_, origin) ? OriginCheck::allowed : OriginCheck::refused;
}

// Shapes every JSON reply of this class, error or not, so each carries the same caching and CORS
// headers.
Response LiveApi::answer(const Request& request, const LiveAnswer& answer) const {
  Response response{static_cast<http::status>(answer.status), request.version()};
  response.set(http::field::content_type, "application/json");
  response.set(http::field::cache_control, "no-store");
  // The allowed origin is echoed back rather than a wildcard, so Vary: Origin tells caches the
  // reply differs by origin.
  if (checkOrigin(request) == OriginCheck::allowed) {
    response.set(http::field::access_control_allow_origin,
                 std::string(headerOf(request, http::field::origin)));
    response.set(http::field::vary, "Origin");
  }
  if (answer.gzipped) response.set(http::field::content_encoding, "gzip");
  response.keep_alive(request.keep_alive());
  // HEAD gets the Content-Length the GET would carry, but no body.
  if (request.method() == http::verb::head) {
    response.content_length(answer.body->size());
  } else {
    response.body() = answer.body;
    response.prepare_payload();
  }
  return response;
}

// A preflight needs an allowed origin; a request with no Origin gets the 403 too, since none is
// not allowed.
Response LiveApi::preflight(const Request& request) const {
  if (checkOrigin(request) != OriginCheck::allowed) {
    return answer(request, errorAnswer(403, texts::kOriginNotAllowed));
  }
  Response response{http::status::no_content, request.version()};
  response.set(http::field::access_control_allow_origin,
               std::string(headerOf(request, http::field::origin)));
  response.set(http::field::access_control_allow_methods, kAllowedMethods);
  response.set(http::field::access_control_allow_headers, kAllowedHeaders);
  response.set(http::field::access_control_max_age, kPreflightMaxAgeSeconds);
  response.set(http::field::vary, "Origin");
  response.set(http::field::cache_control, "no-store");
  response.keep_alive(request.keep_alive());
  response.prepare_payload();
  return response;
}

// The connection is closed after this answer, since the oversized body was never read and cannot
// be told apart from a next request.
Response LiveApi::bodyTooLarge(const Request& request) const {
  Response response = answer(request, errorAnswer(413, texts::kBodyTooLarge));
  response.keep_alive(false);
  return response;
}

Response LiveApi::handle(const Request& request, const std::string& path,
                         const std::string& clientAddress) {
  // OPTIONS goes first so a preflight from a refused origin gets the preflight's own 403.
  if (request.method() == http::verb::options) return preflight(request);
  if (checkOrigin(request) == OriginCheck::refused) {
    return answer(request, errorAnswer(403, texts::kOriginNotAllowed));
  }
  const LiveRoute route = parseLiveRoute(path);
  const auto method = request.method();
  const auto capability = bearerCapability(headerOf(request, http::field::authorization));
  // One clock reading serves both the creation limit and the share service within a request.
  const int64_t now = nowMillis();
  // A 405 must name the methods the path does accept in Allow.
  auto refuseMethod = [&](const char* allow) {
    Response response = answer(request, errorAnswer(405, texts::kMethodNotAllowed));
    response.set(http::field::allow, allow);
    return response;
  };

  switch (route.kind) {
    case LiveRoute::Kind::shares:
      if (method != http::verb::post) return refuseMethod("POST");
      // Creations are counted per client address before the body reaches the share service.
      if (!creations_.allow(clientAddress, now)) {
        return answer(request, errorAnswer(429, texts::kTooManyCreations));
      }
      return answer(request, shares_->create(request.body(), clientAddress, now));
    case LiveRoute::Kind::snapshot:
      if (method == http::verb::get || method == http::verb::head) {
        // The coding depends on Accept-Encoding, so that header is added to Vary for caches.
        const bool gzip = acceptsGzip(headerOf(request, http::field::accept_encoding));
        Response response = answer(request, shares_->fetch(route.shareId, capability, now, gzip));
        addVary(response, "Accept-Encoding");
        return response;
      }
      if (method == http::verb::put) {
        auto published =
            shares_->publish(route.shareId, capability, request.body(), clientAddress, now);
        // Only a publish that yields a sequence is announced to the share's open streams.
        if (published.announce) {
          hub_->announce(route.shareId, snapshotUpdatedMessage(*published.announce));
        }
        return answer(request, published.answer);
      }
      return refuseMethod("GET, HEAD, PUT");
    case LiveRoute::Kind::revoke: {
      if (method != http::verb::post) return refuseMethod("POST");
      auto revoked = shares_->revoke(route.shareId, capability, now);
      if (revoked.endStreams) hub_->end(route.shareId, shareRevokedMessage());
      return answer(request, revoked.answer);
    }
    case LiveRoute::Kind::stream:
      // A plain request to the stream path is told to upgrade; real upgrades reach openStream
      // instead.
      return answer(request, errorAnswer(426, texts::kNotWebSocket));
    case LiveRoute::Kind::unknown:
      break;
  }
  return answer(request, errorAnswer(404, texts::kNoSuchRequest));
}

// Checks run in order: route, origin, subprotocol, share access, client address, hub capacity;
// each failure is an answer written on the still-owned connection.
std::optional<Response> LiveApi::openStream(boost::beast::tcp_stream& connection, Request& request,
                                            const std::string& path) {
  const LiveRoute route = parseLiveRoute(path);
  if (route.kind != LiveRoute::Kind::stream) {
    return answer(request, errorAnswer(404, texts::kNoSuchRequest));
  }
  if (checkOrigin(request) == OriginCheck::refused) {
    return answer(request, errorAnswer(403, texts::kOriginNotAllowed));
  }
  const auto protocol = viewerSubprotocol(headerOf(request, http::field::sec_websocket_protocol));
  if (!protocol) return answer(request, errorAnswer(401, texts::kMissingSubprotocol));
  const auto access = shares_->openStream(route.shareId, protocol->capability, nowMillis());
  if (access.refusal) return answer(request, *access.refusal);
  boost::system::error_code error;
  auto& socket = connection.socket();
  const std::string clientAddress = socket.remote_endpoint(error).address().to_string();
  if (error) return answer(request, errorAnswer(503, texts::kStreamFailed));
  // A non-empty result is the sentence saying which limit is full.
  if (auto full = hub_->reserve(route.shareId, clientAddress)) {
    return answer(request, errorAnswer(429, *full));
  }

  LiveStream::Opening opening;
  opening.shareId = route.shareId;
  opening.clientAddress = clientAddress;
  opening.subprotocol = protocol->subprotocol;
  // Computed at handshake time, not now, so a publish or revoke between upgrade and accept is
  // reflected in the first message.
  opening.firstMessage = [shares = shares_, shareId = route.shareId] {
    const auto state = shares->streamState(shareId, nowMillis());
    if (state.revoked) return FirstMessage{shareRevokedMessage(), true};
    if (state.expired) return FirstMessage{shareExpiredMessage(), true};
    return FirstMessage{snapshotUpdatedMessage(state.sequence), false};
  };
  opening.expiresAt = access.expiresAt;
  opening.pingSeconds = settings_.pingSeconds;
  // The connection moves onto the hub's strand, where every stream runs.
  const auto family = socket.local_endpoint(error).protocol();
  // Release is skipped when local_endpoint already failed, keeping that error; on any failure the
  // hub slot reserved above is given back.
  const auto native = error ? -1 : socket.release(error);
  if (error) {
    hub_->release(route.shareId, clientAddress, nullptr);
    return answer(request, errorAnswer(503, texts::kStreamFailed));
  }
  // A new socket from the released native handle, bound to the hub's executor.
  boost::asio::ip::tcp::socket moved(hub_->executor(), family, native);
  auto stream = std::make_shared<LiveStream>(boost::beast::tcp_stream(std::move(moved)), hub_,
                                             std::move(opening));
  // The request is passed on for the WebSocket handshake; nullopt tells the caller the connection
  // is no longer its own.
  stream->run(std::move(request));
  return std::nullopt;
}

}  // namespace courtlark::live
