// The fixed texts and numbers of the live viewer: what a spectator reads on
// the page, apart from local times and dates, which the page writes in the
// spectator's own locale.
#pragma once

#include <cstddef>
#include <cstdint>

namespace courtlark::viewer_texts {

// The viewer link: a share id of hexadecimal digits and a capability of
// URL-safe base-64 characters, each within these lengths.
inline constexpr size_t kShareIdMinLength = 32;
inline constexpr size_t kShareIdMaxLength = 128;
inline constexpr size_t kCapabilityMinLength = 40;
inline constexpr size_t kCapabilityMaxLength = 128;
inline constexpr const char* kLinkParameter = "live";

// Reconnecting: the first wait, doubled per attempt up to this exponent
// (750, 1 500, 3 000, 6 000, 12 000 and then always 24 000 ms).
inline constexpr int64_t kReconnectBaseDelayMs = 750;
inline constexpr int64_t kReconnectMaxExponent = 5;

// The connection states as the page names them.
inline constexpr const char* kStateLoading = "loading";
inline constexpr const char* kStateLive = "live";
inline constexpr const char* kStateReconnecting = "reconnecting";
inline constexpr const char* kStateDisconnected = "disconnected";
inline constexpr const char* kStateExpired = "expired";
inline constexpr const char* kStateRevoked = "revoked";
inline constexpr const char* kStateError = "error";
inline constexpr const char* kUnknownStatePrefix = "Unknown live viewer state: ";

// The refresh control in each state: the status text, then its label.
inline constexpr const char* kStatusLoading = "Loading";
inline constexpr const char* kStatusLive = "Live";
inline constexpr const char* kStatusReconnecting = "Reconnecting";
inline constexpr const char* kStatusDisconnected = "Disconnected";
inline constexpr const char* kStatusExpired = "Expired";
inline constexpr const char* kStatusRevoked = "Ended";
inline constexpr const char* kStatusError = "Unavailable";
inline constexpr const char* kControlLoading = "Loading live scores";
inline constexpr const char* kControlRefresh = "Refresh live scores";
inline constexpr const char* kControlRetrying = "Retrying live score connection";
inline constexpr const char* kControlRetry = "Retry live score connection";
inline constexpr const char* kControlExpired = "Live score share expired";
inline constexpr const char* kControlRevoked = "Live score sharing ended";
inline constexpr const char* kToneRed = "red";
inline constexpr const char* kToneAmber = "amber";

// When the refresh control shows.
inline constexpr const char* kControlHidden = "hidden";
inline constexpr const char* kControlShown = "shown";
inline constexpr const char* kControlLater = "later";

// Filters.
inline constexpr const char* kAllDivisions = "all";  // also "all" statuses
inline constexpr const char* kFilterScheduled = "scheduled";
inline constexpr const char* kFilterCompleted = "completed";

// Match statuses as the snapshot carries them.
inline constexpr const char* kMatchComplete = "complete";
inline constexpr const char* kMatchInProgress = "in-progress";
inline constexpr const char* kPlayoffType = "playoff";
inline constexpr const char* kPoolKind = "pool";

// The status line and the empty states.
inline constexpr const char* kShowingPrefix = "Showing ";
inline constexpr const char* kShowingOf = " of ";
inline constexpr const char* kShowingSuffix = " matches";
inline constexpr const char* kJoin = " \u00b7 ";
inline constexpr const char* kAllDivisionsLabel = "All divisions";
inline constexpr const char* kAllMatchesLabel = "All matches";
inline constexpr const char* kScheduledLabel = "Scheduled";
inline constexpr const char* kCompletedLabel = "Completed";
inline constexpr const char* kInProgressLabel = "In progress";
inline constexpr const char* kOpenQuote = "\u201c";
inline constexpr const char* kCloseQuote = "\u201d";
inline constexpr const char* kNoMatchingNames = "No matching names";
inline constexpr const char* kNoMatchingScores = "No matching scores";
inline constexpr const char* kNoPrefix = "No ";
inline constexpr const char* kMatchesWord = "matches";
inline constexpr const char* kQueryPrefix = " for \u201c";
inline constexpr const char* kUsingFilters = " using the above filters.";
inline constexpr const char* kNothingPublishedHeading = "No matches have been published yet";
inline constexpr const char* kNothingPublishedText =
    "The organizer has not published any matches in this scope.";

// Division cards and their sections.
inline constexpr const char* kCollapsePrefix = "Collapse ";
inline constexpr const char* kExpandPrefix = "Expand ";
inline constexpr const char* kStandingsLabel = "Standings";
// Counts: "1 match", "3 matches"; "1 team"; "2 pools".
inline constexpr const char* kMatchWord = "match";
inline constexpr const char* kTeamWord = "team";
inline constexpr const char* kTeamsWord = "teams";
inline constexpr const char* kPoolWord = "pool";
inline constexpr const char* kPoolsWord = "pools";
inline constexpr const char* kUnknownTeam = "Team";
inline constexpr const char* kUnknownPoolKey = "pool-unknown";
inline constexpr const char* kUnassignedPool = "Unassigned pool";
inline constexpr const char* kEmptyPool = "No matches in this pool match the current filters.";
inline constexpr const char* kEmptyPlayoffs = "No playoff matches match the current filters.";

// The sections a spectator can open and close.
inline constexpr const char* kSectionDivision = "division";
inline constexpr const char* kSectionStandings = "standings";
inline constexpr const char* kSectionPlayoffs = "playoffs";
inline constexpr const char* kSectionPool = "pool";
inline constexpr const char* kUnknownSectionPrefix = "Unknown live viewer section: ";

// Match cards.
inline constexpr const char* kCourtTbd = "Court TBD";
inline constexpr const char* kRoundTbd = "Round TBD";
inline constexpr const char* kPlayoffsStage = "Playoffs";
inline constexpr const char* kNoScore = "\u2014";
inline constexpr const char* kScoreSuffix = " score";

}  // namespace courtlark::viewer_texts
