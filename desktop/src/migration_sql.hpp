// The migration SQL files, compiled into the program byte for byte (the
// build reads desktop/migrations/*.sql).
#pragma once

#include <string_view>

namespace courtlark::desktop {

std::string_view createTournamentsTableSql();

}  // namespace courtlark::desktop
