// The fixed sentences of the tournament record and its documents.
#pragma once

namespace courtlark::messages {

// validateTournament, in the order in which its checks run.
inline constexpr const char* kNotATournament =
    "Tournament export must contain a tournament object.";
inline constexpr const char* kMissingId = "Tournament export is missing an id.";
inline constexpr const char* kMissingName = "Tournament export is missing a name.";
inline constexpr const char* kMissingDate = "Tournament export is missing a date.";
inline constexpr const char* kInvalidLocation = "Tournament export has invalid location.";
inline constexpr const char* kInvalidCourtCount =
    "Tournament export has invalid court count.";
inline constexpr const char* kMissingCreatedAt = "Tournament export is missing createdAt.";
inline constexpr const char* kMissingUpdatedAt = "Tournament export is missing updatedAt.";
inline constexpr const char* kInvalidDivisions = "Tournament export has invalid divisions.";
inline constexpr const char* kInvalidTeams = "Tournament export has invalid teams.";
inline constexpr const char* kInvalidPools = "Tournament export has invalid pools.";
inline constexpr const char* kInvalidMemberships =
    "Tournament export has invalid pool memberships.";
inline constexpr const char* kInvalidMatches = "Tournament export has invalid matches.";
inline constexpr const char* kInvalidPlayoffMatches =
    "Tournament export has invalid playoff matches.";
inline constexpr const char* kInvalidDraws = "Tournament export has invalid standings draws.";
inline constexpr const char* kInvalidGeneration =
    "Tournament export has invalid generation state.";

// parseTournamentExport.
inline constexpr const char* kExportNotJson = "That file is not valid JSON.";
inline constexpr const char* kNotAnExport =
    "That file is not a valid Courtlark tournament export.";
inline constexpr const char* kUnsupportedSchemaPrefix =
    "Unsupported tournament export schema version: ";

// parseLocalTournamentsDocument.
inline constexpr const char* kSavedNotJson =
    "Saved tournament data is not valid JSON. Exported backups are still available.";
inline constexpr const char* kSavedInvalidFormat = "Saved tournament data has an invalid format.";
inline constexpr const char* kSavedOtherVersion =
    "Saved tournament data was not created by the current Courtlark version. Start a new "
    "tournament or import a current backup.";

// serializeLocalTournamentsDocument given something other than a list.
inline constexpr const char* kInvalidTournamentList = "Saved tournaments must be a list.";

// Reading a record element that the top-level checks let through; the word
// names the record ("division", "playoff match", ...).
inline constexpr const char* kDamagedRecordPrefix = "Tournament data has an invalid ";

// An instant argument that is not ISO 8601 UTC text.
inline constexpr const char* kInvalidInstant = "That time is not a valid ISO 8601 instant.";

}  // namespace courtlark::messages
