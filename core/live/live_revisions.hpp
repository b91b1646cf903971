// Revision numbers of a live share. Each saved state the desk publishes gets
// a number one above the highest it has given, so that the service can tell
// newer from older; a state replaced while it waited is never sent, so the
// numbers sent may skip. A state that was already waiting under a number
// (the same updatedAt, as after a reload) keeps it, so that sending it again
// repeats the revision with the same content.
//
// Publications are answered one after another, but the newest saved state
// may have moved on meanwhile: an answer is current only while the session
// still waits for exactly the state it answers.
#pragma once

#include <cstdint>
#include <string>

#include "live/live_share_session.hpp"

namespace courtlark {

struct AssignedRevision {
  LiveShareSession session;
  int64_t revision = 1;
};

// The session after giving the saved state with this updatedAt its
// revision: the revision becomes clientRevision and pendingRevision, the
// updatedAt pendingUpdatedAt, and the share is no longer terminal.
AssignedRevision assignLiveRevision(const LiveShareSession& session, const std::string& updatedAt);

// The session still waits for this publication's state.
bool isCurrentLivePublication(const LiveShareSession& session, int64_t revision,
                              const std::string& updatedAt);

struct AcceptedPublication {
  LiveShareSession session;
  bool current = false;
};

// The session after the service accepted the state with this revision and
// updatedAt, answering with serverSequence at `now`. The revision counts as
// published either way; the pending state is cleared only when the answer
// is current, since otherwise a newer state still waits.
AcceptedPublication acceptLivePublication(const LiveShareSession& session, int64_t revision,
                                          const std::string& updatedAt, int64_t serverSequence,
                                          int64_t now);

}  // namespace courtlark
