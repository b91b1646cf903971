// Snapshot pieces for the viewer's tests, written as the desk publishes
// them, with any member replaced or added through `extra`.
#pragma once

#include <string>

#include "common/json.hpp"

namespace courtlark::viewer_fixture {

// Shallow merge: each top-level member of extra replaces or adds the member of the same key in
// base, and nested objects are swapped whole rather than merged.
inline Json with(Json base, const Json& extra) {
  for (auto it = extra.begin(); it != extra.end(); ++it) base[it.key()] = *it;
  return base;
}

// A pool match as published, defaulting to Court 1, Round 1, a scheduled status and a pool name of
// "Pool " followed by the pool id. It has no start time or scores unless extra supplies them.
inline Json poolMatch(const std::string& id, const std::string& poolId, const std::string& a,
                      const std::string& b, const Json& extra = Json::object()) {
  return with({{"id", id},
               {"type", "pool"},
               {"poolId", poolId},
               {"poolName", "Pool " + poolId},
               {"round", "Round 1"},
               {"court", "Court 1"},
               {"teamAName", a},
               {"teamBName", b},
               {"status", "scheduled"}},
              extra);
}

// A playoff match carries a stage instead of a pool, round or court. The stage defaults to
// "Final".
inline Json playoffMatch(const std::string& id, const std::string& a, const std::string& b,
                         const Json& extra = Json::object()) {
  return with({{"id", id},
               {"type", "playoff"},
               {"stage", "Final"},
               {"teamAName", a},
               {"teamBName", b},
               {"status", "scheduled"}},
              extra);
}

inline Json team(const std::string& id, const std::string& name) {
  return {{"id", id}, {"name", name}};
}

// The standings default to an empty array, so a division can be built from teams and matches
// alone.
inline Json division(const std::string& id, const std::string& name, const Json& teams,
                     const Json& matches, const Json& standings = Json::array()) {
  return {
      {"id", id}, {"name", name}, {"teams", teams}, {"matches", matches}, {"standings", standings}};
}

// Wraps divisions in a snapshot with schema version 1, a fixed tournament title and a fixed
// publication instant.
inline Json snapshot(const Json& divisions) {
  return {{"schemaVersion", 1},
          {"tournament", {{"title", "Spring Open"}}},
          {"divisions", divisions},
          {"publishedAt", "2025-05-01T12:00:00.000Z"}};
}

}  // namespace courtlark::viewer_fixture
