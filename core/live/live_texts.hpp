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

// The recovery control: its label (and status text) in each state.
inline constexpr const char* kWaitingForConnection = "Waiting for internet connection";
inline constexpr const char* kRetryPublishing = "Retry publishing live scores";
inline constexpr const char* kPublishingLiveScores = "Publishing live scores";
inline constexpr const char* kRecoveryControlLabel = "Live sharing recovery";

// The share panel's publishing status line.
inline constexpr const char* kStatusPublishing = "Publishing the latest locally saved scores\u2026";
inline constexpr const char* kStatusOffline =
    "Saved locally. Live sharing will retry when the service is available.";
inline constexpr const char* kStatusExpired =
    "This share has expired. Start a new share to continue.";
inline constexpr const char* kStatusError =
    "Live sharing needs attention. Start a new share to continue.";
inline constexpr const char* kStatusActive =
    "Live sharing is active. Updates publish after each local save.";
inline constexpr const char* kUnknownStatusPrefix = "Unknown live share status: ";

}  // namespace courtlark::live_texts
