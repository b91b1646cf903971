// The fixed texts and numbers of live sharing inside the core. The words the
// snapshot shares with the printed documents ("TBD", "Round 3", "Court 2")
// are in model/display_labels.hpp.
#pragma once

namespace courtlark::live_texts {

inline constexpr int kSnapshotSchemaVersion = 1;

inline constexpr const char* kCompletedStatus = "completed";  // as stored
inline constexpr const char* kCompleteStatus = "complete";    // as published
inline constexpr const char* kScheduledStatus = "scheduled";
inline constexpr const char* kPoolType = "pool";
inline constexpr const char* kPlayoffType = "playoff";

// Reading the service's answers.
inline constexpr const char* kInvalidResponse =
    "The live sharing service returned an invalid response.";
inline constexpr const char* kServiceUnavailable = "The live sharing service is unavailable.";
inline constexpr const char* kDivisionNotFound = "This division is not in the tournament.";

// Statuses that a later try may cure although they are refusals.
inline constexpr int kRequestTimeoutStatus = 408;
inline constexpr int kTooEarlyStatus = 425;
inline constexpr int kTooManyRequestsStatus = 429;

// The publisher's pure rules, refusing what the page hands over.
inline constexpr const char* kUnknownRecoveryStatePrefix = "Unknown live recovery state: ";
inline constexpr const char* kUnknownRecoveryEventPrefix = "Unknown live recovery event: ";
// "The live share session has an invalid {member}."
inline constexpr const char* kInvalidSessionPrefix = "The live share session has an invalid ";

}  // namespace courtlark::live_texts
