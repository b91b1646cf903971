// Which addresses the window may show. The window stays on the app's own
// pages: a file dropped onto it (which WebKit would otherwise open as a
// file:// page), a link to the web or any other address is refused, so the
// desk can never be replaced by something else. blob: addresses pass
// because downloads of backups and PDF files go through them.
#pragma once

#include <string_view>

namespace courtlark::desktop {

bool isNavigationAllowed(std::string_view uri);

}  // namespace courtlark::desktop
