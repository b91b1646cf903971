// Statements run one at a time: a call's SQL text must hold one statement,
// so that a value can never smuggle a second one in and a failed call
// leaves nothing half done beyond what that one statement does atomically.
#include "sqlite_connection.hpp"

#include <sqlite3.h>

#include <cstring>
#include <string_view>

#include "common/failure.hpp"

namespace courtlark::desktop {
namespace {

bool isBlank(std::string_view text) {
  // The tail after a statement may hold spaces and comments only.
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
      ++i;
    } else if (text.substr(i, 2) == "--") {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (text.substr(i, 2) == "/*") {
      const size_t end = text.find("*/", i + 2);
      if (end == std::string_view::npos) return false;
      i = end + 2;
    } else {
      return false;
    }
  }
  return true;
}

// The sentence of SQLite's last failure. The progress handler is the only
// thing that interrupts a statement, so an interruption means it ran out
// of work.
Failure lastFailure(sqlite3* db) {
  if (sqlite3_errcode(db) == SQLITE_INTERRUPT) return Failure(kStatementTooLong);
  return Failure(databaseSentence(sqlite3_errmsg(db)));
}

// Owns one prepared statement.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    // SQLite stops reading at a NUL, so anything after one would be
    // silently dropped rather than refused.
    if (sql.find('\0') != std::string::npos) throw Failure(kNulInStatement);
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()) + 1, &stmt_, &tail) !=
        SQLITE_OK) {
      throw lastFailure(db);
    }
    if (stmt_ == nullptr) throw Failure(kEmptyStatement);
    if (tail != nullptr && !isBlank(tail)) throw Failure(kOneStatementOnly);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void bind(const Json& parameters) {
    if (!parameters.is_array()) throw Failure(kParameterType);
    const int expected = sqlite3_bind_parameter_count(stmt_);
    for (int index = 1; index <= expected; ++index) {
      // Anonymous "?" marks have no name; ?NNN, :name, @name and $name do.
      if (sqlite3_bind_parameter_name(stmt_, index) != nullptr) throw Failure(kNamedParameter);
    }
    if (static_cast<int>(parameters.size()) != expected) {
      throw Failure(std::string(kParameterCountPrefix) + std::to_string(expected) +
                    (expected == 1 ? " value" : " values") + " but was given " +
                    std::to_string(parameters.size()) + ".");
    }
    int index = 1;
    for (const Json& value : parameters) bindOne(index++, value);
  }

  // Steps to the end, collecting rows within the limits.
  Json collectRows(const StatementLimits& limits) {
    Json rows = Json::array();
    std::size_t bytes = 0;
    while (true) {
      const int status = sqlite3_step(stmt_);
      if (status == SQLITE_DONE) return rows;
      if (status != SQLITE_ROW) throw lastFailure(db_);
      if (rows.size() == limits.maxRows) throw Failure(kResultTooLarge);
      rows.push_back(currentRow(limits.maxBytes, bytes));
    }
  }

 private:
  void bindOne(int index, const Json& value) {
    int status = SQLITE_OK;
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      status = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    } else if (value.is_number_integer()) {
      status = sqlite3_bind_int64(stmt_, index, value.get<int64_t>());
    } else if (value.is_number()) {
      status = sqlite3_bind_double(stmt_, index, value.get<double>());
    } else if (value.is_null()) {
      status = sqlite3_bind_null(stmt_, index);
    } else {
      throw Failure(kParameterType);
    }
    if (status != SQLITE_OK) throw lastFailure(db_);
  }

  // `bytes` counts the answer so far; the row may not take it past `maxBytes`.
  Json currentRow(std::size_t maxBytes, std::size_t& bytes) {
    Json row = Json::object();
    const int count = sqlite3_column_count(stmt_);
    for (int column = 0; column < count; ++column) {
      bytes += valueBytes(column);
      if (bytes > maxBytes) throw Failure(kResultTooLarge);
      row[sqlite3_column_name(stmt_, column)] = columnValue(column);
    }
    return row;
  }

  std::size_t valueBytes(int column) {
    if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT) return kBytesPerPlainValue;
    return static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
  }

  Json columnValue(int column) {
    switch (sqlite3_column_type(stmt_, column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int64(stmt_, column);
      case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
      }
      case SQLITE_NULL:
        return nullptr;
      default:
        // The desk stores no blobs, and the answer has no form for them.
        throw Failure(kResultValueKind);
    }
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

std::string databaseSentence(const std::string& sqliteMessage) {
  std::string sentence = kDatabaseRefusedPrefix + sqliteMessage;
  if (sentence.back() != '.') sentence += '.';
  return sentence;
}

SqliteConnection::SqliteConnection(const std::string& path, StatementLimits limits)
    : limits_(limits) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw Failure("The database file " + path + " could not be opened: " + message + ".");
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
  sqlite3_progress_handler(db_, kProgressInstructions, onProgress, this);
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

int SqliteConnection::onProgress(void* connection) {
  auto* self = static_cast<SqliteConnection*>(connection);
  ++self->progressCalls_;
  return self->progressCalls_ * kProgressInstructions > self->limits_.maxInstructions ? 1 : 0;
}

StatementResult SqliteConnection::run(const std::string& sql, const Json& parameters) {
  if (!admittedTable_.empty()) rollBackOpenTransaction();
  progressCalls_ = 0;
  StatementResult result;
  try {
    Statement statement(db_, sql);
    statement.bind(parameters);
    result.rows = statement.collectRows(limits_);
  } catch (...) {
    if (!admittedTable_.empty()) rollBackOpenTransaction();
    throw;
  }
  result.rowsAffected = sqlite3_changes64(db_);
  result.lastInsertId = sqlite3_last_insert_rowid(db_);
  if (!admittedTable_.empty()) rollBackOpenTransaction();
  return result;
}

void SqliteConnection::runScript(const std::string& sql) {
  progressCalls_ = 0;
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    if (sqlite3_errcode(db_) == SQLITE_INTERRUPT) throw Failure(kStatementTooLong);
    throw Failure(databaseSentence(message));
  }
}

void SqliteConnection::admitOnly(const std::string& table) {
  admittedTable_ = table;
  // Defensive mode also stops what an authorizer does not see: writing the
  // schema through its own tables, and switching the journal off.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxSqliteValueBytes);
  sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, kMaxSqliteStatementBytes);
  sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, kMaxSqliteParameters);
  sqlite3_set_authorizer(db_, authorize, this);
}

int SqliteConnection::authorize(void* connection, int action, const char* first,
                                const char* /*second*/, const char* schema,
                                const char* /*trigger*/) {
  const auto* self = static_cast<const SqliteConnection*>(connection);
  switch (action) {
    case SQLITE_SELECT:
      return SQLITE_OK;
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
      const bool admitted = first != nullptr && schema != nullptr &&
                            self->admittedTable_ == first && std::strcmp(schema, kMainSchema) == 0;
      return admitted ? SQLITE_OK : SQLITE_DENY;
    }
    default:
      return SQLITE_DENY;
  }
}

void SqliteConnection::rollBackOpenTransaction() {
  if (sqlite3_get_autocommit(db_) != 0) return;
  // The authorizer refuses transactions to the page; this one is the host's.
  sqlite3_set_authorizer(db_, nullptr, nullptr);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_set_authorizer(db_, authorize, this);
}

}  // namespace courtlark::desktop
