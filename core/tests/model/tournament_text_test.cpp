#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.hpp"
#include "common/json.hpp"
#include "common/json_scanner.hpp"
#include "model/record_json.hpp"
#include "model/tournament_text.hpp"
#include "testing/reference_tournament.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

// --- Fixtures ----------------------------------------------------------------

// Every record kind once or twice, optional members set on one record and
// left out on its neighbour, every generation baseline, and draws.
Tournament fullTournament() {
  Tournament t = testing::registeredTournament(2, 2);
  t.divisions[0].playoffSeedingMethod = "overall";
  t.divisions[0].gameMinutes = 13.5;
  t.divisions[1].minimumRestMinutes = 0.1;
  t.pools = {{"pool-a", "division-0", "Pool A", 0, Json::object()},
             {"pool-b", "division-1", "Pool A", 1, Json::object()}};
  t.poolMemberships = {{"pool-a", "team-0-0", Json::object()},
                       {"pool-a", "team-0-1", Json::object()},
                       {"pool-b", "team-1-0", Json::object()}};
  Match played;
  played.id = "match-1";
  played.divisionId = "division-0";
  played.poolId = "pool-a";
  played.roundNumber = 2;
  played.teamAId = "team-0-0";
  played.teamBId = "team-0-1";
  played.status = "completed";
  played.scheduledStartTime = "2025-03-05T14:00:00.000Z";
  played.courtNumber = 2;
  played.scoreA = 11;
  played.scoreB = 9;
  Match open;
  open.id = "match-2";
  open.divisionId = "division-1";
  open.poolId = "pool-b";
  open.teamAId = "team-1-0";
  open.teamBId = "team-1-1";
  t.matches = {played, open};
  PlayoffMatch semi;
  semi.id = "playoff-1";
  semi.divisionId = "division-0";
  semi.stage = "Semifinals";
  semi.bracketPosition = 1;
  semi.teamAId = "team-0-0";
  semi.teamBId = "team-0-1";
  semi.placeholderA = "Pool A #1";
  semi.placeholderB = "Pool A #2";
  semi.isBye = false;
  semi.sourceMatchAId = "playoff-0";
  semi.sourceMatchBId = "playoff-00";
  semi.winnerAdvancesToId = "playoff-2";
  semi.winnerSlot = "A";
  semi.loserAdvancesToId = "playoff-3";
  semi.loserSlot = "B";
  semi.winnerId = "team-0-0";
  semi.scoreA = 11;
  semi.scoreB = 3;
  semi.status = "completed";
  PlayoffMatch final;
  final.id = "playoff-2";
  final.divisionId = "division-0";
  final.roundNumber = 2;
  final.stage = "Finals";
  final.placeholderA = "Winner of Semifinal 1";
  final.placeholderB = "Bye";
  t.playoffMatches = {semi, final};
  t.standingsDraws.set("pool-a:team-0-0:team-0-1", 0.25);
  t.standingsDraws.set("pool-b:team-1-0:team-1-1", 0.75);
  t.generation.pools.set("division-0", {1, {"team-0-0", "team-0-1"}, {2}, Json::object()});
  t.generation.pools.set("division-1", {1, {"team-1-0", "team-1-1"}, {2}, Json::object()});
  ScheduleBaseline schedule;
  schedule.courtCount = 4;
  ScheduleDivisionBaseline division;
  division.poolCount = 1;
  division.poolRoundCount = 3;
  division.startTime = "2025-03-05T09:00";
  division.gameMinutes = 13;
  division.minimumRestMinutes = 7.5;
  division.teamIds = {"team-0-0", "team-0-1"};
  division.pools = {{"pool-a", 0, {"team-0-0", "team-0-1"}, Json::object()}};
  schedule.divisions.set("division-0", division);
  t.generation.schedule = schedule;
  t.generation.playoffs.emplace();
  t.generation.playoffs->set("division-0", {2, "overall", Json::object()});
  return t;
}

// Texts that need escapes, and bytes that are not UTF-8 at all, in names,
// ids, map keys and baseline lists.
Tournament tournamentWithAwkwardText() {
  Tournament t = fullTournament();
  t.name = "The \"Dink\" Open \\ 2025 / Club";
  t.location = "Line one\nLine two\tTabbed\r\b\f\x01\x1f\x7f";
  t.teams[0].name = "Zoë Ångström / Łukasz 李 🏓";
  t.teams[1].name = "Bad \xff byte / cut \xE2\x82";
  // Escapes after the first non-ASCII byte, where the plain run has ended.
  t.teams[2].name = "Zoë \\ back";
  t.teams[3].name = "Łukasz \"Ł\"";
  t.pools[0].name = "Pool é\x02";
  t.divisions[0].name = "Overlong \xC0\xAF / surrogate \xED\xA0\x80 / too high \xF4\x90\x80\x80";
  t.divisions[1].name = "Lone continuation \x80 and lead \xC3";
  t.standingsDraws.set("pool-a:\xfe:team", 0.5);
  t.generation.pools.set("divisi\xF0\x9F\x8F\x93n", {0, {"t\xff"}, {}, Json::object()});
  t.generation.schedule->divisions.find("division-0")->teamIds.push_back("\"quoted\"\\");
  return t;
}

// Members this build does not know, on most record kinds and the top level,
// including one named like an optional member that is not set and one named
// like a member that is (which the known member hides).
Tournament tournamentWithUnknownMembers() {
  Tournament t = fullTournament();
  t.unknown = {{"archivedAt", "2025-04-01"}, {"sponsor", {{"name", "Paddle Co"}, {"tier", 2}}}};
  t.divisions[0].unknown = {{"color", "#ff0000"}, {"maxTeams", 16.0}};
  t.divisions[1].unknown = {{"playoffSeedingMethod", nullptr}};
  t.teams[0].unknown = {{"seed", 3}, {"name", "shadowed by the known name"}};
  t.pools[0].unknown = {{"court", Json::array({1, 2})}};
  t.poolMemberships[0].unknown = {{"joinedAt", "2025-03-05"}};
  t.matches[1].unknown = {{"scoreA", 5}, {"note", "rain delay \xff"}};
  t.playoffMatches[1].unknown = {{"bestOf", 3}};
  t.generation.unknown = {{"livePublishedAt", "2025-03-05T15:00:00.000Z"}};
  t.generation.pools.find("division-0")->unknown = {{"seededBy", "desk"}};
  t.generation.schedule->unknown = {{"breaks", Json::array()}};
  t.generation.schedule->divisions.find("division-0")->unknown = {{"lunch", true}};
  t.generation.schedule->divisions.find("division-0")->pools[0].unknown = {{"court", 1}};
  t.generation.playoffs->find("division-0")->unknown = {{"thirdPlace", false}};
  t.generation.schedule->unknown["\xff"] = "key that is not UTF-8";
  return t;
}

// The tournament with `value` in every double member of the record.
Tournament tournamentWithDoubles(double value) {
  Tournament t = fullTournament();
  t.divisions[0].gameMinutes = value;
  t.divisions[1].minimumRestMinutes = value;
  t.standingsDraws.set("pool-a:team-0-0:team-0-1", value);
  t.generation.schedule->divisions.find("division-0")->gameMinutes = value;
  t.generation.schedule->divisions.find("division-0")->minimumRestMinutes = -value;
  return t;
}

Tournament tournamentWithExtremeIntegers() {
  Tournament t = fullTournament();
  t.courtCount = INT_MAX;
  t.matches[0].scoreA = INT_MIN;
  t.matches[0].courtNumber = 0;
  t.pools[1].sortOrder = -1;
  t.playoffMatches[0].bracketPosition = INT_MAX;
  t.generation.pools.find("division-0")->poolSizes = {INT_MIN, 0, INT_MAX};
  return t;
}

Tournament withoutOptionalMembers() {
  Tournament t = fullTournament();
  t.divisions[0].playoffSeedingMethod.reset();
  t.matches[0] = t.matches[1];
  PlayoffMatch& m = t.playoffMatches[0];
  m.teamAId.reset();
  m.teamBId.reset();
  m.isBye = true;
  m.sourceMatchAId.reset();
  m.sourceMatchBId.reset();
  m.winnerAdvancesToId.reset();
  m.winnerSlot.reset();
  m.loserAdvancesToId.reset();
  m.loserSlot.reset();
  m.winnerId.reset();
  m.scoreA.reset();
  m.scoreB.reset();
  t.generation.schedule.reset();
  t.generation.playoffs.emplace();  // present but empty
  return t;
}

// A small tournament whose compact text the edits and mutations below start
// from: every record kind, yet short enough to mutate thousands of times.
Tournament smallTournament() {
  Tournament t = fullTournament();
  t.teams[0].name = "Zoë / Ann";
  return t;
}

// --- Readers -----------------------------------------------------------------

// The fast reader as the door uses it: a tournament only when the reader
// took it and nothing but white space follows.
std::optional<Tournament> fastRead(std::string_view text) {
  JsonScanner scanner(text);
  std::optional<Tournament> t = readTournamentText(scanner);
  if (t && !scanner.atEnd()) return std::nullopt;
  return t;
}

// The text as nlohmann reads it, within parseJsonText's nesting limit.
// parseJsonText has a fast path of its own, built on the same scanner as the
// tournament reader, so the two are held to nlohmann rather than to each
// other.
std::optional<Json> nlohmannRead(std::string_view text) { return parseJsonTextGenerally(text); }

// The general reader: the record, or nothing when the text is not JSON or
// not a tournament.
std::optional<Tournament> generalRead(std::string_view text) {
  const std::optional<Json> json = nlohmannRead(text);
  if (!json) return std::nullopt;
  try {
    return tournamentFromJson(*json);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// parseJsonText gives what nlohmann gives; nlohmann's own dumps tell
// integers from doubles and the signs of zeros apart (dumpCompact, writing
// as JavaScript does, would not).
void expectParsedAsNlohmannDoes(std::string_view text) {
  const std::optional<Json> expected = nlohmannRead(text);
  const std::optional<Json> parsed = parseJsonText(text);
  const std::string_view shown = text.substr(0, 200);
  ASSERT_EQ(parsed.has_value(), expected.has_value()) << shown;
  if (!parsed) return;
  EXPECT_TRUE(*parsed == *expected) << shown;
  EXPECT_EQ(parsed->dump(), expected->dump()) << shown;
}

std::string compact(const Tournament& t) { return dumpCompact(toJson(t)); }

// `text` with the first `from` replaced by `to`; `from` must be there.
std::string edited(std::string text, std::string_view from, std::string_view to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << from << " in the text";
    return text;
  }
  return text.replace(at, from.size(), to);
}

// Texts that should be the same, shown from their first difference on
// (a scheduled tournament's text is too long to print whole).
void expectSameText(const std::string& actual, const std::string& expected,
                    const std::string& what) {
  if (actual == expected) return;
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const size_t from = at < 40 ? 0 : at - 40;
  ADD_FAILURE() << what << ": the texts differ at byte " << at << "\n  actual:   "
                << actual.substr(from, 120) << "\n  expected: " << expected.substr(from, 120);
}

// Both readers take the text and agree. Equal records alone would let a
// negative zero pass for a positive one, so their texts are compared too.
void expectReadAlike(std::string_view text, const std::string& what) {
  const std::optional<Tournament> fast = fastRead(text);
  const std::optional<Tournament> general = generalRead(text);
  ASSERT_TRUE(general) << what << ": the general reader refuses it";
  ASSERT_TRUE(fast) << what << ": the fast reader falls back";
  EXPECT_TRUE(*fast == *general) << what;
  expectSameText(compact(*fast), compact(*general), what);
}

// Every object in the value with its members in reverse order.
Json reversedMembers(const Json& value) {
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(reversedMembers(element));
    return out;
  }
  if (!value.is_object()) return value;
  std::vector<std::pair<std::string, Json>> members;
  for (const auto& [key, member] : value.items()) members.emplace_back(key, member);
  Json out = Json::object();
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    out[it->first] = reversedMembers(it->second);
  }
  return out;
}

// --- Writing -----------------------------------------------------------------

struct TournamentCase {
  std::string name;
  Tournament tournament;
  bool fastReads;  // whether its compact text is in the fast reader's form
};

std::vector<TournamentCase> tournamentCases() {
  const double infinity = std::numeric_limits<double>::infinity();
  std::vector<TournamentCase> cases = {
      {"empty", testing::emptyTournament(), true},
      {"full", fullTournament(), true},
      {"without optional members", withoutOptionalMembers(), true},
      {"awkward text", tournamentWithAwkwardText(), true},
      {"unknown members", tournamentWithUnknownMembers(), false},
      {"extreme integers", tournamentWithExtremeIntegers(), true},
      // Written as null, which no reader takes for a number.
      {"infinite doubles", tournamentWithDoubles(infinity), false},
      {"NaN doubles", tournamentWithDoubles(std::numeric_limits<double>::quiet_NaN()), false},
  };
  for (const double value : {13.0, 13.5, 0.1, 1e-7, 1e21, 1e22, -0.0, 0.0, 1.0 / 3, 123456789.125,
                             5e-324, 1.7976931348623157e308, 9007199254740993.0}) {
    cases.push_back({"doubles " + Json(value).dump(), tournamentWithDoubles(value), true});
  }
  return cases;
}

TEST(TournamentJsonText, WritesTheBytesOfTheGeneralWriter) {
  for (const auto& c : tournamentCases()) {
    expectSameText(tournamentJsonText(c.tournament), compact(c.tournament), c.name);
  }
}

TEST(TournamentJsonText, WritesTheReferenceScheduledTournament) {
  const Tournament t = testing::referenceScheduledTournament();
  const std::string text = tournamentJsonText(t);
  expectSameText(text, compact(t), "reference");
  // A long text read back whole, not only a prefix that happens to agree.
  const std::optional<Tournament> read = fastRead(text);
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == t);
}

// --- Reading -----------------------------------------------------------------

TEST(ReadTournamentText, ReadsWhatTheGeneralReaderReads) {
  for (const auto& c : tournamentCases()) {
    for (const std::string& text : {compact(c.tournament), dumpPretty(toJson(c.tournament))}) {
      if (c.fastReads) {
        expectReadAlike(text, c.name);
      } else {
        EXPECT_FALSE(fastRead(text)) << c.name;
      }
    }
  }
}

TEST(ReadTournamentText, ReadsBackWhatWasWritten) {
  for (const Tournament& t : {fullTournament(), withoutOptionalMembers(),
                              tournamentWithExtremeIntegers(), tournamentWithDoubles(-0.0)}) {
    const std::optional<Tournament> read = fastRead(tournamentJsonText(t));
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == t);
    expectSameText(tournamentJsonText(*read), tournamentJsonText(t), "read back");
  }
}

TEST(ReadTournamentText, LeavesEveryOtherFormToTheGeneralReader) {
  const std::string text = compact(smallTournament());
  ASSERT_TRUE(fastRead(text));
  struct Case {
    std::string name;
    std::string from;
    std::string to;
    bool generalReads;
  };
  const std::vector<Case> cases = {
      // Forms the general reader takes but that carry more than the record.
      {"unknown top-level member", "{\"id\":", "{\"extra\":1,\"id\":", true},
      {"unknown team member", "\"divisionId\":\"division-0\",\"name\":\"Zo",
       "\"divisionId\":\"division-0\",\"seed\":null,\"name\":\"Zo", true},
      {"unknown generation member", "\"generation\":{", "\"generation\":{\"x\":{},", true},
      {"repeated member", "\"name\":\"Spring Open 2025\"",
       "\"name\":\"Spring Open 2025\",\"name\":\"Autumn Open\"", true},
      {"repeated draw key", "\"standingsDraws\":{",
       "\"standingsDraws\":{\"pool-b:team-1-0:team-1-1\":0.5,", true},
      {"repeated baseline division", "\"pools\":{\"division-0\":",
       "\"pools\":{\"division-1\":{\"poolCount\":0,\"teamIds\":[],\"poolSizes\":[]},"
       "\"division-0\":",
       true},
      {"byte order mark", "{\"id\":", "\xEF\xBB\xBF{\"id\":", true},
      {"twenty-digit number of minutes", "\"gameMinutes\":13.5",
       "\"gameMinutes\":10000000000000000000", true},
      {"nineteen-digit number of minutes", "\"gameMinutes\":13.5",
       "\"gameMinutes\":-1000000000000000000", true},
      // Damaged records: the general reader names them.
      {"null optional member", "\"courtNumber\":2", "\"courtNumber\":null", false},
      {"null optional playoff member", "\"winnerSlot\":\"A\"", "\"winnerSlot\":null", false},
      {"null playoffs",
       "\"playoffs\":{\"division-0\":{\"playoffTeamCount\":2,\"playoffSeedingMethod\":\"overall\"}}",
       "\"playoffs\":null", false},
      {"text for a number", "\"courtCount\":4", "\"courtCount\":\"4\"", false},
      {"number for a text", "\"id\":\"team-0-0\"", "\"id\":7", false},
      {"number for a flag", "\"isBye\":false", "\"isBye\":0", false},
      {"object for a list", "\"teams\":[", "\"teams\":{},\"x\":[", false},
      {"number in an id list", "\"teamIds\":[\"team-0-0\"", "\"teamIds\":[0", false},
      {"fractional integer", "\"sortOrder\":1", "\"sortOrder\":1.5", false},
      {"integer past int", "\"roundNumber\":2", "\"roundNumber\":2147483648", false},
      {"too many integer digits", "\"courtCount\":4", "\"courtCount\":4000000000000000000",
       false},
      {"missing required member", "\"tournamentId\":\"tournament-1\",", "", false},
      {"missing generation pools", "\"generation\":{\"pools\":", "\"generation\":{\"x\":",
       false},
      // Tournaments the desk may hold though no export would pass them:
      // the general reader takes them.
      {"court count 0", "\"courtCount\":4", "\"courtCount\":0", true},
      {"court count -0", "\"courtCount\":4", "\"courtCount\":-0", true},
      {"blank name", "\"name\":\"Spring Open 2025\"", "\"name\":\" \\t \"", true},
      {"name of Unicode spaces", "\"name\":\"Spring Open 2025\"",
       "\"name\":\"\\u3000\\u00a0\\ufeff\"", true},
      {"empty created at", "\"createdAt\":\"2025-03-01T12:00:00.000Z\"", "\"createdAt\":\"\"",
       true},
      {"blank updated at", "\"updatedAt\":\"2025-03-01T12:00:00.000Z\"", "\"updatedAt\":\"\\n\"",
       true},
      // Not JSON at all.
      {"lone high surrogate", "\"Pool A\"", "\"Pool \\ud800\"", false},
      {"lone low surrogate", "\"Pool A\"", "\"Pool \\udc00\"", false},
      {"high surrogate then letter", "\"Pool A\"", "\"Pool \\ud800\\u0041\"", false},
      {"number overflow", "\"gameMinutes\":13.5", "\"gameMinutes\":1e400", false},
      {"overflow behind a long fraction", "\"gameMinutes\":13.5",
       "\"gameMinutes\":0." + std::string(199999, '0') + "1e2000005", false},
      {"invalid UTF-8 byte", "\"Pool A\"", "\"Pool \xff\"", false},
      {"raw control character", "\"Pool A\"", "\"Pool\tA\"", false},
      {"unknown escape", "\"Pool A\"", "\"Pool \\a\"", false},
      {"short unicode escape", "\"Pool A\"", "\"Pool \\u00e\"", false},
      {"leading zero", "\"courtCount\":4", "\"courtCount\":04", false},
      {"plus sign", "\"courtCount\":4", "\"courtCount\":+4", false},
      {"bare decimal point", "\"gameMinutes\":13.5", "\"gameMinutes\":13.", false},
      {"trailing comma", "}],\"pools\":[", "},],\"pools\":[", false},
      {"comment", "{\"id\":", "{/* c */\"id\":", false},
      {"single quotes", "\"Pool A\"", "'Pool A'", false},
      {"true misspelt", "\"isBye\":false", "\"isBye\":fals", false},
  };
  for (const auto& c : cases) {
    const std::string mutant = edited(text, c.from, c.to);
    ASSERT_NE(mutant, text) << c.name;
    JsonScanner scanner(mutant);
    EXPECT_FALSE(readTournamentText(scanner)) << c.name;
    EXPECT_TRUE(scanner.failed()) << c.name;
    EXPECT_EQ(generalRead(mutant).has_value(), c.generalReads) << c.name;
    expectParsedAsNlohmannDoes(mutant);
  }

  // Anything after the record is the caller's to refuse: the reader stops
  // right after the object.
  for (const char* tail : {"x", ",", "{}", "\"\""}) {
    const std::string longer = text + tail;
    JsonScanner scanner(longer);
    EXPECT_TRUE(readTournamentText(scanner)) << tail;
    EXPECT_EQ(scanner.position(), text.size()) << tail;
    EXPECT_FALSE(generalRead(longer)) << tail;
  }
}

TEST(ReadTournamentText, ReadsTheOtherSpellingsOfAValueAsTheGeneralReaderDoes) {
  const std::string text = compact(smallTournament());
  struct Case {
    std::string name;
    std::string from;
    std::string to;
  };
  const std::vector<Case> cases = {
      {"minus zero minutes", "\"gameMinutes\":13.5", "\"gameMinutes\":-0"},
      {"minus zero point zero minutes", "\"gameMinutes\":13.5", "\"gameMinutes\":-0.0"},
      {"minus zero exponent minutes", "\"gameMinutes\":13.5", "\"gameMinutes\":-0e5"},
      {"integer minutes", "\"gameMinutes\":13.5", "\"gameMinutes\":20"},
      {"eighteen-digit minutes", "\"gameMinutes\":13.5", "\"gameMinutes\":123456789012345678"},
      {"negative eighteen-digit minutes", "\"gameMinutes\":13.5",
       "\"gameMinutes\":-999999999999999999"},
      {"minutes past exact doubles", "\"gameMinutes\":13.5", "\"gameMinutes\":9007199254740993"},
      {"long fraction", "\"gameMinutes\":13.5",
       "\"gameMinutes\":0.1000000000000000055511151231257827021181583404541015625"},
      {"underflow to zero", "\"gameMinutes\":13.5", "\"gameMinutes\":1e-400"},
      {"largest double", "\"gameMinutes\":13.5", "\"gameMinutes\":1.7976931348623157e308"},
      {"exponent integer", "\"courtCount\":4", "\"courtCount\":1e2"},
      {"capital exponent integer", "\"courtCount\":4", "\"courtCount\":4E+0"},
      {"fraction integer", "\"courtCount\":4", "\"courtCount\":3.0"},
      {"scaled fraction integer", "\"courtCount\":4", "\"courtCount\":300e-2"},
      {"minus zero integer", "\"sortOrder\":0", "\"sortOrder\":-0"},
      {"minus zero point zero integer", "\"sortOrder\":0", "\"sortOrder\":-0.0"},
      {"largest int", "\"roundNumber\":2", "\"roundNumber\":2147483647"},
      {"smallest int", "\"roundNumber\":2", "\"roundNumber\":-2147483648.0"},
      {"exponent draw", "0.25", "2.5E-1"},
      {"escaped e acute", "\"Zoë / Ann\"", "\"Zo\\u00e9 / Ann\""},
      {"capital hex escape", "\"Zoë / Ann\"", "\"Zo\\u00E9 / Ann\""},
      {"surrogate pair", "\"Zoë / Ann\"", "\"Zo\\ud83c\\udfd3 / Ann\""},
      {"highest code point", "\"Zoë / Ann\"", "\"\\udbff\\udfff\""},
      {"escaped slash", "\"Zoë / Ann\"", "\"Zoë \\/ Ann\""},
      {"every short escape", "\"Zoë / Ann\"", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\""},
      {"escaped NUL", "\"Zoë / Ann\"", "\"a\\u0000b\""},
      {"escaped ASCII", "\"Zoë / Ann\"", "\"\\u005a\\u006f\""},
      {"escape at both ends", "\"Zoë / Ann\"", "\"\\u00e9x\\u00e9\""},
      {"raw DEL", "\"Zoë / Ann\"", "\"a\x7f\""},
      {"escaped member name", "\"courtCount\":", "\"court\\u0043ount\":"},
      {"escaped draw key", "\"pool-a:team-0-0:team-0-1\"", "\"pool-a\\u003ateam-0-0:team-0-1\""},
      {"members in another order", "{\"id\":\"tournament-1\",\"name\":\"Spring Open 2025\",",
       "{\"name\":\"Spring Open 2025\",\"id\":\"tournament-1\","},
      {"empty playoffs", "\"playoffs\":{\"division-0\":{\"playoffTeamCount\":2,"
                         "\"playoffSeedingMethod\":\"overall\"}}",
       "\"playoffs\":{}"},
      {"white space around everything", "{\"id\":\"tournament-1\",",
       " \t\r\n{ \n\"id\" \t:\r\"tournament-1\" \n, "},
  };
  for (const auto& c : cases) {
    const std::string mutant = edited(text, c.from, c.to);
    ASSERT_NE(mutant, text) << c.name;
    expectReadAlike(mutant, c.name);
    expectParsedAsNlohmannDoes(mutant);
  }
  // Every object of the record, maps included, with its members reversed.
  expectReadAlike(dumpCompact(reversedMembers(toJson(smallTournament()))), "reversed members");
}

// --- Differential property -----------------------------------------------------

// A fixed pseudo-random sequence (64-bit LCG), so every run tries the same
// mutants.
class Lcg {
 public:
  explicit Lcg(uint64_t seed) : state_(seed) {}
  size_t below(size_t bound) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return bound == 0 ? 0 : static_cast<size_t>((state_ >> 33) % bound);
  }

 private:
  uint64_t state_;
};

// One edit: a byte replaced, a span deleted, a JSON-significant byte
// inserted, or a span copied somewhere else.
void mutate(std::string& text, Lcg& random) {
  static constexpr char kByteList[] =
      "{}[]\",:\\ \t\n\r\f\v0123456789-+.eEtrufalsn/bu\x00\x1f\x7f\x80\xbf\xc3\xed\xf4\xff"
      "dAFz";
  static constexpr std::string_view kBytes(kByteList, sizeof kByteList - 1);
  const size_t at = random.below(text.size() + 1);
  switch (random.below(4)) {
    case 0:
      if (at < text.size()) text[at] = kBytes[random.below(kBytes.size())];
      break;
    case 1:
      text.erase(std::min(at, text.size()), 1 + random.below(8));
      break;
    case 2:
      text.insert(at, 1, kBytes[random.below(kBytes.size())]);
      break;
    default: {
      const size_t from = random.below(text.size());
      const std::string span = text.substr(from, 1 + random.below(40));
      text.insert(at, span);
      break;
    }
  }
}

TEST(ReadTournamentText, NeverReadsAMutantOtherwiseThanTheGeneralReader) {
  const std::string original = compact(smallTournament());
  ASSERT_TRUE(fastRead(original));
  Lcg random(0xC0DA1A2Cull);
  int readByBoth = 0;
  int leftToTheGeneralReader = 0;
  constexpr int kMutants = 4000;
  for (int i = 0; i < kMutants; ++i) {
    std::string mutant = original;
    const size_t edits = 1 + random.below(3);
    for (size_t k = 0; k < edits; ++k) mutate(mutant, random);
    expectParsedAsNlohmannDoes(mutant);
    const std::optional<Tournament> fast = fastRead(mutant);
    const std::optional<Tournament> general = generalRead(mutant);
    if (!fast) {
      ++leftToTheGeneralReader;
      continue;
    }
    ASSERT_TRUE(general) << "read by the fast reader only: " << mutant;
    ASSERT_TRUE(*fast == *general) << mutant;
    ASSERT_EQ(compact(*fast), compact(*general)) << mutant;
    ++readByBoth;
  }
  // Both outcomes must occur, or the mutations test nothing.
  EXPECT_GT(readByBoth, 0);
  EXPECT_GT(leftToTheGeneralReader, 0);
}

}  // namespace
}  // namespace courtlark
