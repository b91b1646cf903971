// Downloads from the page (backups, PDF files) go to the user's download
// folder under a free name; see download_name.hpp.
#pragma once

#include <webkit2/webkit2.h>

namespace courtlark::desktop {

void handleDownloads(WebKitWebContext* webContext);

}  // namespace courtlark::desktop
