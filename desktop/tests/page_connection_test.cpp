// The second wall behind the bridge's list of statements: a connection
// narrowed by admitOnly, and the bounds every statement runs within.
#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "host_texts.hpp"
#include "migration.hpp"
#include "sqlite_connection.hpp"
#include "temporary_folder.hpp"

namespace courtlark::desktop {
namespace {

using testing::TemporaryFolder;

// Inserts a row, or on a clashing id overwrites the other three columns; this is the same text the
// bridge's page uses.
const std::string kUpsert =
    "INSERT INTO tournaments (id, name, updated_at, payload)\n"
    "VALUES (?, ?, ?, ?)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "  name = excluded.name,\n"
    "  updated_at = excluded.updated_at,\n"
    "  payload = excluded.payload";
// A recursive query with no LIMIT never finishes by itself; only the instruction bound can stop
// it.
const std::string kEndless =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n";

// Returns "" when the statement runs, so a refusal is any non-empty text.
std::string failureOf(SqliteConnection& connection, const std::string& sql,
                      const Json& parameters = Json::array()) {
  try {
    connection.run(sql, parameters);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

// A migrated database with one stored tournament.
class AdmittedConnectionTest : public ::testing::Test {
 protected:
  // The setup runs before admitOnly narrows the connection, so migrating and seeding row "a" are
  // not restricted.
  AdmittedConnectionTest() : connection(folder / "courtlark.db") {
    applyMigrations(connection, tournamentDatabaseMigrations(), "2025-03-01T12:00:00.000Z");
    connection.run(kUpsert, Json::array({"a", "Alpha", "2025-03-01T12:00:00.000Z", "{}"}));
  }

  // Everything another program sees in the file.
  Json stored() {
    SqliteConnection file(folder / "courtlark.db");
    return {file.run("SELECT * FROM tournaments ORDER BY id", Json::array()).rows,
            file.run("SELECT * FROM sqlite_master ORDER BY name", Json::array()).rows,
            file.run("SELECT * FROM courtlark_migrations", Json::array()).rows,
            file.run("PRAGMA journal_mode", Json::array()).rows,
            file.run("PRAGMA user_version", Json::array()).rows};
  }

  // Declared before connection: members are built in declaration order, and connection's
  // initializer reads folder.
  TemporaryFolder folder;
  SqliteConnection connection;
};

TEST_F(AdmittedConnectionTest, OnlyReadsAndWritesOfTheTablePass) {
  connection.admitOnly(kPageTable);
  const Json before = stored();
  // SQLite words a refusal by what was refused: "not authorized", "not
  // authorized to use function: zeroblob", "access to sqlite_master.type is
  // prohibited", "authorization denied".
  const auto isRefusal = [](const std::string& failure) {
    // Counts only authorization refusals, so a statement that merely failed to parse would not
    // pass as refused.
    return failure.rfind(kDatabaseRefusedPrefix, 0) == 0 &&
           (failure.find("authoriz") != std::string::npos ||
            failure.find("prohibited") != std::string::npos);
  };
  const std::vector<std::pair<std::string, Json>> cases = {
      {"ATTACH DATABASE ? AS other", Json::array({folder / "other.db"})},
      {"VACUUM", Json::array()},
      {"VACUUM INTO ?", Json::array({folder / "copy.db"})},
      {"PRAGMA journal_mode=OFF", Json::array()},
      {"PRAGMA synchronous=OFF", Json::array()},
      {"PRAGMA writable_schema=ON", Json::array()},
      {"PRAGMA user_version=7", Json::array()},
      {"SELECT * FROM pragma_table_info('tournaments')", Json::array()},
      {"DROP TABLE courtlark_migrations", Json::array()},
      {"DROP INDEX tournaments_updated_at_idx", Json::array()},
      {"DELETE FROM courtlark_migrations", Json::array()},
      {"SELECT * FROM courtlark_migrations", Json::array()},
      {"SELECT * FROM sqlite_master", Json::array()},
      {"CREATE TABLE extra (a)", Json::array()},
      {"CREATE TEMP TABLE extra (a)", Json::array()},
      {"CREATE TRIGGER wipe AFTER INSERT ON tournaments BEGIN DELETE FROM tournaments; END",
       Json::array()},
      {"CREATE VIEW everything AS SELECT * FROM tournaments", Json::array()},
      {"ALTER TABLE tournaments ADD COLUMN notes TEXT", Json::array()},
      {"BEGIN", Json::array()},
      {"SAVEPOINT hold", Json::array()},
      {"ANALYZE", Json::array()},
      {"REINDEX", Json::array()},
      {"SELECT load_extension('libm.so.6')", Json::array()},
      {"SELECT zeroblob(40000000)", Json::array()},
      {"SELECT length(payload) FROM tournaments", Json::array()},
      {kEndless, Json::array()},
  };
  for (const auto& [sql, parameters] : cases) {
    const std::string failure = failureOf(connection, sql, parameters);
    EXPECT_TRUE(isRefusal(failure)) << sql << " gave: " << failure;
  }
  // Compared after all cases, so no refused statement left any trace in the file.
  EXPECT_EQ(stored(), before);

  // The page's statements, and plain reads of the table, still run.
  connection.run(kUpsert, Json::array({"b", "Bravo", "2025-03-02T12:00:00.000Z", "{}"}));
  connection.run(kUpsert, Json::array({"a", "Alpha 2", "2025-03-03T12:00:00.000Z", "{}"}));
  EXPECT_EQ(connection.run("DELETE FROM tournaments WHERE id = ?", Json::array({"b"})).rowsAffected,
            1);
  // The payload is still "{}" after the second upsert, while the name became "Alpha 2".
  EXPECT_EQ(
      connection.run("SELECT id, payload FROM tournaments WHERE id = ? LIMIT 1", Json::array({"a"}))
          .rows,
      Json::parse(R"([{"id":"a","payload":"{}"}])"));
  EXPECT_EQ(connection.run("SELECT name FROM tournaments", Json::array()).rows,
            Json::parse(R"([{"name":"Alpha 2"}])"));
}

TEST_F(AdmittedConnectionTest, ATransactionFoundOpenIsNotKept) {
  // Whatever was begun before (here by the host itself) is rolled back,
  // and the page's statement is committed on its own.
  connection.runScript(
      "BEGIN; INSERT INTO tournaments VALUES ('stray', 'Stray', '2025', '{}');");
  connection.admitOnly(kPageTable);
  connection.run(kUpsert, Json::array({"b", "Bravo", "2025-03-02T12:00:00.000Z", "{}"}));
  // A second connection sees only committed rows, so the stray row's absence shows it was rolled
  // back and "b" was committed.
  SqliteConnection other(folder / "courtlark.db");
  EXPECT_EQ(other.run("SELECT id FROM tournaments ORDER BY id", Json::array()).rows,
            Json::parse(R"([{"id":"a"},{"id":"b"}])"));
}

TEST(StatementBounds, ValuesKeepTheirTypesAndOnlyTextNumbersAndNullBind) {
  TemporaryFolder folder;
  SqliteConnection connection(folder / "values.db");
  // Text, integer, real and null each come back with their own JSON type.
  EXPECT_EQ(connection.run("SELECT ? AS t, ? AS i, ? AS r, ? AS n",
                           Json::array({"text", 42, 2.5, nullptr}))
                .rows,
            Json::parse(R"([{"t":"text","i":42,"r":2.5,"n":null}])"));
  // Booleans, objects and arrays are refused before binding, with kParameterType.
  for (const Json& value : {Json(true), Json::object(), Json::array()}) {
    EXPECT_EQ(failureOf(connection, "SELECT ?", Json::array({value})), kParameterType) << value;
  }
  // x'4142' yields a blob, a result kind the connection refuses.
  EXPECT_EQ(failureOf(connection, "SELECT x'4142'"), kResultValueKind);
}

TEST(StatementBounds, AnswersAndWorkStopAtTheirLimits) {
  TemporaryFolder folder;
  StatementLimits limits;
  limits.maxRows = 3;
  limits.maxBytes = 100;
  limits.maxInstructions = 200'000;
  SqliteConnection connection(folder / "bounds.db", limits);
  // Three rows, exactly maxRows, so the read below still passes.
  connection.runScript("CREATE TABLE t (a); INSERT INTO t VALUES ('x'), ('y'), ('z');");
  const Json before = connection.run("SELECT a FROM t ORDER BY a", Json::array()).rows;
  EXPECT_EQ(before.size(), 3u);

  struct Case {
    std::string sql;
    std::string failure;
  };
  const std::vector<Case> cases = {
      {"SELECT a FROM t UNION ALL SELECT 'w'", kResultTooLarge},
      {"SELECT printf('%.101c', 'x')", kResultTooLarge},
      // Ninety-two bytes of text and one number: 100 in all, then one more.
      {"SELECT printf('%.92c', 'x') AS a, 1 AS b, 2 AS c", kResultTooLarge},
      {kEndless, kStatementTooLong},
      // Stopped half way, a write leaves nothing behind.
      {"INSERT INTO t WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 1000000)"
       " SELECT i FROM n",
       kStatementTooLong},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(connection, c.sql), c.failure) << c.sql;
  // Unchanged rows show the halted INSERT was undone as a whole.
  EXPECT_EQ(connection.run("SELECT a FROM t ORDER BY a", Json::array()).rows, before);
  // Same text with a single number totals exactly 100 bytes and is returned, so the byte bound is
  // inclusive.
  EXPECT_EQ(connection.run("SELECT printf('%.92c', 'x') AS a, 1 AS b", Json::array()).rows.size(),
            1u);

  try {
    // runScript is bound by the same instruction limit as run.
    connection.runScript(kEndless);
    ADD_FAILURE() << "the endless script ended";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), kStatementTooLong);
  }
}

}  // namespace
}  // namespace courtlark::desktop
