// Decides the answer to one HTTP request: the live sharing API under
// /api/live, the hosting redirects, and the static files of the web build.
#pragma once

#include <boost/beast/http.hpp>
#include <memory>

#include "settings.hpp"
#include "static_files.hpp"

namespace courtlark::live {

namespace http = boost::beast::http;

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

class Router {
 public:
  explicit Router(const Settings& settings);

  Response handle(const Request& request) const;

 private:
  Response handleLiveApi(const Request& request) const;
  Response handleStatic(const Request& request, const std::string& path) const;

  Settings settings_;
  StaticFiles files_;
};

// The path of a request target, without its query and fragment.
std::string targetPath(std::string_view target);

}  // namespace courtlark::live
