/*
 * Turns the page's JSON messages into load, select, execute or close calls on databases held in
 * the data folder. Load validates the connection text, requires a registered migration list, opens
 * and migrates the file once, then narrows the connection to the page table. Select and execute
 * run only texts found in the page statement table, after checking the parameter array and its
 * total text size. Open connections live in a map guarded by one mutex, so a connection must be
 * loaded before statements run on it and stays usable until closed.
 */
#include "sql_bridge.hpp"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstring>

#include "common/failure.hpp"
#include "common/time.hpp"
#include "host_texts.hpp"

namespace courtlark::desktop {
namespace {

constexpr int kDirectoryMode = 0700;

// The member must exist and be a string; the returned reference points into message and lives only
// as long as it does.
const std::string& memberText(const Json& message, const char* name) {
  const auto member = message.find(name);
  if (member == message.end() || !member->is_string()) throw Failure(kBadBridgeMessage);
  return member->get_ref<const std::string&>();
}

// An absent member means no parameters; anything other than an array is refused. A copy is
// returned.
Json memberParameters(const Json& message) {
  const auto member = message.find("parameters");
  if (member == message.end()) return Json::array();
  if (!member->is_array()) throw Failure(kBadBridgeMessage);
  return *member;
}

// Text values are counted: numbers and nulls are small by nature.
void checkParameterSize(const Json& parameters) {
  // Example: ["abc", 5, null] counts 3 bytes; only the total is compared.
  std::size_t bytes = 0;
  for (const Json& value : parameters) {
    if (value.is_string()) bytes += value.get_ref<const std::string&>().size();
  }
  if (bytes > kMaxParameterBytes) throw Failure(kParameterTooLong);
}

void createDirectory(const std::string& directory) {
  // Succeeds when the folder already exists; errno is read immediately so the sentence names the
  // real cause.
  if (g_mkdir_with_parents(directory.c_str(), kDirectoryMode) != 0) {
    throw Failure(kDirectoryNotCreated + directory + " (" + std::strerror(errno) + ").");
  }
}

}  // namespace

std::string databaseFileFor(const std::string& dataDirectory, const std::string& connection) {
  const std::string prefix = kSqliteConnectionPrefix;
  // Example: "sqlite:courtlark.db" yields "courtlark.db"; "sqlite:../x" fails on the slash,
  // "sqlite:.." on the name check, "sqlite::memory:" on the leading colon. name[0] is only reached
  // when plainName guarantees a non-empty name.
  const bool plainName =
      connection.rfind(prefix, 0) == 0 && connection.size() > prefix.size() &&
      connection.find_first_of("/\\", prefix.size()) == std::string::npos &&
      connection.find('\0') == std::string::npos;
  const std::string name = plainName ? connection.substr(prefix.size()) : "";
  if (!plainName || name == "." || name == ".." || name[0] == ':') {
    throw Failure(kBadConnectionText + connection + ".");
  }
  gchar* path = g_build_filename(dataDirectory.c_str(), name.c_str(), nullptr);
  std::string file(path);
  g_free(path);
  return file;
}

std::string defaultDataDirectory() {
  gchar* path = g_build_filename(g_get_user_config_dir(), kApplicationId, nullptr);
  std::string directory(path);
  g_free(path);
  return directory;
}

SqlBridge::SqlBridge(std::string dataDirectory,
                     std::map<std::string, std::vector<Migration>> migrations)
    : dataDirectory_(std::move(dataDirectory)), migrations_(std::move(migrations)) {}

SqlBridge::~SqlBridge() = default;

std::string SqlBridge::load(const std::string& connection) {
  // The form is checked before registration, both before locking, so a malformed text gets the
  // connection-text sentence even when unregistered.
  const std::string file = databaseFileFor(dataDirectory_, connection);
  const auto registered = migrations_.find(connection);
  if (registered == migrations_.end()) throw Failure(kConnectionNotOffered + connection + ".");
  std::lock_guard lock(mutex_);
  // A repeated load returns at once without migrating again.
  if (open_.count(connection) != 0) return connection;
  createDirectory(dataDirectory_);
  auto opened = std::make_unique<SqliteConnection>(file);
  // Migrations must run before admitOnly, whose authorizer would deny their BEGIN and CREATE. If
  // they throw, the connection is destroyed here and never enters open_.
  applyMigrations(*opened, registered->second, formatInstant(nowMillis()));
  // The host's migrations are done; from here on the connection is the page's.
  opened->admitOnly(kPageTable);
  open_[connection] = std::move(opened);
  return connection;
}

// The caller must already hold mutex_.
SqliteConnection& SqlBridge::loaded(const std::string& connection) {
  const auto found = open_.find(connection);
  if (found == open_.end()) throw Failure(kConnectionNotLoaded + connection + ".");
  return *found->second;
}

StatementResult SqlBridge::runPageStatement(const std::string& connection, const std::string& sql,
                                            StatementUse use, const Json& parameters) {
  // The text is checked first, so an unknown statement is refused before its parameters are
  // examined or the lock is taken.
  if (findPageStatement(sql, use) == nullptr) throw Failure(kStatementNotOffered);
  if (!parameters.is_array()) throw Failure(kParameterType);
  checkParameterSize(parameters);
  std::lock_guard lock(mutex_);
  return loaded(connection).run(sql, parameters);
}

Json SqlBridge::select(const std::string& connection, const std::string& sql,
                       const Json& parameters) {
  return runPageStatement(connection, sql, StatementUse::Select, parameters).rows;
}

Json SqlBridge::execute(const std::string& connection, const std::string& sql,
                        const Json& parameters) {
  const StatementResult result =
      runPageStatement(connection, sql, StatementUse::Execute, parameters);
  Json answer = Json::object();
  answer["rowsAffected"] = result.rowsAffected;
  answer["lastInsertId"] = result.lastInsertId;
  return answer;
}

bool SqlBridge::close(const std::string& connection) {
  std::lock_guard lock(mutex_);
  // Erasing destroys the owning pointer, which closes the database; an unknown or already closed
  // text gives false.
  return open_.erase(connection) != 0;
}

Json SqlBridge::answer(const Json& message) {
  if (!message.is_object()) throw Failure(kBadBridgeMessage);
  // Both members are required before dispatch, so even a close must name a connection.
  const std::string& operation = memberText(message, "operation");
  const std::string& connection = memberText(message, "connection");
  // Load's string and close's bool become JSON values through implicit conversion.
  if (operation == "load") return load(connection);
  if (operation == "close") return close(connection);
  if (operation == "select") {
    return select(connection, memberText(message, "sql"), memberParameters(message));
  }
  if (operation == "execute") {
    return execute(connection, memberText(message, "sql"), memberParameters(message));
  }
  // Example: operation "drop" yields the unknown-operation sentence ending in "drop" in quotes.
  throw Failure(kUnknownBridgeOperation + ("\"" + operation + "\"."));
}

Json SqlBridge::answerText(const std::string& text) {
  // The length is checked before parsing, so an oversized text is never parsed.
  if (text.size() > kMaxBridgeMessageBytes) throw Failure(kMessageTooLong);
  const std::optional<Json> message = parseJsonText(text);
  if (!message) throw Failure(kBadBridgeMessage);
  return answer(*message);
}

}  // namespace courtlark::desktop
