/*
 * A linear scan of the fixed table; both the exact SQL bytes and the use must match.
 */
#include "page_statements.hpp"

namespace courtlark::desktop {

const PageStatement* findPageStatement(std::string_view sql, StatementUse use) {
  for (const PageStatement& statement : kPageStatements) {
    if (statement.use == use && statement.sql == sql) return &statement;
  }
  return nullptr;
}

}  // namespace courtlark::desktop
