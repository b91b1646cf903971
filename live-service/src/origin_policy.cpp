/*
 * Decides whether a browser Origin value is one of the service's own. The value must match the
 * public or desktop origin exactly, or else be a loopback host with the same scheme and port as a
 * loopback public origin. split returns views into its argument, so the parts live only as long as
 * the string passed in.
 */
#include "origin_policy.hpp"

#include <array>
#include <optional>

namespace courtlark::live {

namespace {

constexpr std::array<std::string_view, 3> kLoopbackHosts = {"localhost", "127.0.0.1", "[::1]"};

struct OriginParts {
  std::string_view scheme;  // with "://"
  std::string_view host;
  std::string_view port;  // with ":", or empty
};

std::optional<OriginParts> split(std::string_view origin) {
  const auto schemeEnd = origin.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  OriginParts parts;
  parts.scheme = origin.substr(0, schemeEnd + 3);
  const std::string_view authority = origin.substr(schemeEnd + 3);
  // A bracketed IPv6 host holds colons of its own.
  const auto hostEnd = authority.find(':', authority.rfind(']') == std::string_view::npos
                                               ? 0
                                               : authority.rfind(']'));
  parts.host = authority.substr(0, hostEnd);
  if (hostEnd != std::string_view::npos) parts.port = authority.substr(hostEnd);
  return parts;
}

bool isLoopbackHost(std::string_view host) {
  for (const auto loopback : kLoopbackHosts) {
    if (host == loopback) return true;
  }
  return false;
}

}  // namespace

bool isOwnOrigin(const Settings& settings, std::string_view origin) {
  if (origin.empty()) return false;
  // An empty origin was refused above, so an empty desktop or public origin setting can never
  // match.
  if (origin == settings.publicOrigin || origin == settings.desktopOrigin) return true;
  const auto own = split(settings.publicOrigin);
  const auto asked = split(origin);
  return own && asked && isLoopbackHost(own->host) && isLoopbackHost(asked->host) &&
         own->scheme == asked->scheme && own->port == asked->port;
}

}  // namespace courtlark::live
