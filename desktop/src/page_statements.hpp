// The statements the page may run through the SQL bridge, byte for byte as
// the page's tournament repository writes them. The page needs nothing
// else, so the bridge runs nothing else: a script in the window that sends
// any other text (ATTACH, PRAGMA, BEGIN, a recursive query, ...) is refused
// before SQLite sees it.
#pragma once

#include <string_view>

namespace courtlark::desktop {

// Whether a statement answers with rows (select) or with a count (execute).
enum class StatementUse { Select, Execute };

struct PageStatement {
  std::string_view name;
  StatementUse use;
  std::string_view sql;
  int parameters;  // the number of "?" marks
};

inline constexpr PageStatement kPageStatements[] = {
    {"list", StatementUse::Select,
     "SELECT id, payload FROM tournaments ORDER BY updated_at DESC, id ASC", 0},
    {"get", StatementUse::Select, "SELECT id, payload FROM tournaments WHERE id = ? LIMIT 1", 1},
    {"save", StatementUse::Execute,
     "INSERT INTO tournaments (id, name, updated_at, payload)\n"
     "VALUES (?, ?, ?, ?)\n"
     "ON CONFLICT(id) DO UPDATE SET\n"
     "  name = excluded.name,\n"
     "  updated_at = excluded.updated_at,\n"
     "  payload = excluded.payload",
     4},
    {"delete", StatementUse::Execute, "DELETE FROM tournaments WHERE id = ?", 1},
};

// The page's statement with exactly this text and use, or nullptr.
const PageStatement* findPageStatement(std::string_view sql, StatementUse use);

}  // namespace courtlark::desktop
