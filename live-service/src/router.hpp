// Decides the answer to one HTTP request: the live sharing API under
// /api/live, the build's redirects, and the static files of the web build,
// with the build's header rules and then the service's own on every answer.
#pragma once

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <memory>

#include "hosting_rules.hpp"
#include "hosting_rules_file.hpp"
#include "live_api.hpp"
#include "settings.hpp"
#include "static_files.hpp"

namespace courtlark::live {

class Router {
 public:
  Router(const Settings& settings, std::shared_ptr<LiveApi> api, HostingRuleFiles rules);

  Response handle(const Request& request, const std::string& clientAddress) const;

  // A WebSocket upgrade: taken over by the live API (nothing to write), or
  // the refusal to write.
  std::optional<Response> upgrade(boost::beast::tcp_stream& connection, Request& request) const;

  // The answer to a request whose body is over the limit.
  Response bodyTooLarge(const Request& request) const;

  uint64_t maxBodyBytes() const { return api_->maxBodyBytes(); }

 private:
  Response handleStatic(const Request& request, const std::string& path) const;
  void addHostingHeaders(Response& response, const std::string& path) const;

  std::shared_ptr<LiveApi> api_;
  HostingRuleFiles rules_;
  StaticFiles files_;
  HeaderList pageHeaders_;
};

// The path of a request target, without its query and fragment.
std::string targetPath(std::string_view target);

}  // namespace courtlark::live
