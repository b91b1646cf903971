#include "model/tournament_text.hpp"

#include <climits>
#include <cmath>
#include <cstdint>

#include "common/json_text.hpp"
#include "model/validate.hpp"

namespace courtlark {

namespace {

// --- Writing ----------------------------------------------------------------

// Every record writer, declared first because the list and map writers
// below call them by overload.
void write(TextBuffer& out, const ScheduleDivisionBaseline& b);
void write(TextBuffer& out, const PlayoffBaseline& b);
void write(TextBuffer& out, const PoolsBaseline& b);

void write(TextBuffer& out, const Division& d) {
  JsonObjectWriter w(out);
  w.text("id", d.id);
  w.text("tournamentId", d.tournamentId);
  w.text("name", d.name);
  w.text("startTime", d.startTime);
  w.integer("poolCount", d.poolCount);
  w.integer("poolRoundCount", d.poolRoundCount);
  w.number("gameMinutes", d.gameMinutes);
  w.number("minimumRestMinutes", d.minimumRestMinutes);
  w.integer("playoffTeamCount", d.playoffTeamCount);
  w.text("playoffSeedingMethod", d.playoffSeedingMethod);
  w.end(d.unknown);
}

void write(TextBuffer& out, const Team& t) {
  JsonObjectWriter w(out);
  w.text("id", t.id);
  w.text("divisionId", t.divisionId);
  w.text("name", t.name);
  w.end(t.unknown);
}

void write(TextBuffer& out, const Pool& p) {
  JsonObjectWriter w(out);
  w.text("id", p.id);
  w.text("divisionId", p.divisionId);
  w.text("name", p.name);
  w.integer("sortOrder", p.sortOrder);
  w.end(p.unknown);
}

void write(TextBuffer& out, const PoolMembership& m) {
  JsonObjectWriter w(out);
  w.text("poolId", m.poolId);
  w.text("teamId", m.teamId);
  w.end(m.unknown);
}

void write(TextBuffer& out, const Match& m) {
  JsonObjectWriter w(out);
  w.text("id", m.id);
  w.text("divisionId", m.divisionId);
  w.text("matchType", m.matchType);
  w.text("poolId", m.poolId);
  w.integer("roundNumber", m.roundNumber);
  w.text("teamAId", m.teamAId);
  w.text("teamBId", m.teamBId);
  w.text("status", m.status);
  w.text("scheduledStartTime", m.scheduledStartTime);
  w.integer("courtNumber", m.courtNumber);
  w.integer("scoreA", m.scoreA);
  w.integer("scoreB", m.scoreB);
  w.end(m.unknown);
}

void write(TextBuffer& out, const PlayoffMatch& m) {
  JsonObjectWriter w(out);
  w.text("id", m.id);
  w.text("divisionId", m.divisionId);
  w.text("matchType", m.matchType);
  w.integer("roundNumber", m.roundNumber);
  w.text("status", m.status);
  w.text("stage", m.stage);
  w.integer("bracketPosition", m.bracketPosition);
  w.text("teamAId", m.teamAId);
  w.text("teamBId", m.teamBId);
  w.text("placeholderA", m.placeholderA);
  w.text("placeholderB", m.placeholderB);
  w.boolean("isBye", m.isBye);
  w.text("sourceMatchAId", m.sourceMatchAId);
  w.text("sourceMatchBId", m.sourceMatchBId);
  w.text("winnerAdvancesToId", m.winnerAdvancesToId);
  w.text("winnerSlot", m.winnerSlot);
  w.text("loserAdvancesToId", m.loserAdvancesToId);
  w.text("loserSlot", m.loserSlot);
  w.text("winnerId", m.winnerId);
  w.integer("scoreA", m.scoreA);
  w.integer("scoreB", m.scoreB);
  w.end(m.unknown);
}

void write(TextBuffer& out, const PoolsBaseline& b) {
  JsonObjectWriter w(out);
  w.integer("poolCount", b.poolCount);
  w.texts("teamIds", b.teamIds);
  w.integers("poolSizes", b.poolSizes);
  w.end(b.unknown);
}

void write(TextBuffer& out, const SchedulePoolBaseline& b) {
  JsonObjectWriter w(out);
  w.text("id", b.id);
  w.integer("sortOrder", b.sortOrder);
  w.texts("teamIds", b.teamIds);
  w.end(b.unknown);
}

template <typename Record>
void writeList(TextBuffer& out, const std::vector<Record>& records) {
  writeJsonArray(out, records, [](TextBuffer& o, const Record& r) { write(o, r); });
}

template <typename Value>
void writeMap(TextBuffer& out, const OrderedMap<Value>& map) {
  out += '{';
  JsonTextWriter writer(out);
  bool first = true;
  for (const auto& [key, value] : map) {
    writer.key(key, first);
    first = false;
    if constexpr (std::is_same_v<Value, double>) {
      writer.number(value);
    } else {
      write(out, value);
    }
  }
  out += '}';
}

void write(TextBuffer& out, const ScheduleDivisionBaseline& b) {
  JsonObjectWriter w(out);
  w.integer("poolCount", b.poolCount);
  w.integer("poolRoundCount", b.poolRoundCount);
  w.text("startTime", b.startTime);
  w.number("gameMinutes", b.gameMinutes);
  w.number("minimumRestMinutes", b.minimumRestMinutes);
  w.texts("teamIds", b.teamIds);
  w.member("pools");
  writeList(out, b.pools);
  w.end(b.unknown);
}

void write(TextBuffer& out, const ScheduleBaseline& b) {
  JsonObjectWriter w(out);
  w.integer("courtCount", b.courtCount);
  w.member("divisions");
  writeMap(out, b.divisions);
  w.end(b.unknown);
}

void write(TextBuffer& out, const PlayoffBaseline& b) {
  JsonObjectWriter w(out);
  w.integer("playoffTeamCount", b.playoffTeamCount);
  w.text("playoffSeedingMethod", b.playoffSeedingMethod);
  w.end(b.unknown);
}

void write(TextBuffer& out, const GenerationState& g) {
  JsonObjectWriter w(out);
  w.member("pools");
  writeMap(out, g.pools);
  if (g.schedule) {
    w.member("schedule");
    write(out, *g.schedule);
  }
  if (g.playoffs) {
    w.member("playoffs");
    writeMap(out, *g.playoffs);
  }
  w.end(g.unknown);
}

// --- Reading ----------------------------------------------------------------

// One known member of a record: its name, whether the record needs it, and
// how its value is read into the record.
template <typename Record>
struct Field {
  std::string_view name;
  bool required;
  bool (*read)(JsonScanner&, Record&);
};

// The object at the scanner as a Record, every member one of `fields`, each
// at most once and every required one present.
template <typename Record, size_t N>
bool readRecord(JsonScanner& s, Record& record, const Field<Record> (&fields)[N]) {
  static_assert(N <= 32, "one bit per field");
  if (!s.take('{')) return false;
  uint32_t seen = 0;
  std::string key;
  if (!s.next('}')) {
    do {
      if (!s.string(key) || !s.take(':')) return false;
      size_t k = 0;
      while (k < N && key != fields[k].name) ++k;
      if (k == N || (seen & (1u << k))) return s.fail();  // unknown or repeated
      seen |= 1u << k;
      if (!fields[k].read(s, record)) return s.fail();
    } while (s.next(',') && s.take(','));
  }
  if (!s.take('}')) return false;
  for (size_t k = 0; k < N; ++k) {
    if (fields[k].required && !(seen & (1u << k))) return s.fail();
  }
  return true;
}

bool readText(JsonScanner& s, std::string& out) { return s.string(out); }

bool readText(JsonScanner& s, std::optional<std::string>& out) {
  out.emplace();
  return s.string(*out);
}

bool readNumber(JsonScanner& s, double& out) { return s.number(out); }

bool readInteger(JsonScanner& s, int& out) {
  double value = 0;
  if (!s.number(value)) return false;
  if (std::floor(value) != value || value < INT_MIN || value > INT_MAX) return s.fail();
  out = static_cast<int>(value);
  return true;
}

bool readInteger(JsonScanner& s, std::optional<int>& out) {
  out.emplace();
  return readInteger(s, *out);
}

bool readBoolean(JsonScanner& s, std::optional<bool>& out) {
  out.emplace();
  return s.boolean(*out);
}

template <typename Element, typename Read>
bool readArray(JsonScanner& s, std::vector<Element>& out, Read read) {
  if (!s.take('[')) return false;
  out.clear();
  if (s.next(']')) return s.take(']');
  do {
    if (!read(s, out.emplace_back())) return false;
  } while (s.next(',') && s.take(','));
  return s.take(']');
}

bool readTexts(JsonScanner& s, std::vector<std::string>& out) {
  return readArray(s, out, [](JsonScanner& s, std::string& v) { return s.string(v); });
}

bool readIntegers(JsonScanner& s, std::vector<int>& out) {
  return readArray(s, out, [](JsonScanner& s, int& v) { return readInteger(s, v); });
}

template <typename Value, typename Read>
bool readMap(JsonScanner& s, OrderedMap<Value>& out, Read read) {
  if (!s.take('{')) return false;
  if (s.next('}')) return s.take('}');
  std::string key;
  do {
    if (!s.string(key) || !s.take(':')) return false;
    if (out.contains(key)) return s.fail();  // a repeated key: left to the general reader
    Value value{};
    if (!read(s, value)) return false;
    out.set(key, std::move(value));
  } while (s.next(',') && s.take(','));
  return s.take('}');
}

#define TEXT(Record, member, required) \
  Field<Record> { #member, required, [](JsonScanner& s, Record& r) { return readText(s, r.member); } }
#define INTEGER(Record, member, required) \
  Field<Record> { #member, required, [](JsonScanner& s, Record& r) { return readInteger(s, r.member); } }
#define NUMBER(Record, member) \
  Field<Record> { #member, true, [](JsonScanner& s, Record& r) { return readNumber(s, r.member); } }
#define TEXTS(Record, member) \
  Field<Record> { #member, true, [](JsonScanner& s, Record& r) { return readTexts(s, r.member); } }

// Every record reader, declared first for the same reason.
bool read(JsonScanner& s, ScheduleDivisionBaseline& b);
bool read(JsonScanner& s, PlayoffBaseline& b);
bool read(JsonScanner& s, PoolsBaseline& b);
bool read(JsonScanner& s, SchedulePoolBaseline& b);

bool read(JsonScanner& s, Division& d) {
  static constexpr Field<Division> fields[] = {
      TEXT(Division, id, true),
      TEXT(Division, tournamentId, true),
      TEXT(Division, name, true),
      TEXT(Division, startTime, true),
      INTEGER(Division, poolCount, true),
      INTEGER(Division, poolRoundCount, true),
      NUMBER(Division, gameMinutes),
      NUMBER(Division, minimumRestMinutes),
      INTEGER(Division, playoffTeamCount, true),
      TEXT(Division, playoffSeedingMethod, false),
  };
  return readRecord(s, d, fields);
}

bool read(JsonScanner& s, Team& t) {
  static constexpr Field<Team> fields[] = {
      TEXT(Team, id, true), TEXT(Team, divisionId, true), TEXT(Team, name, true)};
  return readRecord(s, t, fields);
}

bool read(JsonScanner& s, Pool& p) {
  static constexpr Field<Pool> fields[] = {
      TEXT(Pool, id, true), TEXT(Pool, divisionId, true), TEXT(Pool, name, true),
      INTEGER(Pool, sortOrder, true)};
  return readRecord(s, p, fields);
}

bool read(JsonScanner& s, PoolMembership& m) {
  static constexpr Field<PoolMembership> fields[] = {
      TEXT(PoolMembership, poolId, true), TEXT(PoolMembership, teamId, true)};
  return readRecord(s, m, fields);
}

bool read(JsonScanner& s, Match& m) {
  static constexpr Field<Match> fields[] = {
      TEXT(Match, id, true),
      TEXT(Match, divisionId, true),
      TEXT(Match, matchType, true),
      TEXT(Match, poolId, true),
      INTEGER(Match, roundNumber, true),
      TEXT(Match, teamAId, true),
      TEXT(Match, teamBId, true),
      TEXT(Match, status, true),
      TEXT(Match, scheduledStartTime, false),
      INTEGER(Match, courtNumber, false),
      INTEGER(Match, scoreA, false),
      INTEGER(Match, scoreB, false),
  };
  return readRecord(s, m, fields);
}

bool read(JsonScanner& s, PlayoffMatch& m) {
  static constexpr Field<PlayoffMatch> fields[] = {
      TEXT(PlayoffMatch, id, true),
      TEXT(PlayoffMatch, divisionId, true),
      TEXT(PlayoffMatch, matchType, true),
      INTEGER(PlayoffMatch, roundNumber, true),
      TEXT(PlayoffMatch, status, true),
      TEXT(PlayoffMatch, stage, true),
      INTEGER(PlayoffMatch, bracketPosition, true),
      TEXT(PlayoffMatch, teamAId, false),
      TEXT(PlayoffMatch, teamBId, false),
      TEXT(PlayoffMatch, placeholderA, true),
      TEXT(PlayoffMatch, placeholderB, true),
      Field<PlayoffMatch>{"isBye", false,
                          [](JsonScanner& s, PlayoffMatch& m) { return readBoolean(s, m.isBye); }},
      TEXT(PlayoffMatch, sourceMatchAId, false),
      TEXT(PlayoffMatch, sourceMatchBId, false),
      TEXT(PlayoffMatch, winnerAdvancesToId, false),
      TEXT(PlayoffMatch, winnerSlot, false),
      TEXT(PlayoffMatch, loserAdvancesToId, false),
      TEXT(PlayoffMatch, loserSlot, false),
      TEXT(PlayoffMatch, winnerId, false),
      INTEGER(PlayoffMatch, scoreA, false),
      INTEGER(PlayoffMatch, scoreB, false),
  };
  return readRecord(s, m, fields);
}

bool read(JsonScanner& s, PoolsBaseline& b) {
  static constexpr Field<PoolsBaseline> fields[] = {
      INTEGER(PoolsBaseline, poolCount, true),
      TEXTS(PoolsBaseline, teamIds),
      Field<PoolsBaseline>{"poolSizes", true, [](JsonScanner& s, PoolsBaseline& b) {
                             return readIntegers(s, b.poolSizes);
                           }},
  };
  return readRecord(s, b, fields);
}

bool read(JsonScanner& s, SchedulePoolBaseline& b) {
  static constexpr Field<SchedulePoolBaseline> fields[] = {
      TEXT(SchedulePoolBaseline, id, true), INTEGER(SchedulePoolBaseline, sortOrder, true),
      TEXTS(SchedulePoolBaseline, teamIds)};
  return readRecord(s, b, fields);
}

template <typename Record>
bool readList(JsonScanner& s, std::vector<Record>& out) {
  return readArray(s, out, [](JsonScanner& s, Record& r) { return read(s, r); });
}

bool read(JsonScanner& s, ScheduleDivisionBaseline& b) {
  static constexpr Field<ScheduleDivisionBaseline> fields[] = {
      INTEGER(ScheduleDivisionBaseline, poolCount, true),
      INTEGER(ScheduleDivisionBaseline, poolRoundCount, true),
      TEXT(ScheduleDivisionBaseline, startTime, true),
      NUMBER(ScheduleDivisionBaseline, gameMinutes),
      NUMBER(ScheduleDivisionBaseline, minimumRestMinutes),
      TEXTS(ScheduleDivisionBaseline, teamIds),
      Field<ScheduleDivisionBaseline>{"pools", true,
                                      [](JsonScanner& s, ScheduleDivisionBaseline& b) {
                                        return readList(s, b.pools);
                                      }},
  };
  return readRecord(s, b, fields);
}

template <typename Value>
bool readRecordMap(JsonScanner& s, OrderedMap<Value>& out) {
  return readMap(s, out, [](JsonScanner& s, Value& v) { return read(s, v); });
}

bool read(JsonScanner& s, ScheduleBaseline& b) {
  static constexpr Field<ScheduleBaseline> fields[] = {
      INTEGER(ScheduleBaseline, courtCount, true),
      Field<ScheduleBaseline>{"divisions", true, [](JsonScanner& s, ScheduleBaseline& b) {
                                return readRecordMap(s, b.divisions);
                              }},
  };
  return readRecord(s, b, fields);
}

bool read(JsonScanner& s, PlayoffBaseline& b) {
  static constexpr Field<PlayoffBaseline> fields[] = {
      INTEGER(PlayoffBaseline, playoffTeamCount, true),
      TEXT(PlayoffBaseline, playoffSeedingMethod, true)};
  return readRecord(s, b, fields);
}

bool read(JsonScanner& s, GenerationState& g) {
  static constexpr Field<GenerationState> fields[] = {
      Field<GenerationState>{"pools", true,
                             [](JsonScanner& s, GenerationState& g) {
                               return readRecordMap(s, g.pools);
                             }},
      Field<GenerationState>{"schedule", false,
                             [](JsonScanner& s, GenerationState& g) {
                               return read(s, g.schedule.emplace());
                             }},
      Field<GenerationState>{"playoffs", false,
                             [](JsonScanner& s, GenerationState& g) {
                               return readRecordMap(s, g.playoffs.emplace());
                             }},
  };
  return readRecord(s, g, fields);
}

#define LIST(member)                                                                   \
  Field<Tournament> {                                                                  \
    #member, true, [](JsonScanner& s, Tournament& t) { return readList(s, t.member); } \
  }

bool read(JsonScanner& s, Tournament& t) {
  static constexpr Field<Tournament> fields[] = {
      TEXT(Tournament, id, true),
      TEXT(Tournament, name, true),
      TEXT(Tournament, date, true),
      TEXT(Tournament, location, true),
      INTEGER(Tournament, courtCount, true),
      TEXT(Tournament, createdAt, true),
      TEXT(Tournament, updatedAt, true),
      LIST(divisions),
      LIST(teams),
      LIST(pools),
      LIST(poolMemberships),
      LIST(matches),
      LIST(playoffMatches),
      Field<Tournament>{"standingsDraws", true,
                        [](JsonScanner& s, Tournament& t) {
                          return readMap(s, t.standingsDraws, readNumber);
                        }},
      Field<Tournament>{"generation", true,
                        [](JsonScanner& s, Tournament& t) { return read(s, t.generation); }},
  };
  return readRecord(s, t, fields);
}

#undef TEXT
#undef INTEGER
#undef NUMBER
#undef TEXTS
#undef LIST

// The checks of validateTournament that the member types do not already make.
bool passesTopLevelChecks(const Tournament& t) {
  for (const std::string* text : {&t.id, &t.name, &t.date, &t.createdAt, &t.updatedAt}) {
    if (!isFilledText(*text)) return false;
  }
  return t.courtCount >= 1;
}

}  // namespace

std::string tournamentJsonText(const Tournament& t) {
  // A tournament's text is mostly its matches; this is near the final size.
  TextBuffer out(512 + 400 * (t.matches.size() + t.playoffMatches.size()) + 200 * t.teams.size());
  JsonObjectWriter w(out);
  w.text("id", t.id);
  w.text("name", t.name);
  w.text("date", t.date);
  w.text("location", t.location);
  w.integer("courtCount", t.courtCount);
  w.text("createdAt", t.createdAt);
  w.text("updatedAt", t.updatedAt);
  w.member("divisions");
  writeList(out, t.divisions);
  w.member("teams");
  writeList(out, t.teams);
  w.member("pools");
  writeList(out, t.pools);
  w.member("poolMemberships");
  writeList(out, t.poolMemberships);
  w.member("matches");
  writeList(out, t.matches);
  w.member("playoffMatches");
  writeList(out, t.playoffMatches);
  w.member("standingsDraws");
  writeMap(out, t.standingsDraws);
  w.member("generation");
  write(out, t.generation);
  w.end(t.unknown);
  return out.str();
}

std::optional<Tournament> readTournamentText(JsonScanner& scanner) {
  Tournament t;
  if (!read(scanner, t)) return std::nullopt;
  if (!passesTopLevelChecks(t)) {
    scanner.fail();
    return std::nullopt;
  }
  return t;
}

}  // namespace courtlark
