// An operation's answer value written as JSON text. Operations on a
// tournament answer through this so that the tournament is written straight
// from its record (tournamentJsonText) rather than through a Json tree.
#pragma once

#include <string>
#include <string_view>

#include "common/json.hpp"
#include "model/records.hpp"

namespace courtlark {

struct ValueText {
  std::string json;
};

ValueText valueText(const Json& value);
ValueText valueText(const Tournament& tournament);

// An object written member by member in the order given.
class ObjectText {
 public:
  ObjectText& add(std::string_view name, const ValueText& value);
  // The finished object; its text is moved out, so done() is called once.
  ValueText done() {
    json_ += '}';
    return {std::move(json_)};
  }

 private:
  std::string json_ = "{";
  bool first_ = true;
};

}  // namespace courtlark
