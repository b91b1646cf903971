/*
 * Tests the live-sharing operations of the core registry as callers reach them: by name, with JSON
 * arguments, answered with an envelope holding "ok" plus either "value" or "error". It checks how
 * a live service reply is judged by status and body, which statuses count as permanent refusals,
 * and how a tournament record becomes a snapshot. Building and serializing the snapshot are
 * compared on every case, through both the parsed-argument door and the text door, so the two stay
 * in step. Damaged records must still be refused with a readable sentence.
 */
#include <gtest/gtest.h>

#include <functional>

#include "api/registry.hpp"
#include "model/record_json.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

// Uses the parsed door, so arguments reach the operation as JSON values with no text round trip.
Json call(const std::string& op, const Json& args) {
  return coreRegistry().invokeParsed(op, args);
}

// A reply counts as accepted only when the status is 2xx and the body is JSON. A refusal takes the
// service's own sentence only from a string "error" member; a "message" member, a numeric error or
// an array body falls back to the general sentence. A body that is not JSON at all gives the
// invalid-response sentence whatever the status.
TEST(LiveDoor, ReadLiveResponseCases) {
  const struct {
    int status;
    const char* body;
    const char* error;  // empty: accepted
  } cases[] = {
      {404, R"({"error":"This live share does not exist."})", "This live share does not exist."},
      {503, R"({"message":"down"})", "The live sharing service is unavailable."},
      {500, R"({"error":42})", "The live sharing service is unavailable."},
      {502, R"(["error"])", "The live sharing service is unavailable."},
      {200, "<html>busy</html>", "The live sharing service returned an invalid response."},
      {404, "Not found", "The live sharing service returned an invalid response."},
      {200, "", "The live sharing service returned an invalid response."},
      {201, R"({"shareId":"abc"})", ""},
      {204, "{}", ""},
  };
  for (const auto& c : cases) {
    const Json answer = call("readLiveResponse", {{"status", c.status}, {"body", c.body}});
    if (c.error[0] == '\0') {
      EXPECT_EQ(answer.at("ok"), true) << c.body;
      // An accepted answer carries the parsed body unchanged, so the empty object from a 204 comes
      // back as an empty object.
      EXPECT_EQ(answer.at("value"), Json::parse(c.body));
    } else {
      EXPECT_EQ(answer.at("ok"), false) << c.body;
      EXPECT_EQ(answer.at("error"), c.error) << c.body;
      // A refusal echoes the status, so callers can pass it on to isPermanentLiveError.
      EXPECT_EQ(answer.at("status"), c.status) << c.body;
    }
  }
}

// The table expects 4xx statuses to be permanent except 408, 425 and 429. The statuses 0, 399,
// 600, 2xx and 5xx are not permanent, so those may be retried.
TEST(LiveDoor, PermanentRefusals) {
  const struct {
    int status;
    bool permanent;
  } cases[] = {{400, true},  {403, true},  {404, true},  {409, true},  {410, true},
               {499, true},  {408, false}, {425, false}, {429, false}, {500, false},
               {503, false}, {200, false}, {0, false},   {399, false}, {600, false}};
  for (const auto& c : cases) {
    const Json answer = call("isPermanentLiveError", {{"status", c.status}});
    EXPECT_EQ(answer.at("value"), c.permanent) << c.status;
  }
}

TEST(LiveDoor, SnapshotThroughTheDoor) {
  Tournament t = testing::registeredTournament(1, 2);
  const Json args = {{"tournament", toJson(t)}};
  const Json built = call("buildLiveSnapshot", args);
  // ASSERT stops the test here, so later lines never read a missing "value".
  ASSERT_EQ(built.at("ok"), true) << built.dump();
  const Json text = call("serializeLiveSnapshot", args);
  ASSERT_EQ(text.at("ok"), true);
  // The serialized text must be exactly the compact dump of the built value, with the same member
  // order.
  EXPECT_EQ(text.at("value").get<std::string>(), dumpCompact(built.at("value")));
  EXPECT_EQ(built.at("value").at("divisions").at(0).at("teams").size(), 2u);

  // With no publishedAt argument, the snapshot is stamped with the record's updatedAt.
  EXPECT_EQ(built.at("value").at("publishedAt"), t.updatedAt);
  const Json stamped = call("serializeLiveSnapshot", {{"tournament", toJson(t)},
                                                      {"publishedAt", "2025-06-01T10:00:00.000Z"}});
  ASSERT_EQ(stamped.at("ok"), true) << stamped.dump();
  // The search text ends in the closing brace, so a given publishedAt must also be the snapshot's
  // last member.
  EXPECT_NE(stamped.at("value").get<std::string>().find(
                R"("publishedAt":"2025-06-01T10:00:00.000Z"})"),
            std::string::npos);

  // An object holding only a numeric id cannot be read as a tournament, so it is refused with a
  // non-empty sentence instead of a partial snapshot.
  const Json damaged = call("buildLiveSnapshot", {{"tournament", {{"id", 3}}}});
  EXPECT_EQ(damaged.at("ok"), false);
  EXPECT_FALSE(damaged.at("error").get<std::string>().empty());
}

// A division with a pool match and an open playoff final, as a record the
// desk holds mid-tournament.
Json heldTournament() {
  // The location is cleared and the match has no scores, so this record is incomplete on purpose;
  // every case below starts from it.
  Tournament t = testing::registeredTournament(1, 2);
  t.location = "";
  t.pools.push_back({"pool-a", "division-0", "Pool A", 0, Json::object()});
  t.poolMemberships = {{"pool-a", "team-0-0", Json::object()},
                       {"pool-a", "team-0-1", Json::object()}};
  Match match;
  match.id = "m1";
  match.divisionId = "division-0";
  match.poolId = "pool-a";
  match.teamAId = "team-0-0";
  match.teamBId = "team-0-1";
  t.matches.push_back(match);
  // The final names no teams, only placeholders, so its slots must be labelled from placeholderA
  // and placeholderB.
  PlayoffMatch final;
  final.id = "f1";
  final.divisionId = "division-0";
  final.stage = "Final";
  final.placeholderA = "Winner of Semifinal 1";
  final.placeholderB = "Winner of Semifinal 2";
  t.playoffMatches.push_back(final);
  return toJson(t);
}

// The snapshot text through the fast door (text) and the general one
// (parsed arguments); both must agree with the built snapshot.
std::string snapshotText(const Json& tournament) {
  // The same arguments go to both doors. "now" is what publishedAt falls back to when the record
  // was never saved.
  const Json args = {{"tournament", tournament},
                     {"now", "2025-04-01T08:30:00.000Z"},
                     {"random", {0.5}}};
  // The text door takes and returns JSON text, so its reply is parsed before it is read.
  const Json answer = Json::parse(coreRegistry().invoke("serializeLiveSnapshot", dumpCompact(args)));
  // Refusals come back as a prefixed sentence, not as a failed expectation, so
  // DamagedRecordsAreStillRefused can compare whole strings.
  if (answer.at("ok") != true) return "refused: " + answer.at("error").get<std::string>();
  const Json built = call("buildLiveSnapshot", args);
  // The snapshot is built only when the text door accepted, and both results must then match
  // exactly.
  EXPECT_EQ(built.at("ok"), true) << built.dump();
  EXPECT_EQ(answer.at("value").get<std::string>(), dumpCompact(built.at("value")));
  return answer.at("value").get<std::string>();
}

// The desk shares whatever it holds: a tournament that would not pass as an
// export document still has its snapshot, and the snapshot leaves out what
// the record lacks.
TEST(LiveDoor, SnapshotsAnyTournamentTheDeskHolds) {
  const std::string plain = snapshotText(heldTournament());
  // rfind with position 0 only tests the start, so the text must open with schemaVersion 1.
  ASSERT_EQ(plain.rfind("{\"schemaVersion\":1", 0), 0u) << plain;
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    std::string expected;  // a part of the snapshot text; empty: the plain snapshot
  };
  // A court count of 0 or -3 leaves the text equal to the plain one. An empty date drops "date"
  // from the tournament object. A blank name is kept as the title untrimmed. Empty saved stamps
  // make publishedAt fall back to "now". Missing sides read "TBD", while a slot that still has a
  // placeholder keeps it.
  const std::vector<Case> cases = {
      {"no court", [](Json& t) { t["courtCount"] = 0; }, ""},
      {"negative courts", [](Json& t) { t["courtCount"] = -3; }, ""},
      {"empty date", [](Json& t) { t["date"] = ""; },
       R"("tournament":{"title":"Spring Open 2025"},)"},
      {"blank name and id", [](Json& t) { t["name"] = " "; t["id"] = ""; },
       R"("tournament":{"title":" ","date":)"},
      {"never saved", [](Json& t) { t["createdAt"] = ""; t["updatedAt"] = ""; },
       R"("publishedAt":"2025-04-01T08:30:00.000Z"})"},
      {"pool match without a pool", [](Json& t) { t["matches"][0].erase("poolId"); },
       R"({"id":"m1","type":"pool","round":"Round 1","teamAId":"team-0-0",)"},
      {"pool match without sides",
       [](Json& t) {
         t["matches"][0].erase("teamAId");
         t["matches"][0]["teamBId"] = "";
       },
       R"("poolName":"Pool A","round":"Round 1","teamAName":"TBD","teamBName":"TBD",)"},
      {"playoff slot without team or placeholder",
       [](Json& t) { t["playoffMatches"][0].erase("placeholderA"); },
       R"("stage":"Final","teamAName":"TBD","teamBName":"Winner of Semifinal 2",)"},
  };
  for (const Case& c : cases) {
    // Each case edits a fresh copy, so one change never leaks into the next case.
    Json tournament = heldTournament();
    c.change(tournament);
    const std::string text = snapshotText(tournament);
    if (c.expected.empty()) {
      EXPECT_EQ(text, plain) << c.what;
    } else {
      EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << ": " << text;
    }
  }
}

// What the record reader cannot read at all is still refused with a sentence.
TEST(LiveDoor, DamagedRecordsAreStillRefused) {
  // Each refusal names the kind of record that failed: tournament, match or playoff match.
  struct Case {
    std::function<void(Json&)> change;
    const char* error;
  };
  const std::vector<Case> cases = {
      {[](Json& t) { t["courtCount"] = "four"; }, "Tournament data has an invalid tournament."},
      {[](Json& t) { t.erase("date"); }, "Tournament data has an invalid tournament."},
      {[](Json& t) { t["matches"][0]["poolId"] = 7; }, "Tournament data has an invalid match."},
      {[](Json& t) { t["playoffMatches"][0].erase("stage"); },
       "Tournament data has an invalid playoff match."},
      {[](Json& t) { t = Json::array(); }, "Tournament data has an invalid tournament."},
  };
  for (const Case& c : cases) {
    Json tournament = heldTournament();
    c.change(tournament);
    EXPECT_EQ(snapshotText(tournament), std::string("refused: ") + c.error);
  }
}

}  // namespace
}  // namespace courtlark
