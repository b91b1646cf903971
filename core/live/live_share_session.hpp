// The live share session: what the desk keeps about the one share it runs,
// in the page's session storage, so that a reload of the window continues
// the share. The stored text is the page's to keep and may be anything by
// the time it is read again (an older build, another tool, a hand edit), so
// loading accepts or cleans it and never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/json.hpp"

namespace courtlark {

struct LiveShareSession {
  std::string tournamentId;
  std::string shareId;
  std::string publisherCapability;  // sent as the bearer credential
  std::string viewerUrl;
  std::string expiresAt;                        // as the service gave it; may not parse
  int64_t clientRevision = 1;                   // the highest revision the desk has assigned
  int64_t serverSequence = 1;                   // from the service's last answer
  std::optional<int64_t> publishedRevision;     // the last revision the service accepted
  std::optional<int64_t> pendingRevision;       // the newest saved state not yet accepted...
  std::optional<std::string> pendingUpdatedAt;  // ...and that state's updatedAt
  bool terminal = false;                        // the service refused the share for good
  std::optional<std::string> lastPublishedAt;
};

// Revisions and sequences are whole numbers a double holds exactly, as the
// page counts them.
inline constexpr int64_t kLargestLiveRevision = 9007199254740991;

// The stored text read back for the open tournament. No session unless the
// text is JSON, names that tournament, and carries the share's four texts
// (shareId, publisherCapability, viewerUrl, expiresAt); the other members are
// cleaned: a count that is not a whole number of at least 1 reads as 1 (or
// as absent when optional), an optional text of another type as absent,
// `terminal` as true only when stored as true. Members this record does not
// know are dropped. Hostile text costs time linear in its size.
std::optional<LiveShareSession> loadLiveShareSession(std::string_view storedText,
                                                     const std::string& tournamentId);

// A session handed over by the page, which holds what loading or the core's
// other rules gave it. Unlike loading, nothing is cleaned: a member of the
// wrong type fails with a sentence that names it. `terminal` may be absent.
LiveShareSession liveShareSessionFromJson(const Json& value);

// The record as stored: the members in the order above, absent ones left out.
Json toJson(const LiveShareSession& session);

// The share has run out: expiresAt parses as an instant that is not later
// than now. An expiry that does not parse never runs out on the desk's side.
bool isExpired(const LiveShareSession& session, int64_t now);

// The share may publish: not refused for good and not expired.
bool isActive(const LiveShareSession& session, int64_t now);

}  // namespace courtlark
