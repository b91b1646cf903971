/*
 * Builds answer texts: a Json value through dumpCompact, a tournament through tournamentJsonText,
 * and ObjectText members joined into one object in done().
 */
#include "api/value_text.hpp"

#include "common/json_text.hpp"
#include "model/tournament_text.hpp"

namespace courtlark {

ValueText valueText(const Json& value) { return {dumpCompact(value)}; }

ValueText valueText(const Tournament& tournament) { return {tournamentJsonText(tournament)}; }

ObjectText& ObjectText::add(std::string_view name, ValueText value) {
  TextBuffer key(name.size() + 8);
  // The first key has no leading comma; whether members_ is still empty decides this.
  JsonTextWriter(key).key(name, members_.empty());
  members_.push_back({key.take(), std::move(value.json)});
  return *this;
}

ValueText ObjectText::done() {
  size_t size = 2;  // the braces
  for (const Member& member : members_) size += member.key.size() + member.value.size();
  std::string json;
  // The exact size plus kAnswerEnvelopeRoom, so the door's wrapping fits in the same allocation.
  json.reserve(size + kAnswerEnvelopeRoom);
  json += '{';
  for (const Member& member : members_) {
    json += member.key;
    json += member.value;
  }
  json += '}';
  // After the clear, a second done() gives `{}`.
  members_.clear();
  return {std::move(json)};
}

}  // namespace courtlark
