// The live snapshot: a self-contained, read-only picture of one tournament
// that the desk publishes and the viewer page draws. Every match carries
// display names so that the viewer needs nothing else.
//
// The key order and the leaving out of empty members are part of the
// format: the page hashes the compact text, so building the same tournament
// twice must give the same bytes.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "common/json.hpp"
#include "common/random_source.hpp"
#include "model/records.hpp"
#include "model/team_lookup.hpp"

namespace courtlark {

using TeamsById = TeamIndex;
using PoolsById = std::map<std::string, const Pool*>;

// Every team of the tournament by id (the first of equal ids).
TeamsById teamsById(const Tournament& tournament);

// The snapshot of a tournament. `publishedAt` defaults to the tournament's
// updatedAt, or to `now` when that is empty. A tie that the stored draws do
// not settle is drawn from `random` for this snapshot only: the tournament
// is never changed.
Json buildLiveSnapshot(const Tournament& tournament, const std::optional<std::string>& publishedAt,
                       int64_t now, const RandomSource& random);

// One division of the snapshot; fails when the tournament has no division
// with that id.
Json buildLiveDivision(const Tournament& tournament, const std::string& divisionId,
                       const TeamsById& teams, const RandomSource& random);

// One pool match or playoff match, with the division's pools by id.
Json buildLiveMatch(const Match& match, const TeamsById& teams, const PoolsById& pools);
Json buildLiveMatch(const PlayoffMatch& match, const TeamsById& teams, const PoolsById& pools);

// The compact JSON text that is published and hashed.
std::string serializeLiveSnapshot(const Tournament& tournament,
                                  const std::optional<std::string>& publishedAt, int64_t now,
                                  const RandomSource& random);

// A stored start time written again as ISO 8601 UTC with milliseconds;
// a text without a zone is read as local time. Nothing when it does not
// parse.
std::optional<std::string> normalisedStartTime(const std::string& text);

}  // namespace courtlark
