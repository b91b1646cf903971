#include "content_security_policy.hpp"

namespace courtlark::desktop {

std::string contentSecurityPolicy(const std::string& livePublicHost) {
  return "default-src 'self'; "
         "connect-src 'self' https://" + livePublicHost + " wss://" + livePublicHost + "; "
         "img-src 'self' data: blob:; "
         "style-src 'self' 'unsafe-inline'; "
         "script-src 'self' 'unsafe-eval' 'wasm-unsafe-eval'";
}

}  // namespace courtlark::desktop
