// The SQL bridge the page talks to: load, select, execute and close on
// databases named by connection texts ("sqlite:courtlark.db"), each a file
// in the data folder. Opening a database creates the folder and the file
// when they are missing and applies the migrations registered for that
// connection text.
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

namespace courtlark::desktop {

class SqliteConnection;

class SqlBridge {
 public:
  SqlBridge(std::string dataDirectory, std::map<std::string, std::vector<Migration>> migrations);
  ~SqlBridge();

  // Opens the database (once) and gives the connection text.
  std::string load(const std::string& connection);
  // The result rows, each an object from column name to value.
  Json select(const std::string& connection, const std::string& sql, const Json& parameters);
  // {"rowsAffected": n, "lastInsertId": n}.
  Json execute(const std::string& connection, const std::string& sql, const Json& parameters);
  // Closes the database; true when it was open.
  bool close(const std::string& connection);

  // Answers one message of the page: an object with "operation" (load,
  // select, execute or close), "connection", and for select and execute
  // "sql" and "parameters" (an array, may be absent when empty). Throws
  // Failure with a sentence when the message or the statement fails.
  Json answer(const Json& message);

  const std::string& dataDirectory() const { return dataDirectory_; }

 private:
  SqliteConnection& loaded(const std::string& connection);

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
