#include "api/value_text.hpp"

#include "common/json_text.hpp"
#include "model/tournament_text.hpp"

namespace courtlark {

ValueText valueText(const Json& value) { return {dumpCompact(value)}; }

ValueText valueText(const Tournament& tournament) { return {tournamentJsonText(tournament)}; }

ObjectText& ObjectText::add(std::string_view name, const ValueText& value) {
  TextBuffer key(name.size() + 8);
  JsonTextWriter(key).key(name, first_);
  first_ = false;
  json_ += key.view();
  json_ += value.json;
  return *this;
}

}  // namespace courtlark
