/*
 * Tests reading and writing tournament export documents. The pretty and compact serializers wrap a
 * tournament Json, as produced by toJson, with format, schemaVersion and exportedAt members.
 * makeExportDocument builds that wrapper and validates the tournament. parseTournamentExport
 * returns the tournament Json or throws a Failure carrying a sentence meant for the user. The
 * tests cover round trips, the order members are written in, keeping unknown members, and each
 * reader message.
 */
#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "model/export_document.hpp"
#include "model/record_json.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

// Milliseconds since the epoch. The pretty test expects it written as ISO text with milliseconds
// and a Z suffix.
constexpr int64_t kExportedAt = 1741176000000;  // 2025-03-05T12:00:00.000Z

// An empty result means the text was accepted, which is how the table below marks valid inputs.
std::string parseFailure(const std::string& text) {
  try {
    parseTournamentExport(text);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

// A tournament with one record of every kind, some optional members set and
// some left out.
Json fullTournament() {
  // The ids used below (division-0, team-0-0, team-0-1) come from this fixture.
  Tournament t = testing::registeredTournament(1, 2);
  t.divisions[0].playoffSeedingMethod = "overall";
  t.pools.push_back({"pool-1", "division-0", "Pool A", 0, Json::object()});
  t.poolMemberships.push_back({"pool-1", "team-0-0", Json::object()});
  Match match;
  match.id = "match-1";
  match.divisionId = "division-0";
  match.poolId = "pool-1";
  match.teamAId = "team-0-0";
  match.teamBId = "team-0-1";
  match.scheduledStartTime = "2025-03-05T14:00:00.000Z";
  match.courtNumber = 2;
  t.matches.push_back(match);
  PlayoffMatch final;
  final.id = "playoff-1";
  final.divisionId = "division-0";
  final.stage = "Finals";
  final.placeholderA = "Pool A #1";
  final.placeholderB = "Pool A #2";
  final.isBye = false;
  t.playoffMatches.push_back(final);
  // The draw key joins a pool id and two team ids with colons. The test treats it only as data
  // that must survive.
  t.standingsDraws.set("pool-1:team-0-0:team-0-1", 0.25);
  t.generation.pools.set("division-0", {2, {"team-0-0", "team-0-1"}, {2}, Json::object()});
  return toJson(t);
}

// Both forms must read back equal to the input. Optional members never set (a score, a playoff
// team, a generation schedule) stay absent rather than written as null, and a division-only member
// is not copied onto teams.
TEST(ExportDocument, PrettyAndCompactReadBackMemberByMember) {
  const Json tournament = fullTournament();
  for (const std::string& text : {serializeExportPretty(tournament, kExportedAt),
                                  serializeExportCompact(tournament, kExportedAt)}) {
    const Json read = parseTournamentExport(text);
    EXPECT_EQ(read, tournament);
    EXPECT_FALSE(read["matches"][0].contains("scoreA"));
    EXPECT_FALSE(read["playoffMatches"][0].contains("teamAId"));
    EXPECT_FALSE(read["generation"].contains("schedule"));
    EXPECT_FALSE(read["teams"][0].contains("playoffSeedingMethod"));
  }
}

TEST(ExportDocument, PrettyIsIndentedByTwoSpacesInDocumentedOrder) {
  const std::string text = serializeExportPretty(toJson(testing::emptyTournament()), kExportedAt);
  const std::string opening =
      "{\n  \"format\": \"courtlark\",\n  \"schemaVersion\": 1,\n  \"exportedAt\": "
      "\"2025-03-05T12:00:00.000Z\",\n  \"tournament\": {\n    \"id\": ";
  // The expected opening fixes the top-level order as format, schemaVersion, exportedAt,
  // tournament, with the tournament starting at id and nested members indented by four spaces.
  EXPECT_EQ(text.substr(0, opening.size()), opening);
  // An empty list is written on one line as [].
  EXPECT_NE(text.find("\n    \"pools\": [],\n"), std::string::npos);
  const std::string compact =
      serializeExportCompact(toJson(testing::emptyTournament()), kExportedAt);
  // The compact text must equal a plain dump of its own parse.
  EXPECT_EQ(compact, Json::parse(compact).dump());  // no white space outside texts
}

TEST(ExportDocument, MembersAreWrittenInDocumentedOrderWhateverTheInputOrder) {
  const Json tournament = fullTournament();
  std::vector<std::pair<std::string, Json>> members;
  for (const auto& [key, value] : tournament.items()) members.emplace_back(key, value);
  Json scrambled = Json::object();
  // The members are rebuilt in reverse, and the first team's members are put out of order.
  for (auto it = members.rbegin(); it != members.rend(); ++it) scrambled[it->first] = it->second;
  scrambled["teams"][0] = Json{{"name", "Late"}, {"divisionId", "division-0"}, {"id", "t"}};
  const Json written = makeExportDocument(scrambled, kExportedAt)["tournament"];
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_EQ(keys.front(), "id");
  EXPECT_EQ(keys.back(), "generation");
  // The writer restores the documented order at each level: id first and generation last in the
  // tournament, and id, divisionId, name within a team.
  EXPECT_EQ(written["teams"][0].dump(), R"({"id":"t","divisionId":"division-0","name":"Late"})");
  EXPECT_EQ(written["divisions"], tournament["divisions"]);
}

// Members the model does not know, at the tournament, team and generation levels, must survive
// both an export round trip and a round trip through the typed record.
TEST(ExportDocument, UnknownMembersSurviveAWrite) {
  Json tournament = fullTournament();
  tournament["sponsor"] = "Acme";
  tournament["teams"][0]["seedRating"] = 4.5;
  tournament["generation"]["futureBaseline"] = Json::object();
  const Json read = parseTournamentExport(serializeExportCompact(tournament, kExportedAt));
  EXPECT_EQ(read["sponsor"], "Acme");
  EXPECT_EQ(read["teams"][0]["seedRating"], 4.5);
  EXPECT_TRUE(read["generation"].contains("futureBaseline"));
  // And through the typed record too.
  EXPECT_EQ(toJson(tournamentFromJson(tournament)), tournament);
}

TEST(ExportDocument, ReaderSentences) {
  const std::string tournament = toJson(testing::emptyTournament()).dump();
  auto document = [&](const std::string& version) {
    return "{\"format\":\"courtlark\"" + version + ",\"tournament\":" + tournament + "}";
  };
  struct Case {
    std::string text;
    std::string message;
  };
  // The format is matched case-sensitively and checked before the version. The version must be
  // numerically 1, so 1.0 passes but the text "1" fails, though its message prints 1. A missing
  // version reads "undefined". The tournament object and its name are checked only after the
  // version. Deep nesting and a malformed string are both reported as invalid JSON.
  const std::vector<Case> cases = {
      {"not json", "That file is not valid JSON."},
      {"", "That file is not valid JSON."},
      {"[1,2]", "That file is not a valid Courtlark tournament export."},
      {"null", "That file is not a valid Courtlark tournament export."},
      {"{\"format\":\"other\",\"schemaVersion\":1}",
       "That file is not a valid Courtlark tournament export."},
      {"{\"format\":\"Courtlark\",\"schemaVersion\":1}",
       "That file is not a valid Courtlark tournament export."},
      {document(",\"schemaVersion\":\"1\""), "Unsupported tournament export schema version: 1."},
      {document(",\"schemaVersion\":2"), "Unsupported tournament export schema version: 2."},
      {document(",\"schemaVersion\":2.5"), "Unsupported tournament export schema version: 2.5."},
      {document(",\"schemaVersion\":null"),
       "Unsupported tournament export schema version: null."},
      {document(""), "Unsupported tournament export schema version: undefined."},
      {document(",\"schemaVersion\":true"),
       "Unsupported tournament export schema version: true."},
      {document(",\"schemaVersion\":1"), ""},
      {document(",\"schemaVersion\":1.0"), ""},
      {"\xEF\xBB\xBF" + document(",\"schemaVersion\":1"), ""},
      {"{\"format\":\"courtlark\",\"schemaVersion\":1}",
       "Tournament export must contain a tournament object."},
      {"{\"format\":\"courtlark\",\"schemaVersion\":1,\"tournament\":{\"id\":\"x\"}}",
       "Tournament export is missing a name."},
      {std::string(10000, '[') + std::string(10000, ']'), "That file is not valid JSON."},
      {"{\"format\":\"courtlark\",\"name\":\"\xFF\"}", "That file is not valid JSON."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseFailure(c.text), c.message) << c.text.substr(0, 80);
  }
}

TEST(ExportDocument, ExportValidatesTheTournament) {
  Json tournament = toJson(testing::emptyTournament());
  tournament["courtCount"] = 0;
  // A court count of 0 makes the writer throw, so an export is validated before it is written.
  EXPECT_THROW(makeExportDocument(tournament, kExportedAt), Failure);
}

// Each list element of the wrong shape, whether it is text, an incomplete object, a wrongly typed
// id or an array, makes tournamentFromJson throw a message naming the kind of record.
TEST(RecordJson, DamagedElementsNameTheirRecord) {
  struct Case {
    const char* member;
    Json element;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"teams", Json("a team"), "Tournament data has an invalid team."},
      {"divisions", Json{{"id", "d"}}, "Tournament data has an invalid division."},
      {"matches", Json{{"id", 3}}, "Tournament data has an invalid match."},
      {"playoffMatches", Json::array(), "Tournament data has an invalid playoff match."},
  };
  for (const auto& c : cases) {
    Json tournament = toJson(testing::emptyTournament());
    tournament[c.member].push_back(c.element);
    try {
      tournamentFromJson(tournament);
      // Reaching this point means the damaged element was read without complaint.
      ADD_FAILURE() << c.member << " was read";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace courtlark
