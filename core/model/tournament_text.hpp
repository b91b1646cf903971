// The tournament record straight to and from JSON text, without a Json tree
// in between. A tournament crosses the core's door on almost every call, and
// a large one is over a megabyte, so these are the door's fast paths.
#pragma once

#include <optional>
#include <string>

#include "common/json_scanner.hpp"
#include "model/records.hpp"

namespace courtlark {

// The same bytes as dumpCompact(toJson(tournament)).
std::string tournamentJsonText(const Tournament& tournament);

// Reads a tournament object at the scanner's position. It reads only the
// common form: every member known, present once and of its documented type.
// Anything else (unknown members, a damaged record, text that is not JSON)
// fails the scanner, and the caller reads the text with parseJsonText and
// tournamentFromJson instead, which give the value or the sentence. Whatever
// this reads equals what those give for the same text.
std::optional<Tournament> readTournamentText(JsonScanner& scanner);

}  // namespace courtlark
