#include "model/record_json.hpp"

#include <limits>

#include "common/failure.hpp"
#include "model/messages.hpp"

namespace courtlark {

namespace {

// Reads the members of one record object, remembering which it has read so
// that the rest can be kept as unknown members.
class RecordReader {
 public:
  RecordReader(const Json& value, const char* what) : value_(value), what_(what) {
    if (!value.is_object()) fail();
  }

  std::string text(const char* key) {
    const Json& member = required(key);
    if (!member.is_string()) fail();
    return member.get<std::string>();
  }

  std::optional<std::string> optionalText(const char* key) {
    const Json* member = optional(key);
    if (!member) return std::nullopt;
    if (!member->is_string()) fail();
    return member->get<std::string>();
  }

  int integer(const char* key) { return toInteger(required(key)); }

  std::optional<int> optionalInteger(const char* key) {
    const Json* member = optional(key);
    if (!member) return std::nullopt;
    return toInteger(*member);
  }

  double number(const char* key) {
    const Json& member = required(key);
    if (!member.is_number()) fail();
    return member.get<double>();
  }

  std::optional<bool> optionalBoolean(const char* key) {
    const Json* member = optional(key);
    if (!member) return std::nullopt;
    if (!member->is_boolean()) fail();
    return member->get<bool>();
  }

  std::vector<std::string> texts(const char* key) {
    const Json& member = required(key);
    if (!member.is_array()) fail();
    std::vector<std::string> out;
    for (const auto& element : member) {
      if (!element.is_string()) fail();
      out.push_back(element.get<std::string>());
    }
    return out;
  }

  std::vector<int> integers(const char* key) {
    const Json& member = required(key);
    if (!member.is_array()) fail();
    std::vector<int> out;
    for (const auto& element : member) out.push_back(toInteger(element));
    return out;
  }

  const Json& object(const char* key) {
    const Json& member = required(key);
    if (!member.is_object()) fail();
    return member;
  }

  const Json& array(const char* key) {
    const Json& member = required(key);
    if (!member.is_array()) fail();
    return member;
  }

  const Json* optionalObject(const char* key) {
    const Json* member = optional(key);
    if (member && !member->is_object()) fail();
    return member;
  }

  Json unknown() const {
    Json out = Json::object();
    for (const auto& [key, member] : value_.items()) {
      if (!wasRead(key)) out[key] = member;
    }
    return out;
  }

  [[noreturn]] void fail() const {
    throw Failure(std::string(messages::kDamagedRecordPrefix) + what_ + ".");
  }

 private:
  const Json& required(const char* key) {
    const Json* member = optional(key);
    if (!member) fail();
    return *member;
  }

  const Json* optional(const char* key) {
    read_.push_back(key);
    const auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
  }

  int toInteger(const Json& member) const {
    if (!isWholeNumber(member)) fail();
    const double d = member.get<double>();
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) fail();
    return static_cast<int>(d);
  }

  const Json& value_;
  const char* what_;
  bool wasRead(const std::string& key) const {
    for (const char* name : read_) {
      if (key == name) return true;
    }
    return false;
  }

  // The names asked for so far: string literals, a dozen or two per record.
  std::vector<const char*> read_;
};

void appendUnknown(Json& out, const Json& unknown) {
  for (const auto& [key, member] : unknown.items()) {
    if (!out.contains(key)) out[key] = member;
  }
}

template <typename T>
void putOptional(Json& out, const char* key, const std::optional<T>& value) {
  if (value) out[key] = *value;
}

template <typename Record, typename Read>
std::vector<Record> readList(const Json& value, const char* what, Read read) {
  if (!value.is_array()) {
    throw Failure(std::string(messages::kDamagedRecordPrefix) + what + ".");
  }
  std::vector<Record> out;
  out.reserve(value.size());
  for (const auto& element : value) out.push_back(read(element));
  return out;
}

}  // namespace

PoolsBaseline poolsBaselineFromJson(const Json& value) {
  RecordReader r(value, "generation state");
  PoolsBaseline b;
  b.poolCount = r.integer("poolCount");
  b.teamIds = r.texts("teamIds");
  b.poolSizes = r.integers("poolSizes");
  b.unknown = r.unknown();
  return b;
}

Json toJson(const PoolsBaseline& b) {
  Json out = Json::object();
  out["poolCount"] = b.poolCount;
  out["teamIds"] = b.teamIds;
  out["poolSizes"] = b.poolSizes;
  appendUnknown(out, b.unknown);
  return out;
}

SchedulePoolBaseline schedulePoolFromJson(const Json& value) {
  RecordReader r(value, "generation state");
  SchedulePoolBaseline b;
  b.id = r.text("id");
  b.sortOrder = r.integer("sortOrder");
  b.teamIds = r.texts("teamIds");
  b.unknown = r.unknown();
  return b;
}

Json toJson(const SchedulePoolBaseline& b) {
  Json out = Json::object();
  out["id"] = b.id;
  out["sortOrder"] = b.sortOrder;
  out["teamIds"] = b.teamIds;
  appendUnknown(out, b.unknown);
  return out;
}

ScheduleDivisionBaseline scheduleDivisionFromJson(const Json& value) {
  RecordReader r(value, "generation state");
  ScheduleDivisionBaseline b;
  b.poolCount = r.integer("poolCount");
  b.poolRoundCount = r.integer("poolRoundCount");
  b.startTime = r.text("startTime");
  b.gameMinutes = r.number("gameMinutes");
  b.minimumRestMinutes = r.number("minimumRestMinutes");
  b.teamIds = r.texts("teamIds");
  b.pools = readList<SchedulePoolBaseline>(r.array("pools"), "generation state",
                                           schedulePoolFromJson);
  b.unknown = r.unknown();
  return b;
}

Json toJson(const ScheduleDivisionBaseline& b) {
  Json out = Json::object();
  out["poolCount"] = b.poolCount;
  out["poolRoundCount"] = b.poolRoundCount;
  out["startTime"] = b.startTime;
  out["gameMinutes"] = b.gameMinutes;
  out["minimumRestMinutes"] = b.minimumRestMinutes;
  out["teamIds"] = b.teamIds;
  out["pools"] = toJsonArray(b.pools);
  appendUnknown(out, b.unknown);
  return out;
}

ScheduleBaseline scheduleBaselineFromJson(const Json& value) {
  RecordReader r(value, "generation state");
  ScheduleBaseline b;
  b.courtCount = r.integer("courtCount");
  for (const auto& [divisionId, entry] : r.object("divisions").items()) {
    b.divisions.set(divisionId, scheduleDivisionFromJson(entry));
  }
  b.unknown = r.unknown();
  return b;
}

Json toJson(const ScheduleBaseline& b) {
  Json out = Json::object();
  out["courtCount"] = b.courtCount;
  Json divisions = Json::object();
  for (const auto& [divisionId, entry] : b.divisions) divisions[divisionId] = toJson(entry);
  out["divisions"] = std::move(divisions);
  appendUnknown(out, b.unknown);
  return out;
}

PlayoffBaseline playoffBaselineFromJson(const Json& value) {
  RecordReader r(value, "generation state");
  PlayoffBaseline b;
  b.playoffTeamCount = r.integer("playoffTeamCount");
  b.playoffSeedingMethod = r.text("playoffSeedingMethod");
  b.unknown = r.unknown();
  return b;
}

Json toJson(const PlayoffBaseline& b) {
  Json out = Json::object();
  out["playoffTeamCount"] = b.playoffTeamCount;
  out["playoffSeedingMethod"] = b.playoffSeedingMethod;
  appendUnknown(out, b.unknown);
  return out;
}

std::string seedingMethodOf(const Division& division) {
  return division.playoffSeedingMethod.value_or("cross-pool");
}

Division divisionFromJson(const Json& value) {
  RecordReader r(value, "division");
  Division d;
  d.id = r.text("id");
  d.tournamentId = r.text("tournamentId");
  d.name = r.text("name");
  d.startTime = r.text("startTime");
  d.poolCount = r.integer("poolCount");
  d.poolRoundCount = r.integer("poolRoundCount");
  d.gameMinutes = r.number("gameMinutes");
  d.minimumRestMinutes = r.number("minimumRestMinutes");
  d.playoffTeamCount = r.integer("playoffTeamCount");
  d.playoffSeedingMethod = r.optionalText("playoffSeedingMethod");
  d.unknown = r.unknown();
  return d;
}

Json toJson(const Division& d) {
  Json out = Json::object();
  out["id"] = d.id;
  out["tournamentId"] = d.tournamentId;
  out["name"] = d.name;
  out["startTime"] = d.startTime;
  out["poolCount"] = d.poolCount;
  out["poolRoundCount"] = d.poolRoundCount;
  out["gameMinutes"] = d.gameMinutes;
  out["minimumRestMinutes"] = d.minimumRestMinutes;
  out["playoffTeamCount"] = d.playoffTeamCount;
  putOptional(out, "playoffSeedingMethod", d.playoffSeedingMethod);
  appendUnknown(out, d.unknown);
  return out;
}

Team teamFromJson(const Json& value) {
  RecordReader r(value, "team");
  Team t;
  t.id = r.text("id");
  t.divisionId = r.text("divisionId");
  t.name = r.text("name");
  t.unknown = r.unknown();
  return t;
}

Json toJson(const Team& t) {
  Json out = Json::object();
  out["id"] = t.id;
  out["divisionId"] = t.divisionId;
  out["name"] = t.name;
  appendUnknown(out, t.unknown);
  return out;
}

Pool poolFromJson(const Json& value) {
  RecordReader r(value, "pool");
  Pool p;
  p.id = r.text("id");
  p.divisionId = r.text("divisionId");
  p.name = r.text("name");
  p.sortOrder = r.integer("sortOrder");
  p.unknown = r.unknown();
  return p;
}

Json toJson(const Pool& p) {
  Json out = Json::object();
  out["id"] = p.id;
  out["divisionId"] = p.divisionId;
  out["name"] = p.name;
  out["sortOrder"] = p.sortOrder;
  appendUnknown(out, p.unknown);
  return out;
}

PoolMembership membershipFromJson(const Json& value) {
  RecordReader r(value, "pool membership");
  PoolMembership m;
  m.poolId = r.text("poolId");
  m.teamId = r.text("teamId");
  m.unknown = r.unknown();
  return m;
}

Json toJson(const PoolMembership& m) {
  Json out = Json::object();
  out["poolId"] = m.poolId;
  out["teamId"] = m.teamId;
  appendUnknown(out, m.unknown);
  return out;
}

Match matchFromJson(const Json& value) {
  RecordReader r(value, "match");
  Match m;
  m.id = r.text("id");
  m.divisionId = r.text("divisionId");
  m.matchType = r.text("matchType");
  // A match still being drawn up may lack its pool or a side.
  m.poolId = r.optionalText("poolId").value_or("");
  m.roundNumber = r.integer("roundNumber");
  m.teamAId = r.optionalText("teamAId").value_or("");
  m.teamBId = r.optionalText("teamBId").value_or("");
  m.status = r.text("status");
  m.scheduledStartTime = r.optionalText("scheduledStartTime");
  m.courtNumber = r.optionalInteger("courtNumber");
  m.scoreA = r.optionalInteger("scoreA");
  m.scoreB = r.optionalInteger("scoreB");
  m.unknown = r.unknown();
  return m;
}

Json toJson(const Match& m) {
  Json out = Json::object();
  out["id"] = m.id;
  out["divisionId"] = m.divisionId;
  out["matchType"] = m.matchType;
  out["poolId"] = m.poolId;
  out["roundNumber"] = m.roundNumber;
  out["teamAId"] = m.teamAId;
  out["teamBId"] = m.teamBId;
  out["status"] = m.status;
  putOptional(out, "scheduledStartTime", m.scheduledStartTime);
  putOptional(out, "courtNumber", m.courtNumber);
  putOptional(out, "scoreA", m.scoreA);
  putOptional(out, "scoreB", m.scoreB);
  appendUnknown(out, m.unknown);
  return out;
}

PlayoffMatch playoffMatchFromJson(const Json& value) {
  RecordReader r(value, "playoff match");
  PlayoffMatch m;
  m.id = r.text("id");
  m.divisionId = r.text("divisionId");
  m.matchType = r.text("matchType");
  m.roundNumber = r.integer("roundNumber");
  m.status = r.text("status");
  m.stage = r.text("stage");
  m.bracketPosition = r.integer("bracketPosition");
  m.teamAId = r.optionalText("teamAId");
  m.teamBId = r.optionalText("teamBId");
  // An open slot may name no source yet.
  m.placeholderA = r.optionalText("placeholderA").value_or("");
  m.placeholderB = r.optionalText("placeholderB").value_or("");
  m.isBye = r.optionalBoolean("isBye");
  m.sourceMatchAId = r.optionalText("sourceMatchAId");
  m.sourceMatchBId = r.optionalText("sourceMatchBId");
  m.winnerAdvancesToId = r.optionalText("winnerAdvancesToId");
  m.winnerSlot = r.optionalText("winnerSlot");
  m.loserAdvancesToId = r.optionalText("loserAdvancesToId");
  m.loserSlot = r.optionalText("loserSlot");
  m.winnerId = r.optionalText("winnerId");
  m.scoreA = r.optionalInteger("scoreA");
  m.scoreB = r.optionalInteger("scoreB");
  m.unknown = r.unknown();
  return m;
}

Json toJson(const PlayoffMatch& m) {
  Json out = Json::object();
  out["id"] = m.id;
  out["divisionId"] = m.divisionId;
  out["matchType"] = m.matchType;
  out["roundNumber"] = m.roundNumber;
  out["status"] = m.status;
  out["stage"] = m.stage;
  out["bracketPosition"] = m.bracketPosition;
  putOptional(out, "teamAId", m.teamAId);
  putOptional(out, "teamBId", m.teamBId);
  out["placeholderA"] = m.placeholderA;
  out["placeholderB"] = m.placeholderB;
  putOptional(out, "isBye", m.isBye);
  putOptional(out, "sourceMatchAId", m.sourceMatchAId);
  putOptional(out, "sourceMatchBId", m.sourceMatchBId);
  putOptional(out, "winnerAdvancesToId", m.winnerAdvancesToId);
  putOptional(out, "winnerSlot", m.winnerSlot);
  putOptional(out, "loserAdvancesToId", m.loserAdvancesToId);
  putOptional(out, "loserSlot", m.loserSlot);
  putOptional(out, "winnerId", m.winnerId);
  putOptional(out, "scoreA", m.scoreA);
  putOptional(out, "scoreB", m.scoreB);
  appendUnknown(out, m.unknown);
  return out;
}

GenerationState generationFromJson(const Json& value) {
  RecordReader r(value, "generation state");
  GenerationState g;
  for (const auto& [divisionId, entry] : r.object("pools").items()) {
    g.pools.set(divisionId, poolsBaselineFromJson(entry));
  }
  if (const Json* schedule = r.optionalObject("schedule")) {
    g.schedule = scheduleBaselineFromJson(*schedule);
  }
  if (const Json* playoffs = r.optionalObject("playoffs")) {
    OrderedMap<PlayoffBaseline> entries;
    for (const auto& [divisionId, entry] : playoffs->items()) {
      entries.set(divisionId, playoffBaselineFromJson(entry));
    }
    g.playoffs = std::move(entries);
  }
  g.unknown = r.unknown();
  return g;
}

Json toJson(const GenerationState& g) {
  Json out = Json::object();
  Json pools = Json::object();
  for (const auto& [divisionId, entry] : g.pools) pools[divisionId] = toJson(entry);
  out["pools"] = std::move(pools);
  if (g.schedule) out["schedule"] = toJson(*g.schedule);
  if (g.playoffs) {
    Json playoffs = Json::object();
    for (const auto& [divisionId, entry] : *g.playoffs) playoffs[divisionId] = toJson(entry);
    out["playoffs"] = std::move(playoffs);
  }
  appendUnknown(out, g.unknown);
  return out;
}

std::vector<Division> divisionsFromJson(const Json& value) {
  return readList<Division>(value, "division", divisionFromJson);
}
std::vector<Team> teamsFromJson(const Json& value) {
  return readList<Team>(value, "team", teamFromJson);
}
std::vector<Pool> poolsFromJson(const Json& value) {
  return readList<Pool>(value, "pool", poolFromJson);
}
std::vector<PoolMembership> membershipsFromJson(const Json& value) {
  return readList<PoolMembership>(value, "pool membership", membershipFromJson);
}
std::vector<Match> matchesFromJson(const Json& value) {
  return readList<Match>(value, "match", matchFromJson);
}
std::vector<PlayoffMatch> playoffMatchesFromJson(const Json& value) {
  return readList<PlayoffMatch>(value, "playoff match", playoffMatchFromJson);
}

OrderedMap<double> drawsFromJson(const Json& value) {
  const auto fail = [] {
    throw Failure(std::string(messages::kDamagedRecordPrefix) + "standings draw.");
  };
  if (!value.is_object()) fail();
  OrderedMap<double> draws;
  for (const auto& [key, number] : value.items()) {
    if (!number.is_number()) fail();
    draws.set(key, number.get<double>());
  }
  return draws;
}

Json toJson(const OrderedMap<double>& draws) {
  Json out = Json::object();
  for (const auto& [key, number] : draws) out[key] = number;
  return out;
}

Tournament tournamentFromJson(const Json& value) {
  RecordReader r(value, "tournament");
  Tournament t;
  t.id = r.text("id");
  t.name = r.text("name");
  t.date = r.text("date");
  t.location = r.text("location");
  t.courtCount = r.integer("courtCount");
  t.createdAt = r.text("createdAt");
  t.updatedAt = r.text("updatedAt");
  t.divisions = divisionsFromJson(r.array("divisions"));
  t.teams = teamsFromJson(r.array("teams"));
  t.pools = poolsFromJson(r.array("pools"));
  t.poolMemberships = membershipsFromJson(r.array("poolMemberships"));
  t.matches = matchesFromJson(r.array("matches"));
  t.playoffMatches = playoffMatchesFromJson(r.array("playoffMatches"));
  t.standingsDraws = drawsFromJson(r.object("standingsDraws"));
  t.generation = generationFromJson(r.object("generation"));
  t.unknown = r.unknown();
  return t;
}

Json toJson(const Tournament& t) {
  Json out = Json::object();
  out["id"] = t.id;
  out["name"] = t.name;
  out["date"] = t.date;
  out["location"] = t.location;
  out["courtCount"] = t.courtCount;
  out["createdAt"] = t.createdAt;
  out["updatedAt"] = t.updatedAt;
  out["divisions"] = toJsonArray(t.divisions);
  out["teams"] = toJsonArray(t.teams);
  out["pools"] = toJsonArray(t.pools);
  out["poolMemberships"] = toJsonArray(t.poolMemberships);
  out["matches"] = toJsonArray(t.matches);
  out["playoffMatches"] = toJsonArray(t.playoffMatches);
  out["standingsDraws"] = toJson(t.standingsDraws);
  out["generation"] = toJson(t.generation);
  appendUnknown(out, t.unknown);
  return out;
}

}  // namespace courtlark
