/*
 * Routes each request by its path: live API paths go to LiveApi, and everything else goes to
 * static handling. Static handling checks the method, then the build's redirects, then the files,
 * answering with ETags, 304s and gzip copies. Every answer, including upgrade refusals and
 * oversized bodies, passes through addHostingHeaders. Rule lookups use the percent-decoded path,
 * and fall back to the raw path when decoding fails. The API check and the service's own headers
 * always use the raw path.
 */
#include "router.hpp"

#include "common/json.hpp"
#include "entity_tags.hpp"
#include "gzip_coding.hpp"
#include "header_text.hpp"
#include "hosting_rules.hpp"

namespace courtlark::live {

namespace {

constexpr const char* kNotFoundText = "Not found.";
constexpr const char* kMethodNotAllowedText = "Only GET and HEAD are served here.";
constexpr std::string_view kCrossOriginPrefix = "access-control-";

Response textResponse(const Request& request, http::status status, std::string text,
                      const std::string& contentType) {
  Response response{status, request.version()};
  response.set(http::field::content_type, contentType);
  response.keep_alive(request.keep_alive());
  response.body() = std::make_shared<const std::string>(std::move(text));
  response.prepare_payload();
  return response;
}

bool isCrossOriginHeader(std::string_view name) {
  return startsWithIgnoringCase(name, kCrossOriginPrefix);
}

http::status redirectStatus(unsigned status) {
  // Only 302, 307 and 308 are mapped. Every other status, including 301 itself, becomes 301.
  switch (status) {
    case 302:
      return http::status::found;
    case 307:
      return http::status::temporary_redirect;
    case 308:
      return http::status::permanent_redirect;
    default:
      return http::status::moved_permanently;
  }
}

}  // namespace

std::string targetPath(std::string_view target) {
  // "/a/b?x=1#top" becomes "/a/b". A target with neither '?' nor '#' gives npos, which substr
  // turns into the whole target.
  const auto end = target.find_first_of("?#");
  return std::string(target.substr(0, end));
}

namespace {

std::string pathOf(const Request& request) {
  const auto target = request.target();
  return targetPath(std::string_view(target.data(), target.size()));
}

}  // namespace

Router::Router(const Settings& settings, std::shared_ptr<LiveApi> api, HostingRuleFiles rules)
    : api_(std::move(api)),
      rules_(std::move(rules)),
      files_(settings.webDir),
      pageHeaders_(pageHeaders(settings.publicOrigin)) {}

// The build's rules first, then the service's own. On the live API a rule
// only adds what the answer lacks and never opens it to other origins, so a
// careless or hostile _headers cannot change what the API answers mean.
void Router::addHostingHeaders(Response& response, const std::string& path) const {
  const bool api = isLiveApiPath(path);
  const std::string rulePath = decodePath(path).value_or(path);
  for (const auto& [name, value] : rules_.headersFor(rulePath)) {
    // On API paths, a rule can neither add access-control-* headers nor replace a header the
    // answer already has. On other paths, rules overwrite freely. The service's own headers are
    // set after the loop, so they override the rules on every path.
    if (api && (isCrossOriginHeader(name) || response.find(name) != response.end())) continue;
    response.set(name, value);
  }
  for (const auto& [name, value] : hostingHeaders(path)) response.set(name, value);
}

Response Router::handle(const Request& request, const std::string& clientAddress) const {
  const std::string path = pathOf(request);
  // Only the API is given the client address. Static answers do not depend on who asks.
  Response response = isLiveApiPath(path) ? api_->handle(request, path, clientAddress)
                                          : handleStatic(request, path);
  addHostingHeaders(response, path);
  return response;
}

std::optional<Response> Router::upgrade(boost::beast::tcp_stream& connection,
                                        Request& request) const {
  const std::string path = pathOf(request);
  std::optional<Response> refusal;
  if (isLiveApiPath(path)) {
    refusal = api_->openStream(connection, request, path);
  } else {
    // An upgrade to a path outside the API gets the static answer, for example the file, a
    // redirect, 404 or 405. It is never left empty, so the connection is not taken over.
    refusal = handleStatic(request, path);
  }
  if (refusal) addHostingHeaders(*refusal, path);
  return refusal;
}

Response Router::bodyTooLarge(const Request& request) const {
  Response response = api_->bodyTooLarge(request);
  addHostingHeaders(response, pathOf(request));
  return response;
}

Response Router::handleStatic(const Request& request, const std::string& path) const {
  // The method is checked before redirects, so a POST to a redirected path gets 405 and not the
  // redirect.
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    Response response = textResponse(request, http::status::method_not_allowed,
                                     kMethodNotAllowedText, "text/plain; charset=utf-8");
    response.set(http::field::allow, "GET, HEAD");
    return response;
  }
  // Redirects are checked before the file lookup, so a redirect rule wins over a file at the same
  // path.
  if (const auto redirect = rules_.redirectFor(decodePath(path).value_or(path))) {
    Response response =
        textResponse(request, redirectStatus(redirect->status), "", "text/plain; charset=utf-8");
    response.set(http::field::location, redirect->to);
    return response;
  }
  auto file = files_.find(path);
  if (!file) {
    return textResponse(request, http::status::not_found, kNotFoundText,
                        "text/plain; charset=utf-8");
  }
  const FileCopy& copy = *file->copy;
  // The ETag follows the chosen encoding, so a cached gzip copy and a plain copy are never
  // confused with each other on revalidation.
  const bool gzip = copy.gzipBody && acceptsGzip(headerOf(request, http::field::accept_encoding));
  const std::string& etag = gzip ? copy.gzipEtag : copy.etag;
  const bool unchanged = noneMatchLists(headerOf(request, http::field::if_none_match), etag);
  Response response{unchanged ? http::status::not_modified : http::status::ok, request.version()};
  response.set(http::field::content_type, file->contentType);
  response.set(http::field::etag, etag);
  // Vary is set for every compressible file, even when plain bytes are sent, so caches keep the
  // two encodings apart.
  if (file->compressible) response.set(http::field::vary, "Accept-Encoding");
  if (gzip) response.set(http::field::content_encoding, "gzip");
  response.keep_alive(request.keep_alive());
  if (isPageType(file->contentType)) {
    for (const auto& [name, value] : pageHeaders_) response.set(name, value);
  }
  // A 304 keeps content type, ETag, Vary and page headers, but carries no body.
  if (unchanged) {
    response.prepare_payload();
    return response;
  }
  std::shared_ptr<const std::string> body = gzip ? copy.gzipBody : copy.body;
  // HEAD reports the length of the body that GET would send, in the same encoding, but sends no
  // body.
  if (request.method() == http::verb::head) {
    response.content_length(body->size());
  } else {
    response.body() = std::move(body);
    response.prepare_payload();
  }
  return response;
}

}  // namespace courtlark::live
