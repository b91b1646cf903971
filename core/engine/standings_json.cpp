// JSON forms of standings rows and pool standings, as the door, the live
// snapshot and the page read them.
#include <cmath>
#include <limits>

#include "common/failure.hpp"
#include "engine/results_playoff_texts.hpp"
#include "engine/standings.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace {

// Every reading failure throws the same Failure, without saying which member was wrong.
[[noreturn]] void invalid() { throw Failure(engine_texts::kInvalidStandings); }

// A missing member fails. A member that is present is returned whatever its type, and the caller
// checks the type.
const Json& member(const Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) invalid();
  return *it;
}

std::string textMember(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (!value.is_string()) invalid();
  return value.get<std::string>();
}

int64_t integerMember(const Json& object, const char* name) {
  const Json& value = member(object, name);
  // Larger magnitudes are refused, so the conversion below cannot lose whole-number precision or
  // overflow int64_t.
  constexpr double kLimit = 9007199254740991.0;  // largest exact integer of a double
  if (!isWholeNumber(value) || std::fabs(value.get<double>()) > kLimit) invalid();
  // A whole number stored as a float, such as 3.0, is read as a double and truncated. Because it
  // is whole and within the limit, that conversion is exact. Integers are read directly.
  return value.is_number_float() ? static_cast<int64_t>(value.get<double>()) : value.get<int64_t>();
}

double numberMember(const Json& object, const char* name) {
  const Json& value = member(object, name);
  // Accepts any JSON number, integer or float, because differential is an average.
  if (!value.is_number()) invalid();
  return value.get<double>();
}

}  // namespace

Json toJson(const StandingsRow& row) {
  Json out = Json::object();
  out["teamId"] = row.teamId;
  out["teamName"] = row.teamName;
  out["poolId"] = row.poolId;
  out["poolName"] = row.poolName;
  out["played"] = row.played;
  out["wins"] = row.wins;
  out["losses"] = row.losses;
  out["pointsFor"] = row.pointsFor;
  out["pointsAgainst"] = row.pointsAgainst;
  out["differential"] = row.differential;
  out["rank"] = row.rank;
  return out;
}

Json toJson(const PoolStandings& pool) {
  Json out = Json::object();
  out["poolId"] = pool.poolId;
  out["poolName"] = pool.poolName;
  out["rows"] = toJsonArray(pool.rows);
  return out;
}

Json toJson(const std::vector<PoolStandings>& standings) { return toJsonArray(standings); }

// Members are read in declared order, and reading stops at the first failure. Members not named
// here are ignored.
StandingsRow standingsRowFromJson(const Json& value) {
  if (!value.is_object()) invalid();
  StandingsRow row;
  row.teamId = textMember(value, "teamId");
  row.teamName = textMember(value, "teamName");
  row.poolId = textMember(value, "poolId");
  row.poolName = textMember(value, "poolName");
  row.played = integerMember(value, "played");
  row.wins = integerMember(value, "wins");
  row.losses = integerMember(value, "losses");
  row.pointsFor = integerMember(value, "pointsFor");
  row.pointsAgainst = integerMember(value, "pointsAgainst");
  row.differential = numberMember(value, "differential");
  row.rank = integerMember(value, "rank");
  return row;
}

// Rows are taken as given: rank is not checked against row order or against the other rows.
std::vector<PoolStandings> standingsFromJson(const Json& value) {
  if (!value.is_array()) invalid();
  std::vector<PoolStandings> standings;
  for (const Json& element : value) {
    if (!element.is_object()) invalid();
    PoolStandings pool;
    pool.poolId = textMember(element, "poolId");
    pool.poolName = textMember(element, "poolName");
    const Json& rows = member(element, "rows");
    if (!rows.is_array()) invalid();
    // A bad row inside any pool fails the whole read. Nothing partial is returned.
    for (const Json& row : rows) pool.rows.push_back(standingsRowFromJson(row));
    standings.push_back(std::move(pool));
  }
  return standings;
}

}  // namespace courtlark
