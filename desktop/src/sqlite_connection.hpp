// One open SQLite database file and the running of single statements on it
// with positional parameters. Statement texts come from the page; values are
// only ever bound, never spliced into the text.
#pragma once

#include <cstdint>
#include <string>

#include "common/json.hpp"

struct sqlite3;

namespace courtlark::desktop {

struct StatementResult {
  Json rows = Json::array();  // each an object from column name to value
  int64_t rowsAffected = 0;
  int64_t lastInsertId = 0;
};

class SqliteConnection {
 public:
  // Opens the file, creating an empty database when there is none.
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs exactly one statement to its end. `parameters` is an array bound in
  // order to the statement's "?" marks; its length must match them.
  StatementResult run(const std::string& sql, const Json& parameters);

  // Runs a script of several statements without parameters (migrations).
  void runScript(const std::string& sql);

  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// A sentence for a failure that SQLite reported with its own short message.
std::string databaseSentence(const std::string& sqliteMessage);

}  // namespace courtlark::desktop
