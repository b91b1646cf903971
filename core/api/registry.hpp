// The core's one door: every domain operation under its interface name,
// taking one JSON object of arguments and giving one JSON value.
//
// invoke() never throws. Its answer is always one JSON object:
// {"ok":true,"value":…} or {"ok":false,"error":"<sentence>", …}.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "api/value_text.hpp"
#include "common/json.hpp"
#include "model/records.hpp"

namespace courtlark {

using Operation = std::function<Json(const Json& arguments)>;

// An operation that answers JSON text it wrote itself (a large value).
using TextOperation = std::function<ValueText(const Json& arguments)>;

// An operation whose `tournament` argument the door reads into its record
// before the call; `arguments` holds the other members (and, when the door
// read the text the general way, `tournament` too). It answers JSON text.
using TournamentOperation =
    std::function<ValueText(const Tournament& tournament, const Json& arguments)>;

class Registry {
 public:
  void add(const std::string& name, Operation operation);
  void addText(const std::string& name, TextOperation operation);
  void addOnTournament(const std::string& name, TournamentOperation operation);
  bool has(const std::string& name) const {
    return operations_.count(name) != 0 || onTournament_.count(name) != 0;
  }

  // Runs one operation on arguments given as JSON text.
  std::string invoke(const std::string& name, std::string_view argumentsText) const;

  // The same on parsed arguments; the answer object itself.
  Json invokeParsed(const std::string& name, const Json& arguments) const;

  std::vector<std::string> names() const;

 private:
  std::string answerParsed(const std::string& name, const Json& arguments) const;

  std::map<std::string, TextOperation> operations_;
  std::map<std::string, TournamentOperation> onTournament_;
};

// Every operation of the core.
const Registry& coreRegistry();

}  // namespace courtlark
