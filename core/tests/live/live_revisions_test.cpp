#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/time.hpp"
#include "live/live_revisions.hpp"

namespace courtlark {
namespace {

const char* const kSave1 = "2025-06-01T10:00:01.000Z";
const char* const kSave2 = "2025-06-01T10:00:02.000Z";
const char* const kSave3 = "2025-06-01T10:00:03.000Z";

// A share just started: its initial snapshot is revision 1, accepted.
LiveShareSession newShare() {
  LiveShareSession session;
  session.tournamentId = "t1";
  session.shareId = "share-9";
  session.publisherCapability = "pub-secret";
  session.viewerUrl = "https://live.example/?live=share-9#view-secret";
  session.expiresAt = "2025-06-02T12:00:00.000Z";
  session.clientRevision = 1;
  session.serverSequence = 1;
  session.publishedRevision = 1;
  session.lastPublishedAt = "2025-06-01T10:00:00.000Z";
  return session;
}

int64_t at(const char* instant) { return parseInstant(instant).value(); }

// Three saves, the last two made while the first is being published: the
// middle one is replaced while it waits and never sent, so the revisions
// sent are 2 and then 4, and the late answer to 2 leaves 4 pending.
TEST(LiveRevisions, SavesDuringAPublicationSkipANumber) {
  LiveShareSession session = newShare();
  std::vector<int64_t> sent;

  AssignedRevision first = assignLiveRevision(session, kSave1);
  session = first.session;
  sent.push_back(first.revision);  // the loop takes it at once

  session = assignLiveRevision(session, kSave2).session;               // waits
  const AssignedRevision third = assignLiveRevision(session, kSave3);  // replaces it
  session = third.session;
  EXPECT_EQ(third.revision, 4);
  EXPECT_EQ(session.clientRevision, 4);

  const AcceptedPublication late =
      acceptLivePublication(session, first.revision, kSave1, 8, at("2025-06-01T10:00:04.000Z"));
  EXPECT_FALSE(late.current);
  EXPECT_EQ(late.session.serverSequence, 8);
  EXPECT_EQ(late.session.publishedRevision, 2);
  EXPECT_EQ(late.session.lastPublishedAt, "2025-06-01T10:00:04.000Z");
  EXPECT_EQ(late.session.pendingRevision, 4);
  EXPECT_EQ(late.session.pendingUpdatedAt, kSave3);
  session = late.session;

  sent.push_back(third.revision);
  const AcceptedPublication answered =
      acceptLivePublication(session, third.revision, kSave3, 9, at("2025-06-01T10:00:05.250Z"));
  EXPECT_TRUE(answered.current);
  EXPECT_EQ(answered.session.serverSequence, 9);
  EXPECT_EQ(answered.session.publishedRevision, 4);
  EXPECT_EQ(answered.session.lastPublishedAt, "2025-06-01T10:00:05.250Z");
  EXPECT_FALSE(answered.session.pendingRevision);
  EXPECT_FALSE(answered.session.pendingUpdatedAt);
  EXPECT_EQ(answered.session.clientRevision, 4);

  EXPECT_EQ(sent, (std::vector<int64_t>{2, 4}));
}

// Giving a saved state its revision, from sessions in different situations.
TEST(LiveRevisions, Assignment) {
  struct Case {
    const char* what;
    int64_t clientRevision;
    std::optional<int64_t> pendingRevision;
    std::optional<std::string> pendingUpdatedAt;
    const char* updatedAt;
    int64_t revision;
  };
  const std::vector<Case> cases = {
      {"first save of a new share", 1, std::nullopt, std::nullopt, kSave1, 2},
      {"the waiting state again, as after a reload", 5, 5, kSave2, kSave2, 5},
      {"a newer state replaces the waiting one", 5, 5, kSave2, kSave3, 6},
      {"the last published state saved again", 5, std::nullopt, std::nullopt, kSave2, 6},
      {"a waiting number under a cleaned-up count", 1, 5, kSave2, kSave2, 5},
  };
  for (const Case& c : cases) {
    LiveShareSession session = newShare();
    session.clientRevision = c.clientRevision;
    session.pendingRevision = c.pendingRevision;
    session.pendingUpdatedAt = c.pendingUpdatedAt;
    session.terminal = true;
    const AssignedRevision assigned = assignLiveRevision(session, c.updatedAt);
    EXPECT_EQ(assigned.revision, c.revision) << c.what;
    EXPECT_EQ(assigned.session.clientRevision, c.revision) << c.what;
    EXPECT_EQ(assigned.session.pendingRevision, c.revision) << c.what;
    EXPECT_EQ(assigned.session.pendingUpdatedAt, c.updatedAt) << c.what;
    EXPECT_FALSE(assigned.session.terminal) << c.what;
    // What the service saw so far is untouched.
    EXPECT_EQ(assigned.session.publishedRevision, 1) << c.what;
    EXPECT_EQ(assigned.session.serverSequence, 1) << c.what;
    EXPECT_EQ(assigned.session.lastPublishedAt, session.lastPublishedAt) << c.what;
  }
}

// A reload between the save and its publication: the stored session is read
// back and the same state is given the number it already had.
TEST(LiveRevisions, AReloadKeepsTheWaitingNumber) {
  const AssignedRevision before = assignLiveRevision(newShare(), kSave1);
  const auto reloaded = loadLiveShareSession(dumpCompact(toJson(before.session)), "t1");
  ASSERT_TRUE(reloaded);
  const AssignedRevision again = assignLiveRevision(*reloaded, kSave1);
  EXPECT_EQ(again.revision, before.revision);
  EXPECT_EQ(toJson(again.session), toJson(before.session));
}

// An answer is current only while the session still waits for its state.
TEST(LiveRevisions, CurrentAnswers) {
  struct Case {
    const char* what;
    std::optional<int64_t> pendingRevision;
    std::optional<std::string> pendingUpdatedAt;
    int64_t revision;
    const char* updatedAt;
    bool current;
  };
  const std::vector<Case> cases = {
      {"still waiting for it", 4, kSave3, 4, kSave3, true},
      {"a newer state waits", 4, kSave3, 2, kSave1, false},
      {"same number, other state", 4, kSave3, 4, kSave2, false},
      {"same state, other number", 4, kSave3, 3, kSave3, false},
      {"nothing waits any more", std::nullopt, std::nullopt, 4, kSave3, false},
  };
  for (const Case& c : cases) {
    LiveShareSession session = newShare();
    session.clientRevision = 4;
    session.pendingRevision = c.pendingRevision;
    session.pendingUpdatedAt = c.pendingUpdatedAt;
    EXPECT_EQ(isCurrentLivePublication(session, c.revision, c.updatedAt), c.current) << c.what;
    const AcceptedPublication accepted =
        acceptLivePublication(session, c.revision, c.updatedAt, 3, at(kSave3));
    EXPECT_EQ(accepted.current, c.current) << c.what;
    EXPECT_EQ(accepted.session.publishedRevision, c.revision) << c.what;
    EXPECT_EQ(accepted.session.pendingRevision, c.current ? std::nullopt : c.pendingRevision)
        << c.what;
    EXPECT_EQ(accepted.session.pendingUpdatedAt, c.current ? std::nullopt : c.pendingUpdatedAt)
        << c.what;
  }
}

// The desk records the service's sequence as given and never compares it.
TEST(LiveRevisions, TheServiceSequenceIsTakenAsGiven) {
  LiveShareSession session = newShare();
  session.serverSequence = 40;
  const AssignedRevision assigned = assignLiveRevision(session, kSave1);
  const AcceptedPublication accepted =
      acceptLivePublication(assigned.session, assigned.revision, kSave1, 3, at(kSave2));
  EXPECT_EQ(accepted.session.serverSequence, 3);
}

}  // namespace
}  // namespace courtlark
