// Where a download from the page lands. Backups are downloaded before a
// tournament is deleted, so a download must never fail because a file of
// that name exists already, and never overwrite an older backup: it takes
// the next free name instead ("spring-open.tournament", then
// "spring-open (2).tournament", ...).
#pragma once

#include <functional>
#include <string>

namespace courtlark::desktop {

// The first free path in `folder` for the page's suggested file name. Only
// the name's last path segment is used; an empty name becomes "download".
std::string freeDownloadPath(const std::string& folder, const std::string& suggestedName,
                             const std::function<bool(const std::string&)>& exists);

}  // namespace courtlark::desktop
