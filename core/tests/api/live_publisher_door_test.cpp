/*
 * Tests the publisher-side live operations through the text door, the way the page calls it:
 * arguments are serialized to compact JSON and the reply text is parsed back. It covers the
 * recovery state machine and the wording of its argument errors. It also covers loading a stored
 * session and judging whether a session is active or expired. The rest assigns a revision before
 * publishing, accepts or ignores the service's reply, and checks the words and flags the desk
 * shows. Most cases start from the shared session() fixture and change one member.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/registry.hpp"

namespace courtlark {
namespace {

// Through the door as the page calls it: arguments as JSON text.
Json call(const std::string& op, const Json& args) {
  // A text round trip on every call, so these tests also cover how the registry parses and writes
  // JSON text.
  return Json::parse(coreRegistry().invoke(op, dumpCompact(args)));
}

// A refusal is recorded as a failure, but the test goes on with null, so one bad case does not
// hide the others.
Json value(const std::string& op, const Json& args) {
  const Json answer = call(op, args);
  EXPECT_EQ(answer.at("ok"), true) << op << " " << answer.dump();
  // value() with a default gives null when the answer has no "value" member, without throwing.
  return answer.value("value", Json());
}

std::string error(const std::string& op, const Json& args) {
  const Json answer = call(op, args);
  // An unexpected success is returned as text, so the failed comparison prints the whole answer.
  if (answer.at("ok") != false) return "accepted: " + answer.dump();
  return answer.at("error").get<std::string>();
}

// The fixture has clientRevision 3, publishedRevision 3 and serverSequence 5, with no pending
// revision, so it is idle and fully published.
Json session() {
  return Json::parse(R"({"tournamentId":"t1","shareId":"share-9",
    "publisherCapability":"pub-secret","viewerUrl":"https://live.example/?live=share-9",
    "expiresAt":"2025-06-02T12:00:00.000Z","clientRevision":3,"serverSequence":5,
    "publishedRevision":3,"terminal":false,"lastPublishedAt":"2025-06-01T09:00:00.000Z"})");
}

// Each row is one transition. The event flags decide between branches. For example, "online" while
// offline-visible goes to "retrying" only when work is outstanding, and to "hidden" otherwise.
TEST(LivePublisherDoor, RecoveryStates) {
  struct Case {
    const char* state;
    Json event;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"offline-visible", {{"type", "online"}, {"outstanding", true}}, "retrying"},
      {"offline-visible", {{"type", "online"}}, "hidden"},  // flags default to false
      {"hidden", {{"type", "publish-started"}, {"preserveVisible", true}}, "retrying"},
      {"hidden", {{"type", "publish-failed"}, {"online", true}}, "retryable"},
      {"retrying", {{"type", "reset"}, {"terminal", true}}, "terminal"},
      {"reconnecting-delay", {{"type", "retry-delay-elapsed"}, {"outstanding", true}}, "retryable"},
      {"offline-delay", {{"type", "offline-delay-elapsed"}}, "offline-visible"},
      {"retryable", {{"type", "offline-start"}}, "offline-visible"},
      {"reconnecting-delay", {{"type", "publish-succeeded"}}, "hidden"},
      {"hidden", {{"type", "terminal"}}, "terminal"},
      // Flags of other events are no concern of this one, whatever their type.
      {"hidden", {{"type", "online"}, {"terminal", "yes"}, {"online", true}}, "hidden"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(value("nextLiveRecoveryState", {{"state", c.state}, {"event", c.event}}), c.expected)
        << c.state << " " << c.event.dump();
  }
}

// Each row breaks one argument. A missing event member is named by its own name, as in "type" or
// "outstanding", not by a path. A flag that is null or a number is refused rather than read as
// false.
TEST(LivePublisherDoor, RecoveryArgumentSentences) {
  struct Case {
    Json args;
    const char* error;
  };
  const Json online = {{"type", "online"}};
  const std::vector<Case> cases = {
      {{{"state", "asleep"}, {"event", online}}, "Unknown live recovery state: asleep."},
      {{{"state", "hidden"}, {"event", {{"type", "offline"}}}},
       "Unknown live recovery event: offline."},
      {{{"event", online}}, "The argument state is missing."},
      {{{"state", 3}, {"event", online}}, "The argument state must be a string."},
      {{{"state", "hidden"}}, "The argument event is missing."},
      {{{"state", "hidden"}, {"event", "online"}}, "The argument event must be an object."},
      {{{"state", "hidden"}, {"event", Json::object()}}, "The argument type is missing."},
      {{{"state", "hidden"}, {"event", {{"type", "online"}, {"outstanding", 1}}}},
       "The argument outstanding must be true or false."},
      {{{"state", "hidden"}, {"event", {{"type", "reset"}, {"terminal", nullptr}}}},
       "The argument terminal must be true or false."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error("nextLiveRecoveryState", c.args), c.error) << c.args.dump();
  }
}

TEST(LivePublisherDoor, LoadingASession) {
  Json stored = session();
  // A clientRevision of 0 is expected to load as 1, a non-boolean terminal as false, and unknown
  // members such as "extra" to be dropped. So cleaned differs from the fixture only in
  // clientRevision.
  stored["clientRevision"] = 0;
  stored["terminal"] = "true";
  stored["extra"] = {1, 2};
  Json cleaned = session();
  cleaned["clientRevision"] = 1;
  EXPECT_EQ(value("loadLiveShareSession", {{"text", dumpCompact(stored)}, {"tournamentId", "t1"}}),
            cleaned);

  // A session stored for another tournament, text that is not JSON, empty text and a null text all
  // load as ok with a null value. Nothing stored is an ordinary result, not an error.
  for (const Json& text : {Json(dumpCompact(stored)), Json("not json"), Json(""), Json(nullptr)}) {
    const Json answer = call("loadLiveShareSession", {{"text", text}, {"tournamentId", "t2"}});
    EXPECT_EQ(answer, Json::parse(R"({"ok":true,"value":null})")) << text.dump();
  }
  // A hostile stored text passes the door as a string and still gives null.
  EXPECT_EQ(
      value("loadLiveShareSession", {{"text", std::string(1 << 20, '[')}, {"tournamentId", "t1"}}),
      nullptr);

  EXPECT_EQ(error("loadLiveShareSession", {{"tournamentId", "t1"}}),
            "The argument text is missing.");
  // A null text is accepted above, but a number is refused, so only a string or null passes.
  EXPECT_EQ(error("loadLiveShareSession", {{"text", 5}, {"tournamentId", "t1"}}),
            "The argument text must be a string.");
  EXPECT_EQ(error("loadLiveShareSession", {{"text", "{}"}}),
            "The argument tournamentId is missing.");
}

TEST(LivePublisherDoor, SessionState) {
  struct Case {
    const char* expiresAt;
    bool terminal;
    const char* now;
    Json expected;
  };
  // Expiry is inclusive. One millisecond before expiresAt the session is active, and at that exact
  // instant it is expired. A terminal session is inactive without being expired. An expiresAt that
  // does not parse, such as "in a week", is judged neither expired nor inactive.
  const std::vector<Case> cases = {
      {"2025-06-02T12:00:00.000Z",
       false,
       "2025-06-02T11:59:59.999Z",
       {{"expired", false}, {"active", true}}},
      {"2025-06-02T12:00:00.000Z",
       false,
       "2025-06-02T12:00:00.000Z",
       {{"expired", true}, {"active", false}}},
      {"2025-06-02T12:00:00.000Z",
       true,
       "2025-06-01T12:00:00.000Z",
       {{"expired", false}, {"active", false}}},
      {"in a week", false, "2099-01-01T00:00:00.000Z", {{"expired", false}, {"active", true}}},
  };
  for (const Case& c : cases) {
    Json given = session();
    given["expiresAt"] = c.expiresAt;
    given["terminal"] = c.terminal;
    EXPECT_EQ(value("liveShareSessionState", {{"session", given}, {"now", c.now}}), c.expected)
        << c.expiresAt << " at " << c.now;
  }
  // Without `now` the clock decides: this share ran out long ago.
  EXPECT_EQ(value("liveShareSessionState", {{"session", session()}}).at("expired"), true);
}

TEST(LivePublisherDoor, RevisionsThroughTheDoor) {
  // Assigning raises clientRevision from 3 to 4 and records it as pendingRevision, together with
  // the given updatedAt. The same number comes back as "revision".
  const Json assigned = value("assignLiveRevision",
                              {{"session", session()}, {"updatedAt", "2025-06-01T10:00:00.000Z"}});
  const std::string pendingText =
      R"({"tournamentId":"t1","shareId":"share-9","publisherCapability":"pub-secret",)"
      R"("viewerUrl":"https://live.example/?live=share-9",)"
      R"("expiresAt":"2025-06-02T12:00:00.000Z","clientRevision":4,"serverSequence":5,)"
      R"("publishedRevision":3,"pendingRevision":4,"pendingUpdatedAt":"2025-06-01T10:00:00.000Z",)"
      R"("terminal":false,"lastPublishedAt":"2025-06-01T09:00:00.000Z"})";
  // The exact compact text is compared, so the pending members must sit between publishedRevision
  // and terminal.
  EXPECT_EQ(dumpCompact(assigned), R"({"session":)" + pendingText + R"(,"revision":4})");

  const Json pending = Json::parse(pendingText);
  const Json args = {{"session", pending},
                     {"revision", 4},
                     {"updatedAt", "2025-06-01T10:00:00.000Z"},
                     {"serverSequence", 6},
                     {"now", "2025-06-01T10:00:01.500Z"}};
  // Revision 4 matches the pending one, so the publication is current. Accepting it stores
  // serverSequence 6, moves publishedRevision to 4, drops both pending members and stamps
  // lastPublishedAt with "now".
  EXPECT_EQ(value("isCurrentLivePublication", args), true);
  const Json accepted = value("acceptLivePublication", args);
  EXPECT_EQ(accepted.at("current"), true);
  EXPECT_EQ(
      dumpCompact(accepted.at("session")),
      R"({"tournamentId":"t1","shareId":"share-9","publisherCapability":"pub-secret",)"
      R"("viewerUrl":"https://live.example/?live=share-9",)"
      R"("expiresAt":"2025-06-02T12:00:00.000Z","clientRevision":4,"serverSequence":6,)"
      R"("publishedRevision":4,"terminal":false,"lastPublishedAt":"2025-06-01T10:00:01.500Z"})");

  Json late = args;
  // A reply for revision 3 is stale next to pending 4. It is reported as not current, and the
  // session keeps its pending and published revisions.
  late["revision"] = 3;
  EXPECT_EQ(value("isCurrentLivePublication", late), false);
  const Json kept = value("acceptLivePublication", late);
  EXPECT_EQ(kept.at("current"), false);
  EXPECT_EQ(kept.at("session").at("pendingRevision"), 4);
  EXPECT_EQ(kept.at("session").at("publishedRevision"), 3);
}

TEST(LivePublisherDoor, RevisionArgumentSentences) {
  const Json base = {{"session", session()},
                     {"revision", 4},
                     {"updatedAt", "2025-06-01T10:00:00.000Z"},
                     {"serverSequence", 6},
                     {"now", "2025-06-01T10:00:01.500Z"}};
  struct Case {
    const char* op;
    const char* member;
    Json value;  // null: left out
    const char* error;
  };
  // Revisions and sequences must be whole numbers of at least 1. A fraction or a numeric string
  // gets the plain "whole number" sentence, and a bad time gets one sentence whatever its shape.
  // The session given as the text "{}" is refused because it is not an object.
  const std::vector<Case> cases = {
      {"assignLiveRevision", "session", nullptr, "The argument session is missing."},
      {"assignLiveRevision", "session", "{}", "The argument session must be an object."},
      {"assignLiveRevision", "updatedAt", nullptr, "The argument updatedAt is missing."},
      {"assignLiveRevision", "updatedAt", 17, "The argument updatedAt must be a string."},
      {"liveShareSessionState", "now", "yesterday", "That time is not a valid ISO 8601 instant."},
      {"acceptLivePublication", "revision", 0,
       "The argument revision must be a whole number of at least 1."},
      {"acceptLivePublication", "revision", 2.5, "The argument revision must be a whole number."},
      {"acceptLivePublication", "serverSequence", -1,
       "The argument serverSequence must be a whole number of at least 1."},
      {"acceptLivePublication", "serverSequence", nullptr,
       "The argument serverSequence is missing."},
      {"acceptLivePublication", "now", "2025-06-01 10:00",
       "That time is not a valid ISO 8601 instant."},
      {"isCurrentLivePublication", "revision", "4",
       "The argument revision must be a whole number."},
  };
  for (const Case& c : cases) {
    Json args = base;
    // A null in the table means "leave the member out", so a missing member and a wrong one are
    // both tested by one loop.
    if (c.value.is_null()) {
      args.erase(c.member);
    } else {
      args[c.member] = c.value;
    }
    EXPECT_EQ(error(c.op, args), c.error) << c.op << " " << c.member;
  }

  // A session member of the wrong type is named, in every operation that
  // takes a session.
  Json damaged = base;
  // A pendingRevision held as a string damages the session itself, and each of the four session
  // operations must name that member in the same sentence.
  damaged["session"]["pendingRevision"] = "4";
  for (const char* op : {"liveShareSessionState", "assignLiveRevision", "isCurrentLivePublication",
                         "acceptLivePublication"}) {
    EXPECT_EQ(error(op, damaged), "The live share session has an invalid pendingRevision.") << op;
  }
}

TEST(LivePublisherDoor, WhatTheDeskShows) {
  // Only a known state or status is accepted. Each one maps to a fixed set of flags, a tone and
  // words for the desk, and an unknown one is refused with a sentence that names it.
  EXPECT_EQ(value("liveRecoveryPresentation", Json{{"state", "retryable"}}),
            Json::parse(R"({"visible":true,"exposed":true,"focusable":true,"actionable":true,
              "busy":false,"tone":"red","label":"Retry publishing live scores",
              "statusText":"Retry publishing live scores"})"));
  EXPECT_EQ(value("liveShareStatusLine", Json{{"status", "offline"}}),
            Json::parse(R"({"text":"Saved locally. Live sharing will retry when the service is available.",
              "warning":true})"));
  EXPECT_EQ(error("liveRecoveryPresentation", Json{{"state", "asleep"}}),
            "Unknown live recovery state: asleep.");
  EXPECT_EQ(error("liveShareStatusLine", Json{{"status", "paused"}}),
            "Unknown live share status: paused.");
  EXPECT_EQ(error("liveShareStatusLine", Json::object()), "The argument status is missing.");
}

}  // namespace
}  // namespace courtlark
