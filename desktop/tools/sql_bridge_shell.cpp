// The SQL bridge of the desktop program on standard input and output, one
// JSON message per line in and one answer per line out:
//   {"ok":true,"value":…} or {"ok":false,"error":"…"}
// It lets the page's SQL repository be tested under Node against the real
// bridge and a real SQLite file, without a window.
//
//   courtlark-sql-shell DATA_FOLDER
#include <iostream>
#include <string>

#include "common/json.hpp"
#include "host_texts.hpp"
#include "migration.hpp"
#include "sql_bridge.hpp"

int main(int argc, char** argv) {
  using namespace courtlark;
  using namespace courtlark::desktop;
  if (argc != 2) {
    std::cerr << "usage: courtlark-sql-shell DATA_FOLDER\n";
    return kExitUsage;
  }
  SqlBridge bridge(argv[1], {{kDatabaseConnection, tournamentDatabaseMigrations()}});
  std::string line;
  while (std::getline(std::cin, line)) {
    Json answer = Json::object();
    try {
      Json value = bridge.answerText(line);
      answer["ok"] = true;
      answer["value"] = std::move(value);
    } catch (const std::exception& error) {
      answer = Json::object();
      answer["ok"] = false;
      answer["error"] = error.what();
    }
    std::cout << dumpCompact(answer) << std::endl;
  }
  return 0;
}
