/*
 * Reads the published JSON snapshot into the viewer's structs without failing on bad shapes. Each
 * reader takes one object and uses the small member readers, which treat a missing member or one
 * of the wrong type as absent. objects maps a reader over an array member and drops elements that
 * are not objects. findViewerDivision then looks divisions up in the result.
 */
#include "live/viewer_snapshot.hpp"

#include <cmath>

#include "live/viewer_texts.hpp"

namespace courtlark {

namespace {

const Json* member(const Json& object, const char* name) {
  // A non-object has no members, so every lookup on it comes back empty.
  if (!object.is_object()) return nullptr;
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> optionalText(const Json& object, const char* name) {
  const Json* value = member(object, name);
  // Only a JSON string counts; a number where text is expected is absent.
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::string text(const Json& object, const char* name) {
  // Absent text reads as the empty string.
  return optionalText(object, name).value_or(std::string());
}

std::optional<double> optionalNumber(const Json& object, const char* name) {
  const Json* value = member(object, name);
  if (!value || !value->is_number()) return std::nullopt;
  const double number = value->get<double>();
  // Infinite or NaN values count as missing.
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

Json numberOrZero(const Json& object, const char* name) {
  const Json* value = member(object, name);
  // The published number is kept as JSON, whole or fractional as it came; anything else becomes 0.
  return value && value->is_number() ? *value : Json(0);
}

// The objects of an array member, in order.
template <typename Read>
auto objects(const Json& object, const char* name, Read read) {
  // The element type is whatever the reader returns, so one template serves teams, matches, rows
  // and divisions.
  std::vector<decltype(read(object))> out;
  const Json* list = member(object, name);
  // A missing member or a non-array yields an empty list.
  if (!list || !list->is_array()) return out;
  out.reserve(list->size());
  for (const Json& element : *list) {
    if (element.is_object()) out.push_back(read(element));
  }
  return out;
}

ViewerTeam readTeam(const Json& team) { return {text(team, "id"), text(team, "name")}; }

ViewerMatch readMatch(const Json& match) {
  ViewerMatch out;
  out.id = text(match, "id");
  // Only the playoff type makes a playoff; any other or missing type reads as a pool match.
  out.playoff = text(match, "type") == viewer_texts::kPlayoffType;
  out.poolId = optionalText(match, "poolId");
  out.poolName = optionalText(match, "poolName");
  out.round = optionalText(match, "round");
  out.stage = optionalText(match, "stage");
  out.court = optionalText(match, "court");
  out.scheduledStartTime = optionalText(match, "scheduledStartTime");
  out.teamAName = text(match, "teamAName");
  out.teamBName = text(match, "teamBName");
  out.scoreA = optionalNumber(match, "scoreA");
  out.scoreB = optionalNumber(match, "scoreB");
  out.status = text(match, "status");
  return out;
}

ViewerStandingsRow readRow(const Json& row) {
  // A missing or non-finite differential reads as 0.
  return {text(row, "teamId"), numberOrZero(row, "rank"), numberOrZero(row, "wins"),
          numberOrZero(row, "losses"), optionalNumber(row, "differential").value_or(0)};
}

ViewerPoolStandings readPoolStandings(const Json& pool) {
  return {text(pool, "poolId"), text(pool, "poolName"), objects(pool, "rows", readRow)};
}

ViewerDivision readDivision(const Json& division) {
  return {text(division, "id"), text(division, "name"), objects(division, "teams", readTeam),
          objects(division, "matches", readMatch),
          objects(division, "standings", readPoolStandings)};
}

}  // namespace

ViewerSnapshot readViewerSnapshot(const Json& snapshot) {
  return {objects(snapshot, "divisions", readDivision)};
}

const ViewerDivision* findViewerDivision(const ViewerSnapshot& snapshot, const std::string& id) {
  for (const auto& division : snapshot.divisions) {
    // The first division with the id wins. The pointer stays usable only while the snapshot's
    // division list is unchanged.
    if (division.id == id) return &division;
  }
  return nullptr;
}

}  // namespace courtlark
