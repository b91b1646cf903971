#include "content_security_policy.hpp"

namespace courtlark::desktop {

namespace {

// The stream's origin: the service's origin with ws for http and wss for https.
std::string streamOrigin(const std::string& origin) {
  if (origin.rfind("https://", 0) == 0) return "wss://" + origin.substr(8);
  if (origin.rfind("http://", 0) == 0) return "ws://" + origin.substr(7);
  return origin;
}

}  // namespace

std::string contentSecurityPolicy(const std::string& livePublicOrigin) {
  return "default-src 'self'; "
         "connect-src 'self' " + livePublicOrigin + " " + streamOrigin(livePublicOrigin) + "; "
         "img-src 'self' data: blob:; "
         "style-src 'self' 'unsafe-inline'; "
         "script-src 'self' 'unsafe-eval' 'wasm-unsafe-eval'";
}

}  // namespace courtlark::desktop
