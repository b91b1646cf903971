/*
 * Accepts the app's own scheme and host followed by nothing, "/", "?" or "#", a blob: address
 * under that origin followed by "/", and about:blank.
 */
#include "navigation_policy.hpp"

#include <string>

#include "host_texts.hpp"

namespace courtlark::desktop {

bool isNavigationAllowed(std::string_view uri) {
  const std::string ownOrigin = std::string(kAppScheme) + "://" + kAppHost;
  if (uri.rfind(ownOrigin, 0) == 0) {
    // Exactly our host: "app://courtlark.evil/" is not ours.
    const std::string_view rest = uri.substr(ownOrigin.size());
    return rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#';
  }
  return uri.rfind("blob:" + ownOrigin + "/", 0) == 0 || uri == "about:blank";
}

}  // namespace courtlark::desktop
