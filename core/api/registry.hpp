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

#include "common/json.hpp"

namespace courtlark {

using Operation = std::function<Json(const Json& arguments)>;

class Registry {
 public:
  void add(const std::string& name, Operation operation);
  bool has(const std::string& name) const { return operations_.count(name) != 0; }

  // Runs one operation on arguments given as JSON text.
  std::string invoke(const std::string& name, std::string_view argumentsText) const;

  // The same on parsed arguments; the answer object itself.
  Json invokeParsed(const std::string& name, const Json& arguments) const;

  std::vector<std::string> names() const;

 private:
  std::map<std::string, Operation> operations_;
};

// Every operation of the core.
const Registry& coreRegistry();

}  // namespace courtlark
