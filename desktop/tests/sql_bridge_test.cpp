#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "host_texts.hpp"
#include "migration.hpp"
#include "sql_bridge.hpp"
#include "temporary_folder.hpp"

namespace courtlark::desktop {
namespace {

using testing::TemporaryFolder;

const std::string kConnection = kDatabaseConnection;
const std::string kUpsert =
    "INSERT INTO tournaments (id, name, updated_at, payload)\n"
    "VALUES (?, ?, ?, ?)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "  name = excluded.name,\n"
    "  updated_at = excluded.updated_at,\n"
    "  payload = excluded.payload";
const std::string kList = "SELECT id, payload FROM tournaments ORDER BY updated_at DESC, id ASC";

class SqlBridgeTest : public ::testing::Test {
 protected:
  SqlBridgeTest() : bridge(folder.path(), {{kConnection, tournamentDatabaseMigrations()}}) {
    bridge.load(kConnection);
  }

  void save(const std::string& id, const std::string& name, const std::string& updatedAt) {
    bridge.execute(kConnection, kUpsert,
                   Json::array({id, name, updatedAt, "{\"name\":\"" + name + "\"}"}));
  }

  Json listedIds() {
    Json ids = Json::array();
    for (const Json& row : bridge.select(kConnection, kList, Json::array())) ids.push_back(row["id"]);
    return ids;
  }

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
  save("a", "Alpha", "2025-03-01T12:00:00.000Z");
  EXPECT_EQ(listedIds(), Json::array({"c", "a", "b"}));

  save("b", "Bravo renamed", "2025-03-03T12:00:00.000Z");
  EXPECT_EQ(listedIds(), Json::array({"b", "c", "a"}));
  const Json row = bridge.select(kConnection, "SELECT * FROM tournaments WHERE id = ? LIMIT 1",
                                 Json::array({"b"}));
  EXPECT_EQ(row, Json::parse(R"([{"id":"b","name":"Bravo renamed",
    "updated_at":"2025-03-03T12:00:00.000Z","payload":"{\"name\":\"Bravo renamed\"}"}])"));
}

TEST_F(SqlBridgeTest, ExecuteReportsRowsAffectedAndDeletingAnAbsentIdIsNoError) {
  save("a", "Alpha", "2025-03-01T12:00:00.000Z");
  EXPECT_EQ(bridge.execute(kConnection, "DELETE FROM tournaments WHERE id = ?", Json::array({"x"})),
            Json::parse(R"({"rowsAffected":0,"lastInsertId":1})"));
  EXPECT_EQ(
      bridge.execute(kConnection, "DELETE FROM tournaments WHERE id = ?", Json::array({"a"}))
          ["rowsAffected"],
      1);
  EXPECT_EQ(listedIds(), Json::array());
}

TEST_F(SqlBridgeTest, ValuesAreBoundNeverSpliced) {
  const std::string hostile = "x'); DROP TABLE tournaments; --";
  save(hostile, "Robert", "2025-03-01T12:00:00.000Z");
  EXPECT_EQ(listedIds(), Json::array({hostile}));
}

TEST_F(SqlBridgeTest, ColumnValuesKeepTheirTypes) {
  EXPECT_EQ(bridge.select(kConnection, "SELECT ? AS t, ? AS i, ? AS r, ? AS n, ? AS b, x'4142' AS blob",
                          Json::array({"text", 42, 2.5, nullptr, true})),
            Json::parse(R"([{"t":"text","i":42,"r":2.5,"n":null,"b":1,"blob":[65,66]}])"));
}

TEST_F(SqlBridgeTest, RefusedStatementsChangeNothing) {
  save("a", "Alpha", "2025-03-01T12:00:00.000Z");
  struct Case {
    std::string sql;
    Json parameters;
    std::string failure;  // the start of the sentence
  };
  const std::vector<Case> cases = {
      {"SELECT 1; DROP TABLE tournaments", Json::array(), kOneStatementOnly},
      {"DELETE FROM tournaments WHERE id = ?; DELETE FROM tournaments", Json::array({"a"}),
       kOneStatementOnly},
      {"  -- nothing\n", Json::array(), kEmptyStatement},
      {std::string("SELECT 1\0; DELETE FROM tournaments", 34), Json::array(), kNulInStatement},
      {"DELETE FROM tournaments WHERE id = :id", Json::array({"a"}), kNamedParameter},
      {"DELETE FROM tournaments WHERE id = ?1", Json::array({"a"}), kNamedParameter},
      {"DELETE FROM tournaments WHERE id = ?", Json::array(),
       "The statement expects 1 value but was given 0."},
      {kUpsert, Json::array({"a", "b"}), "The statement expects 4 values but was given 2."},
      {"DELETE FROM tournaments WHERE id = ?", Json::array({Json::object()}), kParameterType},
      {"DELETE FROM tournaments WHERE id = ?", Json::array({Json::array({"a"})}), kParameterType},
      {"DELETE FROM nowhere", Json::array(),
       "The database refused the statement: no such table: nowhere."},
      {kUpsert, Json::array({"a", nullptr, "2025", "{}"}),
       "The database refused the statement: NOT NULL constraint failed: tournaments.name."},
  };
  for (const Case& c : cases) {
    Json message = {{"operation", "execute"}, {"connection", kConnection}, {"sql", c.sql},
                    {"parameters", c.parameters}};
    const std::string failure = failureOf(message);
    EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << c.sql << " gave: " << failure;
  }
  EXPECT_EQ(bridge.select(kConnection, "SELECT name FROM tournaments", Json::array()),
            Json::parse(R"([{"name":"Alpha"}])"));
}

TEST_F(SqlBridgeTest, MessagesOfThePage) {
  const Json selectOne = {{"operation", "select"}, {"connection", kConnection},
                          {"sql", "SELECT 1 AS one"}};
  EXPECT_EQ(bridge.answer(selectOne), Json::parse(R"([{"one":1}])"));
  EXPECT_EQ(bridge.answer({{"operation", "load"}, {"connection", kConnection}}), kConnection);

  const std::string bad = kBadBridgeMessage;
  const std::vector<std::pair<Json, std::string>> cases = {
      {Json::array(), bad},
      {Json("load"), bad},
      {{{"operation", "load"}}, bad},
      {{{"operation", "select"}, {"connection", kConnection}}, bad},
      {{{"operation", "select"}, {"connection", kConnection}, {"sql", "SELECT 1"},
        {"parameters", "a"}},
       bad},
      {{{"operation", 7}, {"connection", kConnection}}, bad},
      {{{"operation", "drop"}, {"connection", kConnection}},
       "The SQL bridge has no operation named \"drop\"."},
      {{{"operation", "select"}, {"connection", "sqlite:other.db"}, {"sql", "SELECT 1"}},
       "The database is not loaded: sqlite:other.db."},
  };
  for (const auto& [message, failure] : cases) EXPECT_EQ(failureOf(message), failure) << message;
}

TEST_F(SqlBridgeTest, CloseEndsTheConnectionUntilTheNextLoad) {
  save("a", "Alpha", "2025-03-01T12:00:00.000Z");
  EXPECT_TRUE(bridge.close(kConnection));
  EXPECT_FALSE(bridge.close(kConnection));
  EXPECT_EQ(failureOf({{"operation", "select"}, {"connection", kConnection}, {"sql", kList}}),
            "The database is not loaded: sqlite:courtlark.db.");
  bridge.load(kConnection);
  EXPECT_EQ(listedIds(), Json::array({"a"}));
}

TEST(DatabaseFile, ConnectionTextNamesAPlainFileInTheDataFolder) {
  EXPECT_EQ(databaseFileFor("/home/u/.config/app", "sqlite:courtlark.db"),
            "/home/u/.config/app/courtlark.db");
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
