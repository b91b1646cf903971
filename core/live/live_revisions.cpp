/*
 * Gives saved states their revision numbers and applies accepted publications to a session. Each
 * function returns a changed copy and does not edit the session it is given. acceptLivePublication
 * uses isCurrentLivePublication to decide whether the pending state is settled.
 */
#include "live/live_revisions.hpp"

#include "common/time.hpp"

namespace courtlark {

AssignedRevision assignLiveRevision(const LiveShareSession& session, const std::string& updatedAt) {
  const bool alreadyWaiting = session.pendingRevision && session.pendingUpdatedAt == updatedAt;
  // Example: clientRevision 4 with pending 4 for updatedAt T. T again keeps 4, while a new
  // updatedAt U gets 5 and replaces the pending state.
  const int64_t revision = alreadyWaiting ? *session.pendingRevision : session.clientRevision + 1;
  AssignedRevision assigned{session, revision};
  assigned.session.clientRevision = revision;
  assigned.session.pendingRevision = revision;
  assigned.session.pendingUpdatedAt = updatedAt;
  assigned.session.terminal = false;
  return assigned;
}

bool isCurrentLivePublication(const LiveShareSession& session, int64_t revision,
                              const std::string& updatedAt) {
  // An empty pendingRevision never equals a revision, so once acceptance clears the pending state
  // no later answer counts as current.
  return session.pendingRevision == revision && session.pendingUpdatedAt == updatedAt;
}

AcceptedPublication acceptLivePublication(const LiveShareSession& session, int64_t revision,
                                          const std::string& updatedAt, int64_t serverSequence,
                                          int64_t now) {
  AcceptedPublication accepted{session, isCurrentLivePublication(session, revision, updatedAt)};
  accepted.session.serverSequence = serverSequence;
  accepted.session.publishedRevision = revision;
  accepted.session.lastPublishedAt = formatInstant(now);
  if (accepted.current) {
    accepted.session.pendingRevision.reset();
    accepted.session.pendingUpdatedAt.reset();
  }
  return accepted;
}

}  // namespace courtlark
