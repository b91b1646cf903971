// Holds the door's fast paths to the general ones on arbitrary bytes, with
// nlohmann's reader as the reference (parseJsonText has a fast path of its
// own, on the same scanner). As JSON: parseJsonText gives what nlohmann
// gives. As a tournament text: whatever readTournamentText takes, the general
// reader takes too and reads the same record; every record the general
// reader takes is written by tournamentJsonText with the bytes of
// dumpCompact. As door arguments (the bytes themselves, and the bytes as the
// tournament of an argument object): invoke answers as invokeParsed does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/messages.hpp"
#include "api/registry.hpp"
#include "common/failure.hpp"
#include "common/json.hpp"
#include "common/json_scanner.hpp"
#include "model/record_json.hpp"
#include "model/tournament_text.hpp"

namespace {

using namespace courtlark;

std::optional<Tournament> fastRead(std::string_view text) {
  JsonScanner scanner(text);
  std::optional<Tournament> t = readTournamentText(scanner);
  if (t && !scanner.atEnd()) return std::nullopt;
  return t;
}

// nlohmann's reading within parseJsonText's nesting limit.
std::optional<Json> nlohmannRead(std::string_view text) { return parseJsonTextGenerally(text); }

std::optional<Tournament> generalRead(const std::optional<Json>& json) {
  if (!json) return std::nullopt;
  try {
    return tournamentFromJson(*json);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// planSchedule makes no new ids and reads no clock, so both answers must be
// the same bytes.
void checkDoor(const std::string& text) {
  const Registry& door = coreRegistry();
  const std::string answer = door.invoke("planSchedule", text);
  if (const std::optional<Json> arguments = nlohmannRead(text)) {
    if (answer != dumpCompact(door.invokeParsed("planSchedule", *arguments))) __builtin_trap();
  } else {
    static const std::string notJson =
        dumpCompact(Json{{"ok", false}, {"error", api::kArgumentsNotJson}});
    if (answer != notJson) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::optional<Json> json = nlohmannRead(text);
  const std::optional<Json> parsed = parseJsonText(text);
  if (parsed.has_value() != json.has_value()) __builtin_trap();
  // nlohmann's own dump tells integers from doubles and the signs of zeros
  // apart, which dumpCompact (written as JavaScript writes) does not.
  if (parsed && (*parsed != *json || parsed->dump() != json->dump())) __builtin_trap();

  const std::optional<Tournament> fast = fastRead(text);
  const std::optional<Tournament> general = generalRead(json);
  if (fast) {
    if (!general || !(*fast == *general)) __builtin_trap();
    // Equal records can still differ in the sign of a zero.
    if (tournamentJsonText(*fast) != tournamentJsonText(*general)) __builtin_trap();
  }
  if (general && tournamentJsonText(*general) != dumpCompact(toJson(*general))) __builtin_trap();

  checkDoor(text);
  checkDoor("{\"random\":[0.5],\"tournament\":" + text + "}");
  return 0;
}
