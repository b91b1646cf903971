// One open SQLite database file and the running of single statements on it
// with positional parameters. Values are only ever bound, never spliced
// into a statement's text.
//
// Every statement is bounded: its answer in rows and bytes, its work in
// SQLite instructions. A connection that serves the page is further
// narrowed by admitOnly once the host's own migrations have run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/json.hpp"
#include "host_texts.hpp"

struct sqlite3;

namespace courtlark::desktop {

struct StatementResult {
  Json rows = Json::array();  // each an object from column name to value
  int64_t rowsAffected = 0;
  int64_t lastInsertId = 0;
};

struct StatementLimits {
  std::size_t maxRows = kMaxResultRows;
  std::size_t maxBytes = kMaxResultBytes;
  long long maxInstructions = kMaxStatementInstructions;
};

class SqliteConnection {
 public:
  // Opens the file, creating an empty database when there is none.
  explicit SqliteConnection(const std::string& path, StatementLimits limits = {});
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs exactly one statement to its end. `parameters` is an array of
  // texts, numbers and nulls bound in order to the statement's "?" marks;
  // its length must match them.
  StatementResult run(const std::string& sql, const Json& parameters);

  // Runs a script of several statements without parameters (migrations).
  void runScript(const std::string& sql);

  // From now on statements may only read and write `table` of the main
  // database: SQLite's authorizer refuses attaching, pragmas, schema
  // changes, transactions, VACUUM and every SQL function, and its limits
  // keep texts, statements and "?" marks short. Each statement is its own
  // transaction; one found open before or after a statement is rolled back.
  void admitOnly(const std::string& table);

  sqlite3* handle() const { return db_; }

 private:
  static int onProgress(void* connection);
  static int authorize(void* connection, int action, const char* first, const char* second,
                       const char* schema, const char* trigger);
  void rollBackOpenTransaction();

  sqlite3* db_ = nullptr;
  StatementLimits limits_;
  long long progressCalls_ = 0;
  std::string admittedTable_;  // empty until admitOnly
};

// A sentence for a failure that SQLite reported with its own short message.
std::string databaseSentence(const std::string& sqliteMessage);

}  // namespace courtlark::desktop
