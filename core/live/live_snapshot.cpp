/*
 * Builds the published snapshot. buildLiveSnapshot walks the divisions in start order, and
 * buildLiveDivision gathers each division's teams, pools, matches and standings. The two
 * buildLiveMatch overloads turn pool and playoff matches into display members through
 * addSchedulingAndSides. Team names resolve against one TeamsById for the whole tournament, while
 * pools are looked up only within the division. Empty members are left out, and ties are drawn
 * from the random source without being stored back.
 */
#include "live/live_snapshot.hpp"

#include "common/failure.hpp"
#include "common/time.hpp"
#include "engine/standings.hpp"
#include "live/live_texts.hpp"
#include "model/display_labels.hpp"
#include "model/division_order.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace {

namespace texts = live_texts;

// The name shown for one side: the team's name as stored when a team holds
// the slot, else the slot's placeholder (playoffs only), else "TBD".
std::string sideName(const std::optional<std::string>& teamId, const std::string& placeholder,
                     const TeamsById& teams) {
  // A non-empty id always wins over the placeholder. publishedTeamName gets the lookup result as
  // it is, whether or not the team was found.
  if (teamId && !teamId->empty()) return labels::publishedTeamName(teams.find(*teamId));
  // Pool matches pass an empty placeholder, so an empty slot there always shows kMissingTeam.
  return placeholder.empty() ? labels::kMissingTeam : placeholder;
}

// The members shared by both kinds of match, from `court` to `status`.
void addSchedulingAndSides(Json& out, const std::optional<int>& courtNumber,
                           const std::optional<std::string>& startTime,
                           const std::optional<std::string>& teamAId,
                           const std::optional<std::string>& teamBId, const std::string& nameA,
                           const std::string& nameB, const std::optional<int>& scoreA,
                           const std::optional<int>& scoreB, const std::string& status) {
  if (courtNumber) out["court"] = labels::courtLabel(*courtNumber);
  if (startTime) {
    // A start time that does not parse is left out rather than published as stored.
    if (auto normalised = normalisedStartTime(*startTime)) out["scheduledStartTime"] = *normalised;
  }
  // The ids are left out when empty, while both names are always written.
  if (teamAId && !teamAId->empty()) out["teamAId"] = *teamAId;
  if (teamBId && !teamBId->empty()) out["teamBId"] = *teamBId;
  out["teamAName"] = nameA;
  out["teamBName"] = nameB;
  if (scoreA) out["scoreA"] = *scoreA;
  if (scoreB) out["scoreB"] = *scoreB;
  // Any stored status other than completed is published as scheduled.
  out["status"] = status == texts::kCompletedStatus ? texts::kCompleteStatus
                                                     : texts::kScheduledStatus;
}

// Lets pool matches, whose team ids are plain strings, use the same optional-taking helpers as
// playoff matches, with an empty id meaning no team.
std::optional<std::string> nonEmpty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// A playoff match keeps a court and a start time only among the members this
// build does not know; they are published when they have the right type.
std::optional<int> unknownCourt(const Json& unknown) {
  const auto found = unknown.find("courtNumber");
  // A court stored as a float or as text is left out; only an integer counts.
  if (found == unknown.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<int>();
}

std::optional<std::string> unknownStartTime(const Json& unknown) {
  const auto found = unknown.find("scheduledStartTime");
  if (found == unknown.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// Copies each pool's rows in the order computeStandings gave them, publishing only these seven
// members of a row.
Json liveStandings(const std::vector<PoolStandings>& standings) {
  Json out = Json::array();
  for (const PoolStandings& pool : standings) {
    Json rows = Json::array();
    for (const StandingsRow& row : pool.rows) {
      Json published = Json::object();
      published["teamId"] = row.teamId;
      published["rank"] = row.rank;
      published["wins"] = row.wins;
      published["losses"] = row.losses;
      published["pointsFor"] = row.pointsFor;
      published["pointsAgainst"] = row.pointsAgainst;
      published["differential"] = row.differential;
      rows.push_back(std::move(published));
    }
    Json entry = Json::object();
    entry["poolId"] = pool.poolId;
    entry["poolName"] = pool.poolName;
    entry["rows"] = std::move(rows);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

std::optional<std::string> normalisedStartTime(const std::string& text) {
  // Tried with a zone first, so only a text without one is read in local time.
  if (auto instant = parseInstant(text)) return formatInstant(*instant);
  if (auto local = parseLocalDateTime(text)) return formatInstant(*local);
  return std::nullopt;
}

TeamsById teamsById(const Tournament& tournament) { return TeamsById(tournament.teams); }

Json buildLiveMatch(const Match& match, const TeamsById& teams, const PoolsById& pools) {
  Json out = Json::object();
  out["id"] = match.id;
  out["type"] = match.matchType;
  if (!match.poolId.empty()) {
    out["poolId"] = match.poolId;
    // poolName is added only when the pool is among this division's pools. A match whose pool lies
    // elsewhere or is missing still carries its poolId.
    if (const auto pool = pools.find(match.poolId); pool != pools.end()) {
      out["poolName"] = pool->second->name;
    }
  }
  out["round"] = labels::roundLabel(match.roundNumber);
  addSchedulingAndSides(out, match.courtNumber, match.scheduledStartTime, nonEmpty(match.teamAId),
                        nonEmpty(match.teamBId), sideName(nonEmpty(match.teamAId), "", teams),
                        sideName(nonEmpty(match.teamBId), "", teams), match.scoreA, match.scoreB,
                        match.status);
  return out;
}

Json buildLiveMatch(const PlayoffMatch& match, const TeamsById& teams, const PoolsById&) {
  Json out = Json::object();
  out["id"] = match.id;
  out["type"] = match.matchType;
  // Playoff matches carry a stage here, and no pool or round members.
  out["stage"] = match.stage;
  // Court and start time come from the unknown members, and the team ids are passed as stored.
  // sideName treats an empty id as no team.
  addSchedulingAndSides(out, unknownCourt(match.unknown), unknownStartTime(match.unknown),
                        match.teamAId, match.teamBId, sideName(match.teamAId, match.placeholderA, teams),
                        sideName(match.teamBId, match.placeholderB, teams), match.scoreA,
                        match.scoreB, match.status);
  return out;
}

Json buildLiveDivision(const Tournament& tournament, const std::string& divisionId,
                       const TeamsById& teams, const RandomSource& random) {
  // The first division with this id is the one used for the id and name below.
  const Division* division = nullptr;
  for (const Division& candidate : tournament.divisions) {
    if (candidate.id == divisionId) {
      division = &candidate;
      break;
    }
  }
  if (!division) throw Failure(texts::kDivisionNotFound);

  Json liveTeams = Json::array();
  std::vector<Team> divisionTeams;
  // Teams keep the tournament's order; divisionTeams holds copies for computeStandings.
  for (const Team& team : tournament.teams) {
    if (team.divisionId != divisionId) continue;
    Json entry = Json::object();
    entry["id"] = team.id;
    entry["name"] = team.name;
    liveTeams.push_back(std::move(entry));
    divisionTeams.push_back(team);
  }

  PoolsById pools;
  for (const Pool& pool : tournament.pools) {
    if (pool.divisionId == divisionId) pools.emplace(pool.id, &pool);
  }

  Json matches = Json::array();
  // Pool matches come before playoff matches, each in stored order.
  for (const Match& match : tournament.matches) {
    if (match.divisionId == divisionId) matches.push_back(buildLiveMatch(match, teams, pools));
  }
  for (const PlayoffMatch& match : tournament.playoffMatches) {
    if (match.divisionId == divisionId) matches.push_back(buildLiveMatch(match, teams, pools));
  }

  // Draws made here are used for this snapshot and then dropped.
  const StandingsResult standings = computeStandings(
      divisionPools(tournament, divisionId), tournament.poolMemberships, divisionTeams,
      divisionMatches(tournament, divisionId), tournament.standingsDraws, random);

  Json out = Json::object();
  out["id"] = division->id;
  out["name"] = division->name;
  out["teams"] = std::move(liveTeams);
  out["matches"] = std::move(matches);
  out["standings"] = liveStandings(standings.standings);
  return out;
}

Json buildLiveSnapshot(const Tournament& tournament, const std::optional<std::string>& publishedAt,
                       int64_t now, const RandomSource& random) {
  // Built once and shared by every division, so names resolve against all teams, not only the
  // division's own.
  const TeamsById teams = teamsById(tournament);
  const Json divisionsJson = toJsonArray(tournament.divisions);

  Json divisions = Json::array();
  // divisionsInStartOrder works on the JSON form of the divisions, so each ordered entry is built
  // again from its id.
  for (const Json& ordered : divisionsInStartOrder(divisionsJson)) {
    divisions.push_back(
        buildLiveDivision(tournament, ordered.at("id").get<std::string>(), teams, random));
  }

  Json about = Json::object();
  about["title"] = tournament.name;
  // An empty date or location is left out.
  if (!tournament.date.empty()) about["date"] = tournament.date;
  if (!tournament.location.empty()) about["location"] = tournament.location;

  Json out = Json::object();
  out["schemaVersion"] = texts::kSnapshotSchemaVersion;
  out["tournament"] = std::move(about);
  out["divisions"] = std::move(divisions);
  // An explicit publishedAt wins even when it is an empty text.
  if (publishedAt) {
    out["publishedAt"] = *publishedAt;
  } else {
    out["publishedAt"] = tournament.updatedAt.empty() ? formatInstant(now) : tournament.updatedAt;
  }
  return out;
}

std::string serializeLiveSnapshot(const Tournament& tournament,
                                  const std::optional<std::string>& publishedAt, int64_t now,
                                  const RandomSource& random) {
  // Equal inputs, including the same draws from `random`, give equal text.
  return dumpCompact(buildLiveSnapshot(tournament, publishedAt, now, random));
}

}  // namespace courtlark
