#include "router.hpp"

#include "common/json.hpp"
#include "hosting_rules.hpp"

namespace courtlark::live {

namespace {

constexpr const char* kNotFoundText = "Not found.";
constexpr const char* kMethodNotAllowedText = "Only GET and HEAD are served here.";
constexpr const char* kLiveNotFound = "There is no such live sharing request.";

Response textResponse(const Request& request, http::status status, const std::string& text,
                      const std::string& contentType) {
  Response response{status, request.version()};
  response.set(http::field::content_type, contentType);
  response.keep_alive(request.keep_alive());
  response.body() = text;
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

Router::Router(const Settings& settings) : settings_(settings), files_(settings.webDir) {}

Response Router::handle(const Request& request) const {
  const auto target = request.target();
  const std::string path = targetPath(std::string_view(target.data(), target.size()));
  Response response = isLiveApiPath(path) ? handleLiveApi(request) : handleStatic(request, path);
  addHostingHeaders(response, path);
  return response;
}

Response Router::handleLiveApi(const Request& request) const {
  Json body = Json::object();
  body["error"] = kLiveNotFound;
  return textResponse(request, http::status::not_found, dumpCompact(body), "application/json");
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
  Response response = textResponse(request, http::status::ok, std::move(file->body),
                                   file->contentType);
  if (request.method() == http::verb::head) {
    const auto length = response.body().size();
    response.body().clear();
    response.content_length(length);
  }
  return response;
}

}  // namespace courtlark::live
