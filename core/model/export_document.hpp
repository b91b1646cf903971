// The backup file and the stored payload of a tournament:
// {"format":"courtlark","schemaVersion":1,"exportedAt":…,"tournament":…}.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/json.hpp"

namespace courtlark {

// Validates the tournament and wraps it, members in their documented order.
Json makeExportDocument(const Json& tournament, int64_t exportedAt);

// The backup file's text: two-space indentation.
std::string serializeExportPretty(const Json& tournament, int64_t exportedAt);

// The same document without white space, as stored in the desktop database.
std::string serializeExportCompact(const Json& tournament, int64_t exportedAt);

// Reads a backup file or stored payload (a leading byte order mark is
// ignored) and gives the validated tournament as it was written.
Json parseTournamentExport(std::string_view text);

// Drops a leading UTF-8 byte order mark.
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace courtlark
