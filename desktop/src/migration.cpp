/*
 * Applies schema migrations inside one immediate transaction. It creates the bookkeeping table
 * when absent, reads the recorded version-to-checksum pairs, checks that each recorded version is
 * still known with an unchanged SQL checksum, then runs each unrecorded migration in ascending
 * version order and inserts its record. Checksums are SHA-256 hex strings computed through GLib.
 * Any failure rolls the whole transaction back and rethrows.
 */
#include "migration.hpp"

#include <glib.h>

#include <algorithm>
#include <map>

#include "common/failure.hpp"
#include "common/json.hpp"
#include "host_texts.hpp"
#include "migration_sql.hpp"
#include "sqlite_connection.hpp"

namespace courtlark::desktop {
namespace {

// Gives the label used in failure sentences, e.g. "version 1 (create tournaments table)".
std::string describe(const Migration& migration) {
  return "version " + std::to_string(migration.version) + " (" + migration.description + ")";
}

// IF NOT EXISTS lets this run on every open; inside the transaction, a fresh database gains the
// table together with its first migration or not at all.
void ensureBookkeepingTable(SqliteConnection& connection) {
  connection.runScript(std::string("CREATE TABLE IF NOT EXISTS ") + kMigrationTable +
                       " (version INTEGER PRIMARY KEY NOT NULL, description TEXT NOT NULL,"
                       " checksum TEXT NOT NULL, applied_at TEXT NOT NULL)");
}

// Keyed by version, which is the table's primary key, so each version maps to exactly one
// checksum.
std::map<int, std::string> recordedChecksums(SqliteConnection& connection) {
  std::map<int, std::string> recorded;
  const StatementResult result = connection.run(
      std::string("SELECT version, checksum FROM ") + kMigrationTable + " ORDER BY version",
      Json::array());
  for (const Json& row : result.rows) {
    recorded[row["version"].get<int>()] = row["checksum"].get<std::string>();
  }
  return recorded;
}

// Every recorded version must match a known migration whose SQL still hashes to the stored
// checksum. Known migrations without a record are not errors here; the caller applies them
// afterwards.
void checkRecorded(const std::map<int, std::string>& recorded,
                   const std::vector<Migration>& migrations) {
  for (const auto& [version, checksum] : recorded) {
    const auto known = std::find_if(migrations.begin(), migrations.end(),
                                    [&](const Migration& m) { return m.version == version; });
    if (known == migrations.end()) {
      throw Failure(kMigrationUnknown + std::to_string(version) + ".");
    }
    // Any byte change in the SQL, even whitespace, changes the hash and refuses the database.
    if (migrationChecksum(known->sql) != checksum) {
      throw Failure(kMigrationChanged + describe(*known) + ".");
    }
  }
}

// The script error is rewrapped to name the migration. The record is inserted only after the
// script succeeds, using the same checksum function that checkRecorded compares against on later
// opens.
void applyOne(SqliteConnection& connection, const Migration& migration,
              const std::string& appliedAt) {
  try {
    connection.runScript(migration.sql);
  } catch (const Failure& failure) {
    throw Failure(kMigrationFailed + describe(migration) + ". " + failure.what());
  }
  connection.run(std::string("INSERT INTO ") + kMigrationTable +
                     " (version, description, checksum, applied_at) VALUES (?, ?, ?, ?)",
                 Json::array({migration.version, migration.description,
                              migrationChecksum(migration.sql), appliedAt}));
}

}  // namespace

std::vector<Migration> tournamentDatabaseMigrations() {
  return {{1, "create tournaments table", std::string(createTournamentsTableSql())}};
}

// GLib returns a newly allocated string, so it is copied before being freed.
std::string migrationChecksum(const std::string& sql) {
  gchar* hex = g_compute_checksum_for_data(
      G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(sql.data()), sql.size());
  std::string checksum(hex);
  g_free(hex);
  return checksum;
}

void applyMigrations(SqliteConnection& connection, const std::vector<Migration>& migrations,
                     const std::string& appliedAt) {
  // Sorting a copy makes the caller's order irrelevant. If two migrations share a version, both
  // are unrecorded, and the second record insert fails on the primary key, rolling everything
  // back.
  std::vector<Migration> ordered = migrations;
  std::sort(ordered.begin(), ordered.end(),
            [](const Migration& a, const Migration& b) { return a.version < b.version; });
  // One immediate transaction: a second program opening the same file waits,
  // and any failure leaves the database exactly as it was.
  connection.runScript("BEGIN IMMEDIATE");
  try {
    ensureBookkeepingTable(connection);
    const std::map<int, std::string> recorded = recordedChecksums(connection);
    checkRecorded(recorded, ordered);
    for (const Migration& migration : ordered) {
      // The recorded map is read once before this loop, so only versions absent at the start are
      // applied.
      if (recorded.count(migration.version) == 0) applyOne(connection, migration, appliedAt);
    }
    connection.runScript("COMMIT");
  } catch (...) {
    try {
      connection.runScript("ROLLBACK");
    } catch (const Failure&) {
      // The transaction is already gone; the original failure matters.
    }
    throw;
  }
}

}  // namespace courtlark::desktop
