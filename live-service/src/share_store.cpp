#include "share_store.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace courtlark::live {

namespace {

// revoked_at stays NULL while a share is live. An ended share keeps snapshot '' rather than NULL,
// because the column is NOT NULL.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS shares ("
    " share_id TEXT PRIMARY KEY,"
    " publisher_hash TEXT NOT NULL,"
    " viewer_hash TEXT NOT NULL,"
    " created_at INTEGER NOT NULL,"
    " expires_at INTEGER NOT NULL,"
    " revoked_at INTEGER,"
    " client_revision INTEGER NOT NULL,"
    " content_hash TEXT NOT NULL,"
    " server_sequence INTEGER NOT NULL,"
    " snapshot TEXT NOT NULL)";

// How long a statement waits for a lock held by another connection before it fails.
constexpr int kBusyTimeoutMs = 5000;
// After a checkpoint the write-ahead log is cut back to this size, so one
// burst of large publishes does not leave a large file behind.
constexpr int64_t kWalSizeLimitBytes = 16LL * 1024 * 1024;
// The value of PRAGMA auto_vacuum that lets freed pages be given back.
constexpr int kIncrementalAutoVacuum = 2;

// RAII reset so that a statement is ready again whichever way a call ends.
struct Reset {
  // The bindings are cleared as well, so a value bound in one call can never reach the next.
  sqlite3_stmt* statement;
  ~Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // The explicit length keeps every byte, and SQLITE_TRANSIENT makes SQLite take its own copy, so
  // `text` need not outlive the statement.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* statement, int index) {
  // The length comes from sqlite3_column_bytes, read after the text, so the string is exact. A
  // NULL column gives an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, index)))
              : std::string();
}

bool execute(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Gives -1 when the query cannot be prepared or returns no row, which never equals
// kIncrementalAutoVacuum.
int64_t queryNumber(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int64_t value = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    value = sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  return value;
}

// Incremental auto-vacuum, asked for before the schema exists, holds at
// once for a new file; a store made without it changes over through one
// full VACUUM.
bool giveBackFreedSpace(sqlite3* db) {
  if (queryNumber(db, "PRAGMA auto_vacuum") == kIncrementalAutoVacuum) return true;
  return execute(db, "VACUUM") && queryNumber(db, "PRAGMA auto_vacuum") == kIncrementalAutoVacuum;
}

}  // namespace

std::unique_ptr<ShareStore> ShareStore::open(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code code;
  // A failure lands in `code` rather than throwing, and is reported together with the access
  // checks below.
  fs::create_directories(folder, code);
  const fs::path file = fs::path(folder) / kStoreFileName;
  // SQLite opens a read-only file without complaint and fails only at the
  // first write; ask the system first so that the message comes at startup.
  if (code || access(folder.c_str(), W_OK | X_OK) != 0 ||
      (fs::exists(file) && access(file.c_str(), W_OK) != 0)) {
    error = "the folder cannot be created or written";
    return nullptr;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                             SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails. It carries the message and must
    // still be closed.
    error = db ? sqlite3_errmsg(db) : "the store cannot be opened";
    sqlite3_close(db);
    return nullptr;
  }
  // The store owns the handle from here on, so any failure below closes it through the destructor.
  std::unique_ptr<ShareStore> store(new ShareStore(db));
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // auto_vacuum has to be set before the table exists for a new file to get it. WAL with
  // synchronous=FULL makes each commit durable before the call returns.
  if (!execute(db, "PRAGMA auto_vacuum=INCREMENTAL") || !execute(db, "PRAGMA journal_mode=WAL") ||
      !execute(db, "PRAGMA synchronous=FULL") ||
      !execute(db, "PRAGMA journal_size_limit=" + std::to_string(kWalSizeLimitBytes)) ||
      !execute(db, kSchema) || !giveBackFreedSpace(db) || !store->prepare(error)) {
    // A message already set by prepare is kept; otherwise SQLite's last error is used.
    if (error.empty()) error = sqlite3_errmsg(db);
    return nullptr;
  }
  return store;
}

ShareStore::ShareStore(sqlite3* db) : db_(db) {}

ShareStore::~ShareStore() {
  // Every statement is finalized before the close, because SQLite refuses to close a connection
  // that still has statements. Statements that were never prepared are null, and finalizing null
  // does nothing.
  for (sqlite3_stmt* statement : {insert_, update_, revoke_, snapshot_, clear_, remove_}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close(db_);
}

bool ShareStore::prepare(std::string& error) {
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } statements[] = {
      {&insert_,
       "INSERT INTO shares (share_id, publisher_hash, viewer_hash, created_at, expires_at,"
       " revoked_at, client_revision, content_hash, server_sequence, snapshot)"
       " VALUES (?1, ?2, ?3, ?4, ?5, NULL, ?6, ?7, ?8, ?9)"},
      {&update_,
       "UPDATE shares SET client_revision = ?2, content_hash = ?3, server_sequence = ?4,"
       " snapshot = ?5 WHERE share_id = ?1"},
      {&revoke_, "UPDATE shares SET revoked_at = ?2, snapshot = '' WHERE share_id = ?1"},
      {&snapshot_, "SELECT snapshot FROM shares WHERE share_id = ?1"},
      {&clear_, "UPDATE shares SET snapshot = '' WHERE share_id = ?1"},
      {&remove_, "DELETE FROM shares WHERE share_id = ?1"},
  };
  for (const auto& entry : statements) {
    // SQLITE_PREPARE_PERSISTENT marks these statements as long-lived. Preparation stops at the
    // first failure, and those already prepared are freed by the destructor.
    if (sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement,
                           nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

bool ShareStore::insert(const ShareRecord& share) {
  Reset reset{insert_};
  bindText(insert_, 1, share.shareId);
  bindText(insert_, 2, share.publisherHash);
  bindText(insert_, 3, share.viewerHash);
  sqlite3_bind_int64(insert_, 4, share.createdAt);
  sqlite3_bind_int64(insert_, 5, share.expiresAt);
  sqlite3_bind_int64(insert_, 6, share.clientRevision);
  bindText(insert_, 7, share.contentHash);
  sqlite3_bind_int64(insert_, 8, share.serverSequence);
  bindText(insert_, 9, share.snapshot);
  // Fails among other cases when the share id already exists, since share_id is the primary key.
  return sqlite3_step(insert_) == SQLITE_DONE;
}

bool ShareStore::updateSnapshot(const std::string& shareId, int64_t clientRevision,
                                const std::string& contentHash, int64_t serverSequence,
                                const std::string& snapshot) {
  Reset reset{update_};
  bindText(update_, 1, shareId);
  sqlite3_bind_int64(update_, 2, clientRevision);
  bindText(update_, 3, contentHash);
  sqlite3_bind_int64(update_, 4, serverSequence);
  bindText(update_, 5, snapshot);
  // An unknown id runs without error but changes no row, so checking the change count turns that
  // case into false.
  return sqlite3_step(update_) == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool ShareStore::markRevoked(const std::string& shareId, int64_t revokedAt) {
  Reset reset{revoke_};
  bindText(revoke_, 1, shareId);
  sqlite3_bind_int64(revoke_, 2, revokedAt);
  // The snapshot is emptied in the same statement that marks the share revoked, so no revoked row
  // keeps its snapshot.
  return sqlite3_step(revoke_) == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool ShareStore::sweep(const std::vector<std::string>& clearSnapshots,
                       const std::vector<std::string>& remove) {
  if (clearSnapshots.empty() && remove.empty()) return true;
  // BEGIN IMMEDIATE takes the write lock at the start, so every clear and delete is applied
  // together or not at all.
  if (!execute(db_, "BEGIN IMMEDIATE")) return false;
  auto run = [](sqlite3_stmt* statement, const std::string& shareId) {
    Reset reset{statement};
    bindText(statement, 1, shareId);
    return sqlite3_step(statement) == SQLITE_DONE;
  };
  bool done = true;
  // After the first failure the remaining statements are skipped through short-circuit evaluation.
  // The rollback then undoes the ones that ran, for example a clear that succeeded before a delete
  // failed.
  for (const auto& id : clearSnapshots) done = done && run(clear_, id);
  for (const auto& id : remove) done = done && run(remove_, id);
  if (!done || !execute(db_, "COMMIT")) {
    execute(db_, "ROLLBACK");
    return false;
  }
  // The freed pages leave the file at the checkpoint that follows.
  execute(db_, "PRAGMA incremental_vacuum");
  execute(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
  return true;
}

std::vector<ShareRecord> ShareStore::loadAll() {
  std::vector<ShareRecord> shares;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "SELECT share_id, publisher_hash, viewer_hash, created_at, expires_at,"
                         " revoked_at, client_revision, content_hash, server_sequence,"
                         " length(CAST(snapshot AS BLOB)) FROM shares",
                         -1, &statement, nullptr) != SQLITE_OK) {
    // A query that cannot be prepared yields no shares, and the caller is not told.
    return shares;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    ShareRecord share;
    share.shareId = columnText(statement, 0);
    share.publisherHash = columnText(statement, 1);
    share.viewerHash = columnText(statement, 2);
    share.createdAt = sqlite3_column_int64(statement, 3);
    share.expiresAt = sqlite3_column_int64(statement, 4);
    if (sqlite3_column_type(statement, 5) != SQLITE_NULL) {
      share.revokedAt = sqlite3_column_int64(statement, 5);
    }
    share.clientRevision = sqlite3_column_int64(statement, 6);
    share.contentHash = columnText(statement, 7);
    share.serverSequence = sqlite3_column_int64(statement, 8);
    share.snapshotBytes = static_cast<uint64_t>(sqlite3_column_int64(statement, 9));
    shares.push_back(std::move(share));
  }
  sqlite3_finalize(statement);
  return shares;
}

std::optional<std::string> ShareStore::loadSnapshot(const std::string& shareId) {
  Reset reset{snapshot_};
  bindText(snapshot_, 1, shareId);
  if (sqlite3_step(snapshot_) != SQLITE_ROW) return std::nullopt;
  // No row gives nullopt. A revoked or cleared share gives an empty string instead.
  return columnText(snapshot_, 0);
}

}  // namespace courtlark::live
