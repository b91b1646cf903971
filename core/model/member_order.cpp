#include "model/member_order.hpp"

#include <initializer_list>

namespace courtlark {

namespace {

using Keys = std::initializer_list<const char*>;

const Keys kTournamentKeys = {"id", "name", "date", "location", "courtCount", "createdAt",
                              "updatedAt", "divisions", "teams", "pools", "poolMemberships",
                              "matches", "playoffMatches", "standingsDraws", "generation"};
const Keys kDivisionKeys = {"id", "tournamentId", "name", "startTime", "poolCount",
                            "poolRoundCount", "gameMinutes", "minimumRestMinutes",
                            "playoffTeamCount", "playoffSeedingMethod"};
const Keys kTeamKeys = {"id", "divisionId", "name"};
const Keys kPoolKeys = {"id", "divisionId", "name", "sortOrder"};
const Keys kMembershipKeys = {"poolId", "teamId"};
const Keys kMatchKeys = {"id", "divisionId", "matchType", "poolId", "roundNumber", "teamAId",
                         "teamBId", "status", "scheduledStartTime", "courtNumber", "scoreA",
                         "scoreB"};
const Keys kPlayoffKeys = {"id", "divisionId", "matchType", "roundNumber", "status", "stage",
                           "bracketPosition", "teamAId", "teamBId", "placeholderA",
                           "placeholderB", "isBye", "sourceMatchAId", "sourceMatchBId",
                           "winnerAdvancesToId", "winnerSlot", "loserAdvancesToId", "loserSlot",
                           "winnerId", "scoreA", "scoreB"};
const Keys kGenerationKeys = {"pools", "schedule", "playoffs"};
const Keys kPoolsBaselineKeys = {"poolCount", "teamIds", "poolSizes"};
const Keys kScheduleKeys = {"courtCount", "divisions"};
const Keys kScheduleDivisionKeys = {"poolCount", "poolRoundCount", "startTime", "gameMinutes",
                                    "minimumRestMinutes", "teamIds", "pools"};
const Keys kSchedulePoolKeys = {"id", "sortOrder", "teamIds"};
const Keys kPlayoffBaselineKeys = {"playoffTeamCount", "playoffSeedingMethod"};

Json ordered(const Json& value, Keys keys) {
  if (!value.is_object()) return value;
  Json out = Json::object();
  for (const char* key : keys) {
    const auto it = value.find(key);
    if (it != value.end()) out[key] = *it;
  }
  for (const auto& [key, member] : value.items()) {
    if (!out.contains(key)) out[key] = member;
  }
  return out;
}

template <typename Order>
void eachElement(Json& container, Order order) {
  if (container.is_array()) {
    for (auto& element : container) element = order(element);
  } else if (container.is_object()) {
    for (auto& [key, element] : container.items()) element = order(element);
  }
}

template <typename Order>
void member(Json& object, const char* key, Order order) {
  if (!object.is_object()) return;
  const auto it = object.find(key);
  if (it != object.end()) *it = order(*it);
}

Json orderScheduleDivision(const Json& value) {
  Json out = ordered(value, kScheduleDivisionKeys);
  member(out, "pools", [](Json pools) {
    eachElement(pools, [](const Json& pool) { return ordered(pool, kSchedulePoolKeys); });
    return pools;
  });
  return out;
}

Json orderGeneration(const Json& value) {
  Json out = ordered(value, kGenerationKeys);
  member(out, "pools", [](Json pools) {
    eachElement(pools, [](const Json& b) { return ordered(b, kPoolsBaselineKeys); });
    return pools;
  });
  member(out, "schedule", [](const Json& schedule) {
    Json s = ordered(schedule, kScheduleKeys);
    member(s, "divisions", [](Json divisions) {
      eachElement(divisions, orderScheduleDivision);
      return divisions;
    });
    return s;
  });
  member(out, "playoffs", [](Json playoffs) {
    eachElement(playoffs, [](const Json& b) { return ordered(b, kPlayoffBaselineKeys); });
    return playoffs;
  });
  return out;
}

auto listOf(Keys keys) {
  return [keys](Json list) {
    if (list.is_array()) {
      for (auto& element : list) element = ordered(element, keys);
    }
    return list;
  };
}

}  // namespace

Json orderTournamentMembers(const Json& tournament) {
  Json out = ordered(tournament, kTournamentKeys);
  member(out, "divisions", listOf(kDivisionKeys));
  member(out, "teams", listOf(kTeamKeys));
  member(out, "pools", listOf(kPoolKeys));
  member(out, "poolMemberships", listOf(kMembershipKeys));
  member(out, "matches", listOf(kMatchKeys));
  member(out, "playoffMatches", listOf(kPlayoffKeys));
  member(out, "generation", orderGeneration);
  return out;
}

}  // namespace courtlark
