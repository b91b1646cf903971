// The content security policy sent with every file of the page.
#pragma once

#include <string>

namespace courtlark::desktop {

// Five directives: everything from the app itself, connections also to the
// live sharing service's origin and to its stream (the same host over ws or
// wss), images also from data: and blob: addresses, inline styles, and eval
// plus WebAssembly compilation for the core's module.
std::string contentSecurityPolicy(const std::string& livePublicOrigin);

}  // namespace courtlark::desktop
