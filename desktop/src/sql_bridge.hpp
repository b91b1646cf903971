// The SQL bridge the page talks to: load, select, execute and close on
// databases named by connection texts ("sqlite:courtlark.db"), each a file
// in the data folder. Opening a database creates the folder and the file
// when they are missing and applies the migrations registered for that
// connection text.
//
// Anything in the window can post to the bridge, so it offers no more than
// the page needs: only the registered connection texts, only the page's own
// statements (page_statements.hpp) with bounded values, and a connection
// that SQLite itself keeps to the tournament table.
//
// The bridge itself knows nothing of windows or threads: the host calls it
// from its one database thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "migration.hpp"
#include "page_statements.hpp"
#include "sqlite_connection.hpp"

namespace courtlark::desktop {

class SqlBridge {
 public:
  SqlBridge(std::string dataDirectory, std::map<std::string, std::vector<Migration>> migrations);
  ~SqlBridge();

  // Opens a registered database (once) and gives the connection text.
  std::string load(const std::string& connection);
  // The result rows of one of the page's select statements, each an object
  // from column name to value.
  Json select(const std::string& connection, const std::string& sql, const Json& parameters);
  // Runs one of the page's execute statements: {"rowsAffected": n, "lastInsertId": n}.
  Json execute(const std::string& connection, const std::string& sql, const Json& parameters);
  // Closes the database; true when it was open.
  bool close(const std::string& connection);

  // Answers one message of the page: an object with "operation" (load,
  // select, execute or close), "connection", and for select and execute
  // "sql" and "parameters" (an array, may be absent when empty). Throws
  // Failure with a sentence when the message or the statement fails.
  Json answer(const Json& message);
  // The same for the message's JSON text, refused unread when too long.
  Json answerText(const std::string& text);

  const std::string& dataDirectory() const { return dataDirectory_; }

 private:
  SqliteConnection& loaded(const std::string& connection);
  StatementResult runPageStatement(const std::string& connection, const std::string& sql,
                                   StatementUse use, const Json& parameters);

  std::string dataDirectory_;
  std::map<std::string, std::vector<Migration>> migrations_;
  std::map<std::string, std::unique_ptr<SqliteConnection>> open_;
  std::mutex mutex_;
};

// The database file of a connection text: the text after "sqlite:" as a
// plain file name inside the data folder. Throws Failure for any other form
// (no scheme, an empty name, a path, "." or "..", ":memory:").
std::string databaseFileFor(const std::string& dataDirectory, const std::string& connection);

// The per-user configuration folder of the application.
std::string defaultDataDirectory();

}  // namespace courtlark::desktop
