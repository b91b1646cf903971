/*
 * Tests that opening the database through SqlBridge applies the migration list in version order
 * and records each migration it applies in courtlark_migrations. They also check that opening
 * fails without writing anything when the recorded versions or checksums disagree with the list.
 * The helpers read the file through their own SqliteConnection objects, so they see only what is
 * committed on disk, not what the bridge holds. Each test works in a fresh TemporaryFolder, and
 * loadFailure turns a thrown Failure into its message, returning an empty string when the load
 * succeeds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/failure.hpp"
#include "common/time.hpp"
#include "host_texts.hpp"
#include "migration.hpp"
#include "migration_sql.hpp"
#include "sql_bridge.hpp"
#include "sqlite_connection.hpp"
#include "temporary_folder.hpp"

namespace courtlark::desktop {
namespace {

using testing::TemporaryFolder;

const std::string kConnection = kDatabaseConnection;
// Newest first, with equal updated_at values broken by id ascending.
const std::string kList = "SELECT id, payload FROM tournaments ORDER BY updated_at DESC, id ASC";

// Ordered by version, so two reads compare equal exactly when nothing in the record table changed,
// applied_at included.
Json recordedMigrations(const std::string& file) {
  SqliteConnection connection(file);
  return connection
      .run("SELECT version, description, checksum, applied_at FROM courtlark_migrations "
           "ORDER BY version",
           Json::array())
      .rows;
}

// Internal sqlite_ names are left out, so an empty array means the file holds no table or index at
// all.
Json schemaNames(const std::string& file) {
  SqliteConnection connection(file);
  Json names = Json::array();
  for (const Json& row :
       connection.run("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name",
                      Json::array())
           .rows) {
    names.push_back(row["name"]);
  }
  return names;
}

// The bridge lives only for this call, so every call opens the file afresh. The empty string
// stands for a successful load, which is why cases below compare against "".
std::string loadFailure(const std::string& folder, std::vector<Migration> migrations) {
  SqlBridge bridge(folder, {{kConnection, std::move(migrations)}});
  try {
    bridge.load(kConnection);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

TEST(TournamentMigration, IsTheFixedTextByteForByte) {
  const std::string expected =
      "CREATE TABLE IF NOT EXISTS tournaments (\r\n"
      "  id TEXT PRIMARY KEY NOT NULL,\r\n"
      "  name TEXT NOT NULL,\r\n"
      "  updated_at TEXT NOT NULL,\r\n"
      "  payload TEXT NOT NULL\r\n"
      ");\r\n"
      "\r\n"
      "CREATE INDEX IF NOT EXISTS tournaments_updated_at_idx ON tournaments(updated_at DESC);\r\n";
  // The byte count pins the CR LF line endings: the checksum is taken over the exact text, so
  // changing a line ending would make already migrated databases fail to open.
  EXPECT_EQ(createTournamentsTableSql().size(), 246u);
  EXPECT_EQ(std::string(createTournamentsTableSql()), expected);
  const std::vector<Migration> migrations = tournamentDatabaseMigrations();
  ASSERT_EQ(migrations.size(), 1u);
  EXPECT_EQ(migrations[0].version, 1);
  EXPECT_EQ(migrations[0].description, "create tournaments table");
  EXPECT_EQ(migrations[0].sql, expected);
  // SHA-256 as any other tool computes it, so the record can be checked by hand.
  EXPECT_EQ(migrationChecksum("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(TournamentMigration, FirstOpeningCreatesFolderFileTableAndRecord) {
  TemporaryFolder temporary;
  // Two levels of folder that do not exist yet; load must create all of them.
  const std::string folder = temporary / "config/app.courtlark.desk";
  // Taken before the load so applied_at can be bounded below, with 1000 ms of slack.
  const int64_t before = nowMillis();
  SqlBridge bridge(folder, {{kConnection, tournamentDatabaseMigrations()}});
  EXPECT_EQ(bridge.load(kConnection), kConnection);
  const std::string file = folder + "/courtlark.db";
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  // Masking with perms::all drops the special bits, so the folder must be exactly owner read,
  // write and execute.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  EXPECT_EQ(schemaNames(file),
            Json::array({"courtlark_migrations", "tournaments", "tournaments_updated_at_idx"}));
  const Json records = recordedMigrations(file);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["version"], 1);
  EXPECT_EQ(records[0]["description"], "create tournaments table");
  EXPECT_EQ(records[0]["checksum"], migrationChecksum(std::string(createTournamentsTableSql())));
  const std::optional<int64_t> appliedAt = parseInstant(records[0]["applied_at"].get<std::string>());
  ASSERT_TRUE(appliedAt.has_value());
  EXPECT_GE(*appliedAt, before - 1000);
}

// The inner block destroys the first bridge before the second one opens the same file.
TEST(TournamentMigration, LaterOpeningsFindItRecordedAndKeepTheRows) {
  TemporaryFolder temporary;
  Json firstRecord;
  {
    SqlBridge bridge(temporary.path(), {{kConnection, tournamentDatabaseMigrations()}});
    bridge.load(kConnection);
    // The row is written by a separate connection, outside the bridge's statement list.
    SqliteConnection(temporary / "courtlark.db")
        .run("INSERT INTO tournaments VALUES (?, ?, ?, ?)",
             Json::array({"t1", "Spring Open", "2025-03-01T12:00:00.000Z", "{}"}));
    firstRecord = recordedMigrations(temporary / "courtlark.db");
  }
  SqlBridge again(temporary.path(), {{kConnection, tournamentDatabaseMigrations()}});
  again.load(kConnection);
  // An identical record, applied_at included, shows the second load applied nothing again.
  EXPECT_EQ(recordedMigrations(temporary / "courtlark.db"), firstRecord);
  EXPECT_EQ(again.select(kConnection, kList, Json::array()),
            Json::parse(R"([{"id":"t1","payload":"{}"}])"));
}

TEST(TournamentMigration, OpeningFailsAndChangesNothingWhenTheRecordsDisagree) {
  // Each case tampers with the record table of a correctly migrated file and expects one exact
  // failure message.
  struct Case {
    std::string name;
    std::string tamper;  // applied to a migrated database
    std::string failure;
  };
  const std::vector<Case> cases = {
      {"changed checksum", "UPDATE courtlark_migrations SET checksum = 'abc'",
       "The database records a migration whose SQL has changed since it was applied: version 1 "
       "(create tournaments table)."},
      {"unknown version",
       "INSERT INTO courtlark_migrations VALUES (2, 'newer', 'x', '2030-01-01T00:00:00.000Z')",
       "The database was migrated by a newer program of this product: unknown migration "
       "version 2."},
  };
  for (const Case& c : cases) {
    TemporaryFolder temporary;
    // The first load migrates the fresh file, so the tampering below acts on a complete record.
    ASSERT_EQ(loadFailure(temporary.path(), tournamentDatabaseMigrations()), "");
    const std::string file = temporary / "courtlark.db";
    SqliteConnection(file).runScript(c.tamper);
    const Json before = recordedMigrations(file);

    // This bridge is kept alive after its failed load so the select below can show nothing was
    // left loaded.
    SqlBridge bridge(temporary.path(), {{kConnection, tournamentDatabaseMigrations()}});
    EXPECT_THROW(bridge.load(kConnection), Failure) << c.name;
    // A second fresh bridge must fail with the same text, so the refusal repeats on every opening.
    EXPECT_EQ(loadFailure(temporary.path(), tournamentDatabaseMigrations()), c.failure) << c.name;
    // An unchanged record shows the check happened before anything was written.
    EXPECT_EQ(recordedMigrations(file), before) << c.name;
    // A failed opening leaves nothing loaded for statements to use.
    try {
      bridge.select(kConnection, kList, Json::array());
      ADD_FAILURE() << c.name << ": the list ran";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), "The database is not loaded: sqlite:courtlark.db.") << c.name;
    }
  }
}

TEST(TournamentMigration, AFailingMigrationRollsEveryStepBack) {
  TemporaryFolder temporary;
  std::vector<Migration> migrations = tournamentDatabaseMigrations();
  // The first statement is valid and runs before the error, so an empty schema afterwards shows
  // that migration 1, migration 2 and the record table were all undone together.
  migrations.push_back({2, "broken", "CREATE TABLE extra (a TEXT);\r\nTHIS IS NOT SQL;"});
  const std::string failure = loadFailure(temporary.path(), migrations);
  // rfind at position 0 tests for a prefix; the rest of the message is SQLite's own error text.
  EXPECT_EQ(failure.rfind("A migration could not be applied: version 2 (broken). ", 0), 0u)
      << failure;
  EXPECT_EQ(schemaNames(temporary / "courtlark.db"), Json::array());

  // The next start with a sound list migrates from scratch.
  EXPECT_EQ(loadFailure(temporary.path(), tournamentDatabaseMigrations()), "");
  EXPECT_EQ(recordedMigrations(temporary / "courtlark.db").size(), 1u);
}

TEST(TournamentMigration, RunInVersionOrderWhateverTheListOrder) {
  TemporaryFolder temporary;
  // Version 2 is listed first; run in list order, its ALTER TABLE would fail because tournaments
  // does not exist yet.
  std::vector<Migration> migrations = {
      {2, "add notes", "ALTER TABLE tournaments ADD COLUMN notes TEXT;"}};
  migrations.push_back(tournamentDatabaseMigrations()[0]);
  EXPECT_EQ(loadFailure(temporary.path(), migrations), "");
  const Json records = recordedMigrations(temporary / "courtlark.db");
  ASSERT_EQ(records.size(), 2u);
  // Records are read in version order, so index 1 is version 2.
  EXPECT_EQ(records[1]["description"], "add notes");
}

TEST(TournamentMigration, AFolderThatCannotBeMadeFailsTheOpening) {
  TemporaryFolder temporary;
  // A file stands where the folder should be.
  SqliteConnection(temporary / "occupied").runScript("CREATE TABLE t (a)");
  const std::string failure =
      loadFailure(temporary / "occupied/config", tournamentDatabaseMigrations());
  EXPECT_EQ(failure.rfind("The data folder could not be created: ", 0), 0u) << failure;
}

}  // namespace
}  // namespace courtlark::desktop
