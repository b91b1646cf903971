/*
 * Tests SqlBridge as the page drives it. The bridge runs only the exact statement texts the page
 * uses, each under the operation it is offered for, binds values instead of splicing them, and
 * answers JSON messages with operation, connection, sql and parameters. The fixture loads the one
 * registered connection in a fresh folder, and stored() and folderFiles() read the file and the
 * folder independently, so a refused message can be shown to leave no trace. Other tests cover
 * message shape and size bounds, loading only the registered name, close and reload, and mapping
 * connection text to a file path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/failure.hpp"
#include "host_texts.hpp"
#include "migration.hpp"
#include "sql_bridge.hpp"
#include "sqlite_connection.hpp"
#include "temporary_folder.hpp"

namespace courtlark::desktop {
namespace {

using testing::TemporaryFolder;

// The page's statements, written out here as the page writes them.
const std::string kConnection = kDatabaseConnection;
// Must match the bridge's list byte for byte: the same save with CR LF, or the list with one
// trailing space, is refused.
const std::string kUpsert =
    "INSERT INTO tournaments (id, name, updated_at, payload)\n"
    "VALUES (?, ?, ?, ?)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "  name = excluded.name,\n"
    "  updated_at = excluded.updated_at,\n"
    "  payload = excluded.payload";
const std::string kList = "SELECT id, payload FROM tournaments ORDER BY updated_at DESC, id ASC";
const std::string kGet = "SELECT id, payload FROM tournaments WHERE id = ? LIMIT 1";
const std::string kDelete = "DELETE FROM tournaments WHERE id = ?";

// Always includes a parameters key; the message tests also show a select without one is accepted.
Json message(const std::string& operation, const std::string& sql, const Json& parameters) {
  return {{"operation", operation}, {"connection", kConnection}, {"sql", sql},
          {"parameters", parameters}};
}

class SqlBridgeTest : public ::testing::Test {
 protected:
  // folder is declared before bridge, so it exists when the bridge is built. Loading here means
  // every test starts on a migrated file.
  SqlBridgeTest() : bridge(folder.path(), {{kConnection, tournamentDatabaseMigrations()}}) {
    bridge.load(kConnection);
  }

  // The payload is the text {"name":"<name>"}, so a read can show the stored payload came back
  // unchanged.
  void save(const std::string& id, const std::string& name, const std::string& updatedAt) {
    bridge.execute(kConnection, kUpsert,
                   Json::array({id, name, updatedAt, "{\"name\":\"" + name + "\"}"}));
  }

  Json listedIds() {
    Json ids = Json::array();
    for (const Json& row : bridge.select(kConnection, kList, Json::array())) ids.push_back(row["id"]);
    return ids;
  }

  // What another program sees in the file: committed rows and the schema.
  Json stored() {
    SqliteConnection file(folder / "courtlark.db");
    return {file.run("SELECT * FROM tournaments ORDER BY id", Json::array()).rows,
            file.run("SELECT type, name, sql FROM sqlite_master ORDER BY name", Json::array()).rows,
            file.run("SELECT * FROM courtlark_migrations", Json::array()).rows};
  }

  // Sorted so the comparison does not depend on directory order; it shows that no copy, attached
  // file or leftover journal remains.
  Json folderFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Goes through answer, the whole message path, rather than select or execute directly.
  std::string failureOf(const Json& message) {
    try {
      bridge.answer(message);
    } catch (const Failure& failure) {
      return failure.what();
    }
    return "";
  }

  TemporaryFolder folder;
  SqlBridge bridge;
};

TEST_F(SqlBridgeTest, UpsertReplacesByIdAndTheListOrdersByTimeThenId) {
  save("b", "Bravo", "2025-03-01T12:00:00.000Z");
  save("c", "Charlie", "2025-03-02T12:00:00.000Z");
  // "a" and "b" share a timestamp, so id breaks the tie: "c" newest, then "a", then "b".
  save("a", "Alpha", "2025-03-01T12:00:00.000Z");
  EXPECT_EQ(listedIds(), Json::array({"c", "a", "b"}));

  // A later time moves "b" to the front, and the upsert replaces its row rather than adding one.
  save("b", "Bravo renamed", "2025-03-03T12:00:00.000Z");
  EXPECT_EQ(listedIds(), Json::array({"b", "c", "a"}));
  EXPECT_EQ(bridge.select(kConnection, kGet, Json::array({"b"})),
            Json::parse(R"([{"id":"b","payload":"{\"name\":\"Bravo renamed\"}"}])"));
  // stored()[0] holds the tournament rows ordered by id, so [1] is "b".
  EXPECT_EQ(stored()[0][1], Json::parse(R"({"id":"b","name":"Bravo renamed",
    "updated_at":"2025-03-03T12:00:00.000Z","payload":"{\"name\":\"Bravo renamed\"}"})"));
  // An absent id gives an empty array, not a failure.
  EXPECT_EQ(bridge.select(kConnection, kGet, Json::array({"missing"})), Json::array());
}

TEST_F(SqlBridgeTest, ExecuteReportsRowsAffectedAndDeletingAnAbsentIdIsNoError) {
  save("a", "Alpha", "2025-03-01T12:00:00.000Z");
  // lastInsertId still reports the one earlier insert, rowid 1, though this delete touched
  // nothing.
  EXPECT_EQ(bridge.execute(kConnection, kDelete, Json::array({"x"})),
            Json::parse(R"({"rowsAffected":0,"lastInsertId":1})"));
  EXPECT_EQ(bridge.execute(kConnection, kDelete, Json::array({"a"}))["rowsAffected"], 1);
  EXPECT_EQ(listedIds(), Json::array());
}

TEST_F(SqlBridgeTest, ValuesAreBoundNeverSpliced) {
  // Text that would end the statement if spliced in; stored verbatim as an id, it shows the value
  // was bound.
  const std::string hostile = "x'); DROP TABLE tournaments; --";
  save(hostile, "Robert", "2025-03-01T12:00:00.000Z");
  EXPECT_EQ(listedIds(), Json::array({hostile}));
}

// A script in the window can post anything. Whatever it sends, the stored
// tournaments, the schema and the folder stay as they were, and later saves
// still reach the file.
TEST_F(SqlBridgeTest, OnlyThePageStatementsRunAndRefusalsChangeNothing) {
  save("a", "Alpha", "2025-03-01T12:00:00.000Z");
  const Json before = stored();
  const Json filesBefore = folderFiles();
  struct Case {
    std::string name;
    Json message;
    std::string failure;
  };
  const std::string refused = kStatementNotOffered;
  // Any text not on the list is refused with the same message, including a listed text sent under
  // the other operation. Value counts, types and size are checked per message, and a constraint
  // failure passes through with SQLite's own wording.
  const std::vector<Case> cases = {
      {"attach another file",
       message("execute", "ATTACH DATABASE ? AS other", Json::array({folder / "other.db"})),
       refused},
      {"copy the database out", message("execute", "VACUUM INTO ?", Json::array({folder / "copy.db"})),
       refused},
      {"journal off", message("select", "PRAGMA journal_mode=OFF", Json::array()), refused},
      {"no syncing", message("execute", "PRAGMA synchronous=OFF", Json::array()), refused},
      {"writable schema", message("execute", "PRAGMA writable_schema=ON", Json::array()), refused},
      {"drop the migrations", message("execute", "DROP TABLE courtlark_migrations", Json::array()),
       refused},
      {"empty the migrations", message("execute", "DELETE FROM courtlark_migrations", Json::array()),
       refused},
      {"read the migrations", message("select", "SELECT * FROM courtlark_migrations", Json::array()),
       refused},
      {"a dangling transaction", message("execute", "BEGIN", Json::array()), refused},
      {"a huge value", message("select", "SELECT zeroblob(40000000) AS big", Json::array()), refused},
      {"a second statement", message("select", kList + "; DROP TABLE tournaments", Json::array()),
       refused},
      {"the list, spaced differently", message("select", kList + " ", Json::array()), refused},
      {"the save, with CR LF",
       message("execute",
               "INSERT INTO tournaments (id, name, updated_at, payload)\r\nVALUES (?, ?, ?, ?)\r\n"
               "ON CONFLICT(id) DO UPDATE SET\r\n  name = excluded.name,\r\n"
               "  updated_at = excluded.updated_at,\r\n  payload = excluded.payload",
               Json::array({"b", "B", "2025", "{}"})),
       refused},
      {"a delete sent as a select", message("select", kDelete, Json::array({"a"})), refused},
      {"the list sent as an execute", message("execute", kList, Json::array()), refused},
      {"too few values", message("execute", kDelete, Json::array()),
       "The statement expects 1 value but was given 0."},
      {"too many values", message("select", kGet, Json::array({"a", "b"})),
       "The statement expects 1 value but was given 2."},
      {"the save short of values", message("execute", kUpsert, Json::array({"a", "b"})),
       "The statement expects 4 values but was given 2."},
      {"a boolean", message("execute", kDelete, Json::array({true})), kParameterType},
      {"an object", message("execute", kDelete, Json::array({Json::object()})), kParameterType},
      {"an array", message("execute", kDelete, Json::array({Json::array({"a"})})), kParameterType},
      {"values too long",
       message("execute", kUpsert,
               Json::array({"a", "Alpha", "2025", std::string(kMaxParameterBytes, 'x')})),
       kParameterTooLong},
      {"a null name", message("execute", kUpsert, Json::array({"a", nullptr, "2025", "{}"})),
       "The database refused the statement: NOT NULL constraint failed: tournaments.name."},
      // Last: before the bridge refused it, this one never returned.
      {"an endless query",
       message("select",
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
               "SELECT count(*) FROM n",
               Json::array()),
       refused},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failureOf(c.message), c.failure) << c.name;
    // Checked after every case, not just at the end, so each refusal is shown to change nothing.
    EXPECT_EQ(stored(), before) << c.name;
  }
  EXPECT_EQ(folderFiles(), filesBefore);

  // Each save is committed at once: another connection sees it.
  save("b", "Bravo", "2025-03-02T12:00:00.000Z");
  // stored()[0] is the tournament rows, now "a" and "b".
  EXPECT_EQ(stored()[0].size(), 2u);
}

TEST_F(SqlBridgeTest, MessagesOfThePage) {
  EXPECT_EQ(bridge.answer(message("select", kGet, Json::array({"a"}))), Json::array());
  // With no parameters key the statement runs with no values.
  EXPECT_EQ(bridge.answer({{"operation", "select"}, {"connection", kConnection}, {"sql", kList}}),
            Json::array());
  // A load is answered with the connection text itself.
  EXPECT_EQ(bridge.answer({{"operation", "load"}, {"connection", kConnection}}), kConnection);

  const std::string bad = kBadBridgeMessage;
  // Messages that are not an object, that lack connection or sql, whose parameters are not an
  // array, or whose operation is not a string get kBadBridgeMessage; an unknown operation name and
  // an unloaded connection get their own texts.
  const std::vector<std::pair<Json, std::string>> cases = {
      {Json::array(), bad},
      {Json("load"), bad},
      {{{"operation", "load"}}, bad},
      {{{"operation", "select"}, {"connection", kConnection}}, bad},
      {{{"operation", "select"}, {"connection", kConnection}, {"sql", kList}, {"parameters", "a"}},
       bad},
      {{{"operation", 7}, {"connection", kConnection}}, bad},
      {{{"operation", "drop"}, {"connection", kConnection}},
       "The SQL bridge has no operation named \"drop\"."},
      {{{"operation", "select"}, {"connection", "sqlite:other.db"}, {"sql", kList}},
       "The database is not loaded: sqlite:other.db."},
  };
  for (const auto& [message, failure] : cases) EXPECT_EQ(failureOf(message), failure) << message;
}

TEST_F(SqlBridgeTest, MessageTextsAreReadWithinTheirBound) {
  const std::string load = R"({"operation":"load","connection":"sqlite:courtlark.db"})";
  // answerText parses the text and answers it like answer.
  EXPECT_EQ(bridge.answerText(load), kConnection);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{", kBadBridgeMessage},
      {"", kBadBridgeMessage},
      {load + std::string(kMaxBridgeMessageBytes, ' '), kMessageTooLong},
  };
  for (const auto& [text, failure] : cases) {
    try {
      bridge.answerText(text);
      ADD_FAILURE() << text.substr(0, 40) << " was answered";
    } catch (const Failure& refusal) {
      EXPECT_EQ(refusal.what(), failure);
    }
  }
}

TEST_F(SqlBridgeTest, OnlyTheRegisteredDatabaseLoads) {
  // Only the registered name loads; a name of a file next to it, such as its journal, is refused
  // too.
  for (const std::string other : {"sqlite:other.db", "sqlite:courtlark.db-journal", "sqlite:x"}) {
    EXPECT_EQ(failureOf({{"operation", "load"}, {"connection", other}}),
              "The SQL bridge offers no database named " + other + ".");
  }
  // A path that leaves the folder is refused as invalid text rather than as an unknown name.
  EXPECT_EQ(failureOf({{"operation", "load"}, {"connection", "sqlite:../courtlark.db"}}),
            "The database connection text is not valid: sqlite:../courtlark.db.");
  // Only the migrated file exists, so no refused load created one.
  EXPECT_EQ(folderFiles(), Json::array({"courtlark.db"}));
}

TEST_F(SqlBridgeTest, CloseEndsTheConnectionUntilTheNextLoad) {
  save("a", "Alpha", "2025-03-01T12:00:00.000Z");
  // true when an open connection was closed, false when none was open.
  EXPECT_TRUE(bridge.close(kConnection));
  EXPECT_FALSE(bridge.close(kConnection));
  EXPECT_EQ(failureOf({{"operation", "select"}, {"connection", kConnection}, {"sql", kList}}),
            "The database is not loaded: sqlite:courtlark.db.");
  // Reloading finds "a" again because the save was committed to the file before close.
  bridge.load(kConnection);
  EXPECT_EQ(listedIds(), Json::array({"a"}));
  // The connection opened again is as narrow as the first.
  EXPECT_EQ(failureOf(message("execute", "BEGIN", Json::array())), kStatementNotOffered);
}

TEST(DatabaseFile, ConnectionTextNamesAPlainFileInTheDataFolder) {
  // The name after "sqlite:" is joined to the data folder.
  EXPECT_EQ(databaseFileFor("/home/u/.config/app", "sqlite:courtlark.db"),
            "/home/u/.config/app/courtlark.db");
  // Refused: no scheme, an empty name, parent or absolute paths, either kind of separator, dot
  // names, an in-memory name and another scheme.
  for (const std::string bad :
       {"courtlark.db", "sqlite:", "sqlite:../courtlark.db", "sqlite:/etc/passwd", "sqlite:a/b.db",
        "sqlite:a\\b.db", "sqlite:..", "sqlite:.", "sqlite::memory:", "postgres:courtlark.db"}) {
    try {
      databaseFileFor("/data", bad);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), "The database connection text is not valid: " + bad + ".");
    }
  }
}

}  // namespace
}  // namespace courtlark::desktop
