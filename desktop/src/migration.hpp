// Schema migrations of the desktop database. Each registered migration runs
// once per database, in version order, and is recorded with a checksum of
// its SQL so that a program whose migration text differs from what built
// the database refuses to open it rather than work on a schema it does not
// know.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace courtlark::desktop {

class SqliteConnection;

struct Migration {
  int version = 0;
  std::string description;
  std::string sql;
};

// The migrations of the tournament database, in version order.
std::vector<Migration> tournamentDatabaseMigrations();

// Lower-case hexadecimal SHA-256 of the migration's SQL bytes.
std::string migrationChecksum(const std::string& sql);

// Applies every migration not yet recorded, in one transaction, stamping
// each record with `appliedAt` (ISO 8601 UTC). Throws Failure and leaves the
// database as it was when a recorded checksum differs, when the database
// records a version this program does not know, or when a migration fails.
void applyMigrations(SqliteConnection& connection, const std::vector<Migration>& migrations,
                     const std::string& appliedAt);

}  // namespace courtlark::desktop
