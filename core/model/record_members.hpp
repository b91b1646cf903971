// Each record's members, named once, in the order in which they are written.
//
// `members(record, visit)` calls visit("jsonName", record.member) for every
// member the record knows, in its stored order. The general JSON reader and
// writer, the fast text reader and writer, the member order of documents and
// the page's description of the records all walk these lists, so a member
// added here is read, written, ordered and described everywhere at once.
//
// A visit may carry a third argument saying how the general reader takes the
// member when it is missing; without it the member is needed, unless its type
// is std::optional. Every visitor runs at compile time over the same calls,
// so walking a record costs what the hand-written lists cost.
#pragma once

#include <concepts>
#include <optional>
#include <type_traits>
#include <vector>

#include "model/records.hpp"

namespace courtlark {

// The most members one record may name: the text writer remembers this many
// names to keep unknown members from repeating them, and the fast reader
// keeps one bit for each.
constexpr size_t kMostRecordMembers = 24;

// How the general reader takes a member that is not there.
enum class WhenAbsent {
  Fails,       // the record is damaged
  ReadsEmpty,  // read as the type's empty value ("" for a text)
  Skipped,     // not read at all: the core makes it afresh
};

// The record's name as the page's types call it, and as the sentence about
// a damaged record calls it.
template <typename Record>
struct RecordInfo;

#define COURTLARK_RECORD_INFO(Record, sentenceName)    \
  template <>                                          \
  struct RecordInfo<Record> {                          \
    static constexpr const char* name = #Record;       \
    static constexpr const char* label = sentenceName; \
  };

COURTLARK_RECORD_INFO(Tournament, "tournament")
COURTLARK_RECORD_INFO(Division, "division")
COURTLARK_RECORD_INFO(Team, "team")
COURTLARK_RECORD_INFO(Pool, "pool")
COURTLARK_RECORD_INFO(PoolMembership, "pool membership")
COURTLARK_RECORD_INFO(Match, "match")
COURTLARK_RECORD_INFO(PlayoffMatch, "playoff match")
COURTLARK_RECORD_INFO(GenerationState, "generation state")
COURTLARK_RECORD_INFO(PoolsBaseline, "generation state")
COURTLARK_RECORD_INFO(ScheduleBaseline, "generation state")
COURTLARK_RECORD_INFO(ScheduleDivisionBaseline, "generation state")
COURTLARK_RECORD_INFO(SchedulePoolBaseline, "generation state")
COURTLARK_RECORD_INFO(PlayoffBaseline, "generation state")

#undef COURTLARK_RECORD_INFO

template <typename T>
concept IsRecord = requires {
  RecordInfo<T>::name;
};

// A list of record types, to walk each of them in turn.
template <IsRecord... Records>
struct RecordList {};

// Every record of a tournament.
using TournamentRecords =
    RecordList<Tournament, Division, Team, Pool, PoolMembership, Match, PlayoffMatch,
               GenerationState, PoolsBaseline, ScheduleBaseline, ScheduleDivisionBaseline,
               SchedulePoolBaseline, PlayoffBaseline>;

// `Self` is Record or const Record, so that one list serves reading and writing.
template <typename Self, typename Record>
concept RecordOf = std::same_as<std::remove_const_t<Self>, Record>;

template <RecordOf<Tournament> Self, typename Visit>
void members(Self& t, Visit&& visit) {
  visit("id", t.id);
  visit("name", t.name);
  visit("date", t.date);
  visit("location", t.location);
  visit("courtCount", t.courtCount);
  visit("createdAt", t.createdAt);
  visit("updatedAt", t.updatedAt);
  visit("divisions", t.divisions);
  visit("teams", t.teams);
  visit("pools", t.pools);
  visit("poolMemberships", t.poolMemberships);
  visit("matches", t.matches);
  visit("playoffMatches", t.playoffMatches);
  visit("standingsDraws", t.standingsDraws);
  visit("generation", t.generation);
}

template <RecordOf<Division> Self, typename Visit>
void members(Self& d, Visit&& visit) {
  visit("id", d.id);
  visit("tournamentId", d.tournamentId);
  visit("name", d.name);
  visit("startTime", d.startTime);
  visit("poolCount", d.poolCount);
  visit("poolRoundCount", d.poolRoundCount);
  visit("gameMinutes", d.gameMinutes);
  visit("minimumRestMinutes", d.minimumRestMinutes);
  visit("playoffTeamCount", d.playoffTeamCount);
  visit("playoffSeedingMethod", d.playoffSeedingMethod);
}

template <RecordOf<Team> Self, typename Visit>
void members(Self& t, Visit&& visit) {
  visit("id", t.id);
  visit("divisionId", t.divisionId);
  visit("name", t.name);
}

template <RecordOf<Pool> Self, typename Visit>
void members(Self& p, Visit&& visit) {
  visit("id", p.id);
  visit("divisionId", p.divisionId);
  visit("name", p.name);
  visit("sortOrder", p.sortOrder);
}

template <RecordOf<PoolMembership> Self, typename Visit>
void members(Self& m, Visit&& visit) {
  visit("poolId", m.poolId);
  visit("teamId", m.teamId);
}

// A match still being drawn up may lack its pool or a side.
template <RecordOf<Match> Self, typename Visit>
void members(Self& m, Visit&& visit) {
  visit("id", m.id);
  visit("divisionId", m.divisionId);
  visit("matchType", m.matchType);
  visit("poolId", m.poolId, WhenAbsent::ReadsEmpty);
  visit("roundNumber", m.roundNumber);
  visit("teamAId", m.teamAId, WhenAbsent::ReadsEmpty);
  visit("teamBId", m.teamBId, WhenAbsent::ReadsEmpty);
  visit("status", m.status);
  visit("scheduledStartTime", m.scheduledStartTime);
  visit("courtNumber", m.courtNumber);
  visit("scoreA", m.scoreA);
  visit("scoreB", m.scoreB);
}

// An open slot may name no source yet.
template <RecordOf<PlayoffMatch> Self, typename Visit>
void members(Self& m, Visit&& visit) {
  visit("id", m.id);
  visit("divisionId", m.divisionId);
  visit("matchType", m.matchType);
  visit("roundNumber", m.roundNumber);
  visit("status", m.status);
  visit("stage", m.stage);
  visit("bracketPosition", m.bracketPosition);
  visit("teamAId", m.teamAId);
  visit("teamBId", m.teamBId);
  visit("placeholderA", m.placeholderA, WhenAbsent::ReadsEmpty);
  visit("placeholderB", m.placeholderB, WhenAbsent::ReadsEmpty);
  visit("isBye", m.isBye);
  visit("sourceMatchAId", m.sourceMatchAId);
  visit("sourceMatchBId", m.sourceMatchBId);
  visit("winnerAdvancesToId", m.winnerAdvancesToId);
  visit("winnerSlot", m.winnerSlot);
  visit("loserAdvancesToId", m.loserAdvancesToId);
  visit("loserSlot", m.loserSlot);
  visit("winnerId", m.winnerId);
  visit("scoreA", m.scoreA);
  visit("scoreB", m.scoreB);
}

template <RecordOf<GenerationState> Self, typename Visit>
void members(Self& g, Visit&& visit) {
  visit("pools", g.pools);
  visit("schedule", g.schedule);
  visit("playoffs", g.playoffs);
}

template <RecordOf<PoolsBaseline> Self, typename Visit>
void members(Self& b, Visit&& visit) {
  visit("poolCount", b.poolCount);
  visit("teamIds", b.teamIds);
  visit("poolSizes", b.poolSizes);
}

template <RecordOf<ScheduleBaseline> Self, typename Visit>
void members(Self& b, Visit&& visit) {
  visit("courtCount", b.courtCount);
  visit("divisions", b.divisions);
}

template <RecordOf<ScheduleDivisionBaseline> Self, typename Visit>
void members(Self& b, Visit&& visit) {
  visit("poolCount", b.poolCount);
  visit("poolRoundCount", b.poolRoundCount);
  visit("startTime", b.startTime);
  visit("gameMinutes", b.gameMinutes);
  visit("minimumRestMinutes", b.minimumRestMinutes);
  visit("teamIds", b.teamIds);
  visit("pools", b.pools);
}

template <RecordOf<SchedulePoolBaseline> Self, typename Visit>
void members(Self& b, Visit&& visit) {
  visit("id", b.id);
  visit("sortOrder", b.sortOrder);
  visit("teamIds", b.teamIds);
}

template <RecordOf<PlayoffBaseline> Self, typename Visit>
void members(Self& b, Visit&& visit) {
  visit("playoffTeamCount", b.playoffTeamCount);
  visit("playoffSeedingMethod", b.playoffSeedingMethod);
}

// --- What the visitors ask of a member's type --------------------------------

template <typename T>
struct IsOptionalType : std::false_type {};
template <typename T>
struct IsOptionalType<std::optional<T>> : std::true_type {};
template <typename T>
constexpr bool kIsOptional = IsOptionalType<std::remove_cvref_t<T>>::value;

// A list of records (a list of texts or numbers is a plain member).
template <typename T>
struct ListOfRecordsType : std::false_type {};
template <IsRecord R>
struct ListOfRecordsType<std::vector<R>> : std::true_type {
  using Record = R;
};

// Records by key, such as the baselines by division id.
template <typename T>
struct MapOfRecordsType : std::false_type {};
template <IsRecord R>
struct MapOfRecordsType<OrderedMap<R>> : std::true_type {
  using Record = R;
};

// A record with no instance at hand, for walking its member names alone.
template <IsRecord Record>
const Record& blankRecord() {
  static const Record blank{};
  return blank;
}

// The members of a record as the page's types name them: each name, and
// whether it may be left out of the record's JSON.
template <IsRecord Record>
Json describeMembers() {
  Json out = Json::array();
  members(blankRecord<Record>(), [&](const char* name, const auto& field, auto...) {
    Json member = Json::object();
    member["name"] = name;
    member["optional"] = kIsOptional<decltype(field)>;
    out.push_back(std::move(member));
  });
  return out;
}

// Adds each record's members under the record's name.
template <IsRecord... Records>
void describeRecords(Json& out, RecordList<Records...>) {
  ((out[RecordInfo<Records>::name] = describeMembers<Records>()), ...);
}

}  // namespace courtlark
