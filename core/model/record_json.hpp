// Conversions between the tournament record and its JSON form.
//
// Reading checks the type of every member it knows and fails with one
// sentence naming the damaged record; it never guesses a value. Writing puts
// known members in their documented order, leaves out empty optional
// members, and appends the unknown members as they were read.
#pragma once

#include "common/json.hpp"
#include "model/records.hpp"

namespace courtlark {

// The whole tournament as the desk holds it. Whether it makes a valid
// document is judged only where one is exported or restored
// (validateTournament): printing and sharing take any tournament held.
Tournament tournamentFromJson(const Json& value);
Json toJson(const Tournament& tournament);

Division divisionFromJson(const Json& value);
Json toJson(const Division& division);
Team teamFromJson(const Json& value);
Json toJson(const Team& team);
Pool poolFromJson(const Json& value);
Json toJson(const Pool& pool);
PoolMembership membershipFromJson(const Json& value);
Json toJson(const PoolMembership& membership);
Match matchFromJson(const Json& value);
Json toJson(const Match& match);
PlayoffMatch playoffMatchFromJson(const Json& value);
Json toJson(const PlayoffMatch& match);
GenerationState generationFromJson(const Json& value);
Json toJson(const GenerationState& generation);

PoolsBaseline poolsBaselineFromJson(const Json& value);
Json toJson(const PoolsBaseline& baseline);
SchedulePoolBaseline schedulePoolFromJson(const Json& value);
Json toJson(const SchedulePoolBaseline& baseline);
ScheduleDivisionBaseline scheduleDivisionFromJson(const Json& value);
Json toJson(const ScheduleDivisionBaseline& baseline);
ScheduleBaseline scheduleBaselineFromJson(const Json& value);
Json toJson(const ScheduleBaseline& baseline);
PlayoffBaseline playoffBaselineFromJson(const Json& value);
Json toJson(const PlayoffBaseline& baseline);

// Lists of records, each element read as above.
std::vector<Division> divisionsFromJson(const Json& value);
std::vector<Team> teamsFromJson(const Json& value);
std::vector<Pool> poolsFromJson(const Json& value);
std::vector<PoolMembership> membershipsFromJson(const Json& value);
std::vector<Match> matchesFromJson(const Json& value);
std::vector<PlayoffMatch> playoffMatchesFromJson(const Json& value);
OrderedMap<double> drawsFromJson(const Json& value);
Json toJson(const OrderedMap<double>& draws);

template <typename Record>
Json toJsonArray(const std::vector<Record>& records) {
  Json array = Json::array();
  for (const auto& record : records) array.push_back(toJson(record));
  return array;
}

}  // namespace courtlark
