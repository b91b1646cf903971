/*
 * Checks that the registry's text door answers exactly like its general path, which parses the
 * arguments with nlohmann before invoking, whether or not readTournamentArguments takes the text
 * on its fast path. Each operation case is written in several textual forms: some the fast reader
 * accepts, and some it must leave to the general reader. For every form the test checks which path
 * reads it, then compares the two answers byte for byte after random ids are numbered by first
 * appearance. Further tests cover refusal sentences, text that is not JSON, and what the fast
 * reader keeps or declines.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/registry.hpp"
#include "api/tournament_arguments.hpp"
#include "engine/pool_matches.hpp"
#include "engine/pools.hpp"
#include "engine/schedule_generation.hpp"
#include "model/record_json.hpp"
#include "testing/reference_tournament.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

// Two divisions of four teams in one pool each, every pool match on a court
// and the first one played; one team name needs escapes.
Tournament smallScheduledTournament() {
  // registeredTournament lays teams out division by division, so teams[1] is the second team of
  // division-0.
  Tournament t = testing::registeredTournament(2, 4);
  t.courtCount = 2;
  // The name holds a quote, a backslash and a non-ASCII letter, so both writers must escape it
  // alike.
  t.teams[1].name = "Zoë \"Z\" / Ann\\Bo";
  for (auto& division : t.divisions) {
    division.poolCount = 1;
    division.poolRoundCount = 3;
  }
  // One generator carries through pools, matches and schedule, so the fixture is the same on every
  // run.
  const RandomSource random = testing::referenceRandomSource();
  const std::vector<std::string> ids = testing::allDivisionIds(t);
  t = generatePools(t, ids, random).tournament;
  t = generatePoolMatches(t, ids, true, false, random);
  ScheduleGeneration scheduled = generateSchedule(t, ids, true, false, random);
  // A value-returning helper cannot use ASSERT, so ADD_FAILURE marks the failure. The unscheduled
  // tournament is returned so the callers still run.
  if (!scheduled.tournament) {
    ADD_FAILURE() << scheduled.error.value_or("no schedule");
    return t;
  }
  t = std::move(*scheduled.tournament);
  // The first match is given a result so that operations also meet a completed match.
  t.matches[0].status = "completed";
  t.matches[0].scoreA = 11;
  t.matches[0].scoreB = 6;
  return t;
}

// `text` with the first `from` replaced by `to`.
std::string edited(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // A missing pattern fails the test but returns the text unchanged, so the surrounding case still
  // runs.
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << from << " in the text";
    return text;
  }
  return text.replace(at, from.size(), to);
}

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Matches the lowercase 8-4-4-4-12 form: 36 characters, dashes at offsets 8, 13, 18 and 23, and
// lowercase hex digits everywhere else. Uppercase hex does not match.
bool isUuidAt(const std::string& text, size_t i) {
  // The length check comes first, so a candidate near the end of the text is never read past it.
  if (i + 36 > text.size()) return false;
  for (size_t k = 0; k < 36; ++k) {
    const char c = text[i + k];
    const bool dash = k == 8 || k == 13 || k == 18 || k == 23;
    if (dash ? c != '-' : !isLowerHex(c)) return false;
  }
  return true;
}

// New records get random ids, so two runs of one operation differ in them
// alone: number every id by its first appearance.
std::string withNumberedIds(const std::string& text) {
  std::map<std::string, size_t> numbers;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (isUuidAt(text, i)) {
      // numbers.size() is taken before the insert, so ids get 0, 1, 2 in order of first
      // appearance. emplace keeps an existing entry, so ids A B A become id-0 id-1 id-0.
      const auto [it, added] = numbers.emplace(text.substr(i, 36), numbers.size());
      out += "id-" + std::to_string(it->second);
      i += 36;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The door's answer to the text, and the answer to the same arguments
// parsed by nlohmann (the general path throughout), ids numbered.
std::string answerToText(const std::string& op, const std::string& text) {
  // invoke gets the raw text, so the door may read it on its fast path.
  return withNumberedIds(coreRegistry().invoke(op, text));
}
std::string answerToParsed(const std::string& op, const std::string& text) {
  // Parses first and calls invokeParsed, then dumps compactly so that both answers are compared as
  // text.
  return withNumberedIds(dumpCompact(coreRegistry().invokeParsed(op, Json::parse(text))));
}

// Inserts the top-level members last to first. Nested values are copied as they are.
Json withMembersReversed(const Json& object) {
  std::vector<std::pair<std::string, Json>> members;
  for (const auto& [key, value] : object.items()) members.emplace_back(key, value);
  Json out = Json::object();
  for (auto it = members.rbegin(); it != members.rend(); ++it) out[it->first] = it->second;
  return out;
}

struct OperationCase {
  std::string op;
  Json others;  // the arguments besides the tournament
  // An argument the operation cannot do without: the tournament when every
  // other one is optional.
  std::string required;
};

// Ids come from t, so matches[1], not the completed first match, is the one scored. Every case
// must fail once its required argument is removed.
std::vector<OperationCase> operationCases(const Tournament& t) {
  // A fixed list of draws passed as random so that operations which draw do so repeatably. Each
  // value lies from 0 up to 1.
  const Json random = Json::array({0.125, 0.5, 0.875, 0.25, 0.0, 0.999});
  return {
      {"recordPoolResult",
       {{"matchId", t.matches[1].id}, {"scoreA", 11}, {"scoreB", 8}},
       "scoreB"},
      {"refreshStandings", {{"divisionId", "division-0"}, {"random", random}}, "tournament"},
      {"createBracket", {{"divisionId", "division-0"}, {"random", random}}, "divisionId"},
      {"generatePools", {{"divisionIds", {"division-1"}}, {"random", random}}, "divisionIds"},
      {"generateSchedule",
       {{"divisionIds", {"division-0"}},
        {"allDivisions", true},
        {"plan", {{"rebuildPoolMatches", false}}},
        {"random", random}},
       "plan"},
      {"planPools", {{"divisionIds", {"division-0", "division-1"}}}, "divisionIds"},
      {"planSchedule", Json::object(), "tournament"},
      {"planPlayoffs", Json::object(), "tournament"},
      {"addTeam", {{"divisionId", "division-1"}, {"name", "New \"Team\" / Ünal"}}, "name"},
      {"buildLiveSnapshot",
       {{"publishedAt", "2025-03-05T15:00:00.000Z"},
        {"now", "2025-03-05T15:05:00.000Z"},
        {"random", random}},
       "tournament"},
  };
}

// The tournament goes in first, then the other arguments in items() order.
Json withTournament(const Json& tournament, const Json& others) {
  Json args = {{"tournament", tournament}};
  for (const auto& [key, value] : others.items()) args[key] = value;
  return args;
}

TEST(DoorFastPath, AnswersAsTheGeneralPathInEveryForm) {
  const Tournament t = smallScheduledTournament();
  const Json tournament = toJson(t);
  // The general reader accepts an unknown tournament member, since its form expects ok, but the
  // fast reader does not take it.
  Json withUnknown = tournament;
  withUnknown["archivedAt"] = "2025-04-01";
  Json damaged = tournament;
  // A string where a round number belongs: both paths refuse it.
  damaged["matches"][0]["roundNumber"] = "one";

  for (const auto& c : operationCases(t)) {
    const Json args = withTournament(tournament, c.others);
    Json tournamentLast = c.others;
    tournamentLast["tournament"] = tournament;
    Json withoutRequired = args;
    withoutRequired.erase(c.required);
    struct Form {
      std::string name;
      std::string text;
      bool fast;  // whether the door reads it on the fast path
      bool ok;
    };
    // fast says whether readTournamentArguments takes the text. White space, member order and the
    // tournament's position do not matter to it. An unknown or damaged tournament member, a
    // missing tournament, or a top-level array sends the text to the general reader. Removing
    // another required argument still leaves the text on the fast path, with the refusal coming
    // later.
    const std::vector<Form> forms = {
        {"compact", dumpCompact(args), true, true},
        {"with white space", dumpPretty(args), true, true},
        {"tournament last", dumpCompact(tournamentLast), true, true},
        {"tournament members reversed",
         dumpCompact(withTournament(withMembersReversed(tournament), c.others)), true, true},
        {"unknown tournament member", dumpCompact(withTournament(withUnknown, c.others)), false,
         true},
        {"damaged tournament", dumpCompact(withTournament(damaged, c.others)), false, false},
        {"without " + c.required, dumpCompact(withoutRequired), c.required != "tournament",
         false},
        {"not an object", dumpCompact(Json::array({args})), false, false},
    };
    for (const auto& form : forms) {
      const std::string where = c.op + ", " + form.name;
      // Acceptance must match the flag exactly, so that each form is known to exercise the path it
      // claims.
      EXPECT_EQ(readTournamentArguments(form.text).has_value(), form.fast) << where;
      const std::string answer = answerToText(c.op, form.text);
      // Whichever path the door took, its text must equal the general path's answer once ids are
      // numbered.
      EXPECT_EQ(answer, answerToParsed(c.op, form.text)) << where;
      EXPECT_EQ(Json::parse(answer)["ok"], form.ok) << where << ": " << answer;
    }
  }
}

TEST(DoorFastPath, DamagedAndMissingArgumentsGiveTheGeneralSentence) {
  const Tournament t = smallScheduledTournament();
  const Json tournament = toJson(t);
  Json noName = tournament;
  // Without its name the tournament is refused as an invalid tournament.
  noName.erase("name");
  Json unplacedCourt = tournament;
  // In this tournament a match with a null court number is refused as an invalid match.
  unplacedCourt["matches"][2]["courtNumber"] = nullptr;
  const std::string matchId = t.matches[1].id;
  struct Case {
    std::string text;
    std::string error;
  };
  // Each case breaks one thing: a missing matchId, scoreA given as text, a random draw of 2, a
  // tournament without a name, or a match without a court.
  const std::vector<Case> cases = {
      {dumpCompact({{"tournament", tournament}, {"scoreA", 11}, {"scoreB", 8}}),
       "The argument matchId is missing."},
      {dumpCompact({{"tournament", tournament}, {"matchId", matchId}, {"scoreA", "11"},
                    {"scoreB", 8}}),
       "The argument scoreA must be a whole number."},
      {dumpCompact({{"tournament", tournament}, {"matchId", matchId}, {"scoreA", 11},
                    {"scoreB", 8}, {"random", {2}}}),
       "The argument random must be an array of numbers from 0 up to 1."},
      {dumpCompact({{"tournament", noName}, {"matchId", matchId}, {"scoreA", 11},
                    {"scoreB", 8}}),
       "Tournament data has an invalid tournament."},
      {dumpCompact({{"tournament", unplacedCourt}, {"matchId", matchId}, {"scoreA", 11},
                    {"scoreB", 8}}),
       "Tournament data has an invalid match."},
  };
  for (const auto& c : cases) {
    const Json answer = Json::parse(coreRegistry().invoke("recordPoolResult", c.text));
    EXPECT_EQ(answer["ok"], false) << c.error;
    EXPECT_EQ(answer["error"], c.error);
    // The whole answer, not only the error, must equal invokeParsed's, so the fast path adds or
    // drops no member.
    EXPECT_EQ(answer, coreRegistry().invokeParsed("recordPoolResult", Json::parse(c.text)));
  }
}

TEST(DoorFastPath, TextThatIsNotJsonIsRefusedOnBothPaths) {
  const std::string args = dumpCompact({{"tournament", toJson(smallScheduledTournament())}});
  // Every malformed text must get exactly this answer, never a refusal from the operation itself.
  const std::string notJson = "{\"ok\":false,\"error\":\"The arguments are not valid JSON.\"}";
  // Covers a missing closing brace, an extra brace, a trailing token, two stray bytes before the
  // object, a trailing comma and empty text. The long number has mantissa 10^-200000 and exponent
  // 2000005, so its value is about 10^1800005, far beyond any double. The bracket run puts the
  // array kMaxJsonDepth levels deep inside the object, one past the limit.
  for (const std::string& text :
       {args.substr(0, args.size() - 1), args + "}", args + " x", "\xEF\xBB" + args,
        args.substr(0, args.size() - 2) + ",}}", std::string(""),
        // A number that overflows, however short its exponent makes it look.
        edited(args, "\"gameMinutes\":13,",
               "\"gameMinutes\":0." + std::string(199999, '0') + "1e2000005,"),
        // Nested deeper than any reader goes, beside a good tournament.
        args.substr(0, args.size() - 1) + ",\"x\":" + std::string(kMaxJsonDepth, '[') +
            std::string(kMaxJsonDepth, ']') + "}"}) {
    // The fast reader must decline each text, and the door must answer the not-JSON sentence.
    EXPECT_FALSE(readTournamentArguments(text)) << text.substr(0, 40);
    EXPECT_EQ(coreRegistry().invoke("planSchedule", text), notJson) << text.substr(0, 40);
  }
}

TEST(ReadTournamentArguments, KeepsTheOtherMembersInTheirOrder) {
  const Tournament t = smallScheduledTournament();
  const std::string tournament = dumpCompact(toJson(t));
  // The "]}" inside a string, escapes, negative zero, exponents and an integer above 2^53 check
  // that the other members are carried over exactly. The last text nests kMaxJsonDepth - 1 arrays
  // inside the object, one level shallower than the text refused above.
  for (const std::string& text : {
           "{\"b\":1,\"tournament\":" + tournament +
               ",\"a\":[1,{\"z\":null,\"y\":\"]}\"}],\"c\":\"\\u00e9\\/\",\"d\":-0.0,"
               "\"e\":[-0,7,-7,1e2,0.5,123456789012345678]}",
           " {\n \"z\" : { } ,\t\"tournament\" :" + tournament + " , \"a\" : 1E-2 } ",
           "{\"tournament\":" + tournament + "}",
           // The deepest value a reader takes, beside the tournament.
           "{\"tournament\":" + tournament + ",\"x\":" + std::string(kMaxJsonDepth - 1, '[') +
               std::string(kMaxJsonDepth - 1, ']') + "}",
       }) {
    const Json general = Json::parse(text);
    const std::optional<TournamentArguments> read = readTournamentArguments(text);
    ASSERT_TRUE(read) << text.substr(0, 40);
    // The tournament read must equal the one that was serialised.
    EXPECT_TRUE(read->tournament == t);
    Json others = general;
    others.erase("tournament");
    // Comparing compact dumps checks the other members' order as well as their values.
    EXPECT_EQ(dumpCompact(read->others), dumpCompact(others));
  }
}

TEST(ReadTournamentArguments, LeavesOtherArgumentObjectsToTheGeneralReader) {
  const std::string tournament = dumpCompact(toJson(smallScheduledTournament()));
  // Each text lacks a tournament object, repeats a member, or holds something the strict reading
  // refuses: a leading zero, a bad literal, a number past double range, a 0xFF byte that is not
  // UTF-8, or a trailing comma. The fast reader declines them all and leaves the verdict to the
  // general reader.
  for (const std::string& text : {
           std::string("{\"a\":1}"),
           std::string("{}"),
           "{\"tournament\":" + tournament + ",\"tournament\":" + tournament + "}",
           "{\"tournament\":" + tournament + ",\"a\":1,\"a\":2}",
           "{\"tournament\":" + tournament + ",\"x\":01}",
           "{\"tournament\":" + tournament + ",\"x\":tru}",
           "{\"tournament\":" + tournament + ",\"x\":1e400}",
           "{\"tournament\":" + tournament + ",\"x\":\"\xff\"}",
           "{\"tournament\":" + tournament + ",}",
           std::string("{\"tournament\":null}"),
           "[{\"tournament\":" + tournament + "}]",
       }) {
    EXPECT_FALSE(readTournamentArguments(text)) << text.substr(0, 40);
  }
}

}  // namespace
}  // namespace courtlark
