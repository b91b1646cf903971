// The tournament record: every record of one tournament as plain data.
//
// Members appear in the order in which they are written; each record's
// members() list in record_members.hpp names them for every reader and
// writer, so a member added here is added there too. Optional members are
// std::optional and are left out of the JSON when empty, never written as
// null. Each record keeps the members it does not know in `unknown`, so that a
// tournament written by a newer build comes back from this one unchanged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "model/ordered_map.hpp"

namespace courtlark {

struct Division {
  std::string id;
  std::string tournamentId;
  std::string name;
  std::string startTime;  // local date-time, "YYYY-MM-DDTHH:MM"
  int poolCount = 2;
  int poolRoundCount = 6;
  double gameMinutes = 13;
  double minimumRestMinutes = 15;
  int playoffTeamCount = 2;
  // "cross-pool" or "overall"; absent is read as "cross-pool".
  std::optional<std::string> playoffSeedingMethod;
  Json unknown = Json::object();

  bool operator==(const Division&) const = default;
};

struct Team {
  std::string id;
  std::string divisionId;
  std::string name;
  Json unknown = Json::object();

  bool operator==(const Team&) const = default;
};

struct Pool {
  std::string id;
  std::string divisionId;
  std::string name;
  int sortOrder = 0;
  Json unknown = Json::object();

  bool operator==(const Pool&) const = default;
};

struct PoolMembership {
  std::string poolId;
  std::string teamId;
  Json unknown = Json::object();

  bool operator==(const PoolMembership&) const = default;
};

struct Match {
  std::string id;
  std::string divisionId;
  std::string matchType = "pool";
  std::string poolId;
  int roundNumber = 1;
  std::string teamAId;
  std::string teamBId;
  std::string status = "scheduled";  // "scheduled" or "completed"
  std::optional<std::string> scheduledStartTime;  // UTC instant
  std::optional<int> courtNumber;
  std::optional<int> scoreA;
  std::optional<int> scoreB;
  Json unknown = Json::object();

  bool operator==(const Match&) const = default;
};

struct PlayoffMatch {
  std::string id;
  std::string divisionId;
  std::string matchType = "playoff";
  int roundNumber = 1;
  std::string status = "scheduled";
  std::string stage;
  int bracketPosition = 0;
  std::optional<std::string> teamAId;
  std::optional<std::string> teamBId;
  std::string placeholderA;
  std::string placeholderB;
  std::optional<bool> isBye;
  std::optional<std::string> sourceMatchAId;
  std::optional<std::string> sourceMatchBId;
  std::optional<std::string> winnerAdvancesToId;
  std::optional<std::string> winnerSlot;  // "A" or "B"
  std::optional<std::string> loserAdvancesToId;
  std::optional<std::string> loserSlot;
  std::optional<std::string> winnerId;
  std::optional<int> scoreA;
  std::optional<int> scoreB;
  Json unknown = Json::object();

  bool operator==(const PlayoffMatch&) const = default;
};

struct PoolsBaseline {
  int poolCount = 0;
  std::vector<std::string> teamIds;  // sorted by code units
  std::vector<int> poolSizes;
  Json unknown = Json::object();

  bool operator==(const PoolsBaseline&) const = default;
};

struct SchedulePoolBaseline {
  std::string id;
  int sortOrder = 0;
  std::vector<std::string> teamIds;
  Json unknown = Json::object();

  bool operator==(const SchedulePoolBaseline&) const = default;
};

struct ScheduleDivisionBaseline {
  int poolCount = 0;
  int poolRoundCount = 0;
  std::string startTime;
  double gameMinutes = 0;
  double minimumRestMinutes = 0;
  std::vector<std::string> teamIds;
  std::vector<SchedulePoolBaseline> pools;
  Json unknown = Json::object();

  bool operator==(const ScheduleDivisionBaseline&) const = default;
};

struct ScheduleBaseline {
  int courtCount = 0;
  OrderedMap<ScheduleDivisionBaseline> divisions;
  Json unknown = Json::object();

  bool operator==(const ScheduleBaseline&) const = default;
};

struct PlayoffBaseline {
  int playoffTeamCount = 0;
  std::string playoffSeedingMethod = "cross-pool";
  Json unknown = Json::object();

  bool operator==(const PlayoffBaseline&) const = default;
};

struct GenerationState {
  OrderedMap<PoolsBaseline> pools;
  std::optional<ScheduleBaseline> schedule;
  std::optional<OrderedMap<PlayoffBaseline>> playoffs;
  Json unknown = Json::object();

  bool operator==(const GenerationState&) const = default;
};

struct Tournament {
  std::string id;
  std::string name;
  std::string date;  // "YYYY-MM-DD"
  std::string location;
  int courtCount = 4;
  std::string createdAt;
  std::string updatedAt;
  std::vector<Division> divisions;
  std::vector<Team> teams;
  std::vector<Pool> pools;
  std::vector<PoolMembership> poolMemberships;
  std::vector<Match> matches;
  std::vector<PlayoffMatch> playoffMatches;
  OrderedMap<double> standingsDraws;
  GenerationState generation;
  Json unknown = Json::object();

  bool operator==(const Tournament&) const = default;
};

// The seeding method of a division, absent read as "cross-pool".
std::string seedingMethodOf(const Division& division);

}  // namespace courtlark
