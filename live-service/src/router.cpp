#include "router.hpp"

#include "common/json.hpp"
#include "hosting_rules.hpp"

namespace courtlark::live {

namespace {

constexpr const char* kNotFoundText = "Not found.";
constexpr const char* kMethodNotAllowedText = "Only GET and HEAD are served here.";

Response textResponse(const Request& request, http::status status, std::string text,
                      const std::string& contentType) {
  Response response{status, request.version()};
  response.set(http::field::content_type, contentType);
  response.keep_alive(request.keep_alive());
  response.body() = std::make_shared<const std::string>(std::move(text));
  response.prepare_payload();
  return response;
}

void addHostingHeaders(Response& response, std::string_view path) {
  for (const auto& [name, value] : hostingHeaders(path)) response.set(name, value);
}

}  // namespace

std::string targetPath(std::string_view target) {
  const auto end = target.find_first_of("?#");
  return std::string(target.substr(0, end));
}

namespace {

std::string pathOf(const Request& request) {
  const auto target = request.target();
  return targetPath(std::string_view(target.data(), target.size()));
}

}  // namespace

Router::Router(const Settings& settings, std::shared_ptr<LiveApi> api)
    : api_(std::move(api)), files_(settings.webDir), pageHeaders_(pageHeaders(settings.publicOrigin)) {}

Response Router::handle(const Request& request, const std::string& clientAddress) const {
  const std::string path = pathOf(request);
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
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    Response response = textResponse(request, http::status::method_not_allowed,
                                     kMethodNotAllowedText, "text/plain; charset=utf-8");
    response.set(http::field::allow, "GET, HEAD");
    return response;
  }
  if (const std::string location = redirectFor(path); !location.empty()) {
    Response response = textResponse(request, http::status::moved_permanently, "",
                                     "text/plain; charset=utf-8");
    response.set(http::field::location, location);
    return response;
  }
  auto file = files_.find(path);
  if (!file) {
    return textResponse(request, http::status::not_found, kNotFoundText,
                        "text/plain; charset=utf-8");
  }
  Response response{http::status::ok, request.version()};
  response.set(http::field::content_type, file->contentType);
  response.keep_alive(request.keep_alive());
  response.body() = std::move(file->body);
  response.prepare_payload();
  if (isPageType(file->contentType)) {
    for (const auto& [name, value] : pageHeaders_) response.set(name, value);
  }
  if (request.method() == http::verb::head) {
    const auto length = SharedBody::size(response.body());
    response.body() = nullptr;
    response.content_length(length);
  }
  return response;
}

}  // namespace courtlark::live
