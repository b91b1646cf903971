// Feeds arbitrary bytes to the readers of stored and backed-up tournaments
// and to the door itself. Every input must end in a value or a sentence.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "api/registry.hpp"
#include "common/failure.hpp"
#include "model/export_document.hpp"
#include "model/local_document.hpp"
#include "model/member_order.hpp"
#include "model/record_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const courtlark::Json tournament = courtlark::parseTournamentExport(text);
    // What reads back must write again and read back the same.
    const std::string again = courtlark::serializeExportCompact(tournament, 0);
    if (courtlark::parseTournamentExport(again) != courtlark::orderTournamentMembers(tournament)) {
      __builtin_trap();
    }
    try {
      courtlark::toJson(courtlark::tournamentFromJson(tournament));
    } catch (const courtlark::Failure&) {
    }
  } catch (const courtlark::Failure&) {
  }
  try {
    courtlark::parseLocalTournamentsDocument(text);
  } catch (const courtlark::Failure&) {
  }
  const std::string answer = courtlark::coreRegistry().invoke("parseTournamentExport", text);
  if (answer.rfind("{\"ok\":", 0) != 0) __builtin_trap();
  return 0;
}
