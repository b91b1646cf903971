// The origins whose pages may call the live service from a browser: the
// service's public origin and the desktop window's, both from the settings.
// A request's Host header is whatever name the caller's DNS gave, so it
// never decides: a page on another site whose name was pointed at this
// service must still be refused. The one addition is the public origin's
// loopback twins (localhost, 127.0.0.1 and [::1] with the same scheme and
// port), names that no other site can take.
#pragma once

#include <string_view>

#include "settings.hpp"

namespace courtlark::live {

bool isOwnOrigin(const Settings& settings, std::string_view origin);

}  // namespace courtlark::live
