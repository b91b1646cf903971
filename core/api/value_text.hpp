// An operation's answer value written as JSON text. Operations on a
// tournament answer through this so that the tournament is written straight
// from its record (tournamentJsonText) rather than through a Json tree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/json.hpp"
#include "model/records.hpp"

namespace courtlark {

struct ValueText {
  std::string json;
};

// Spare bytes a large value's text keeps past its end, so that the door can
// wrap it in its answer ({"ok":true,"value":…}) within the same allocation.
constexpr size_t kAnswerEnvelopeRoom = 32;

ValueText valueText(const Json& value);
ValueText valueText(const Tournament& tournament);

// An object written member by member in the order given. The members' texts
// are kept as given and joined once in done(): appending a megabyte-long
// tournament to a growing string would copy it again at every growth.
class ObjectText {
 public:
  ObjectText& add(std::string_view name, ValueText value);
  // The finished object; the members are moved out, so done() is called once.
  ValueText done();

 private:
  struct Member {
    std::string key;  // `"name":`, after a comma unless it is the first
    std::string value;
  };
  std::vector<Member> members_;
};

}  // namespace courtlark
