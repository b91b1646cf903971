// Serves the page's files from the program's own "app" scheme, inflating
// each from the compiled-in table as WebKit reads it.
#pragma once

#include <webkit2/webkit2.h>

#include "app_context.hpp"

namespace courtlark::desktop {

// Registers the scheme on the context and marks it secure and
// CORS-enabled, so that module scripts, fetch and WebCrypto work on it.
// `context` must outlive the web context.
void registerAppScheme(WebKitWebContext* webContext, const AppContext& context);

}  // namespace courtlark::desktop
