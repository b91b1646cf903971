// The schedule builder works in passes. Each pass finds the pool rounds
// ("units") that could start earliest, lets the divisions take turns among
// them, and either places the chosen round on the lowest free courts or, when
// too few courts are free, makes it wait for the next court to come free.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "common/time.hpp"
#include "engine/pool_schedule_texts.hpp"
#include "engine/schedule.hpp"
#include "engine/tournament_lookup.hpp"

namespace courtlark {

namespace texts = pool_texts;

namespace {

constexpr int64_t kMillisPerMinute = 60000;
// A ready or free time nobody has set yet: it holds nothing back. (Counting
// it as the epoch would hold back divisions whose local start falls before
// it, as a bare time of day does in zones ahead of UTC.)
constexpr int64_t kNoTime = std::numeric_limits<int64_t>::min();

struct DivisionTiming {
  int64_t start = 0;
  int64_t game = 0;
  int64_t rest = 0;
};

struct ScheduleUnit {
  size_t division = 0;          // position in the stored division list
  size_t pool = 0;              // index into the pool ready times
  std::vector<size_t> matches;  // positions in the match list, stored order
  std::vector<size_t> teams;    // indexes into the team ready times
  bool placed = false;
  bool stuck = false;  // can never find enough courts
};

// A division's start as a local date-time, or else as a bare time of day
// on 1 January 1970.
std::optional<int64_t> divisionStart(const std::string& startTime) {
  if (auto instant = parseLocalDateTime(startTime)) return instant;
  return parseLocalDateTime("1970-01-01T" + startTime);
}

bool minutesInRange(double minutes) {
  return minutes >= 0 && minutes <= texts::kMaxScheduleMinutes;
}

int64_t toMillis(double minutes) {
  return static_cast<int64_t>(std::llround(minutes * kMillisPerMinute));
}

int64_t later(int64_t a, int64_t b) { return a > b ? a : b; }

// Start, game and rest of a division, or the error that keeps it off the
// courts.
std::optional<ScheduleError> readTiming(const Division& division, DivisionTiming& timing) {
  auto fail = [&](std::string message) {
    return ScheduleError{division.id, division.name, "", "", std::move(message)};
  };
  const auto start = divisionStart(division.startTime);
  if (!start) {
    return fail(texts::kUnreadableStartBefore + division.name + texts::kUnreadableStartAfter);
  }
  if (!minutesInRange(division.gameMinutes)) {
    return fail(texts::kGameMinutesBefore + division.name + texts::kMinutesRangeAfter);
  }
  if (!minutesInRange(division.minimumRestMinutes)) {
    return fail(texts::kRestMinutesBefore + division.name + texts::kMinutesRangeAfter);
  }
  timing = {*start, toMillis(division.gameMinutes), toMillis(division.minimumRestMinutes)};
  return std::nullopt;
}

}  // namespace

BuiltSchedule buildSchedule(const Tournament& tournament) {
  BuiltSchedule result;
  result.errors = checkCourtCapacity(tournament);
  if (!result.errors.empty()) {
    result.matches = tournament.matches;
    return result;
  }

  // Units: divisions in stored order, their pools in stored order, the
  // pool's rounds ascending.
  std::unordered_map<std::string, std::map<int, std::vector<size_t>>> roundsOfPool;
  for (size_t i = 0; i < tournament.matches.size(); ++i) {
    const Match& match = tournament.matches[i];
    if (isPoolMatch(match)) roundsOfPool[match.poolId][match.roundNumber].push_back(i);
  }
  std::unordered_map<std::string, size_t> teamIndex;
  auto indexOfTeam = [&](const std::string& id) {
    return teamIndex.emplace(id, teamIndex.size()).first->second;
  };
  std::vector<ScheduleUnit> units;
  std::vector<DivisionTiming> timings(tournament.divisions.size());
  size_t poolCount = 0;
  size_t matchesToPlace = 0;
  for (size_t d = 0; d < tournament.divisions.size(); ++d) {
    const Division& division = tournament.divisions[d];
    bool hasUnits = false;
    for (const auto& pool : tournament.pools) {
      if (pool.divisionId != division.id) continue;
      const auto rounds = roundsOfPool.find(pool.id);
      if (rounds == roundsOfPool.end()) continue;
      const size_t poolIndex = poolCount++;
      for (const auto& entry : rounds->second) {
        ScheduleUnit unit;
        unit.division = d;
        unit.pool = poolIndex;
        unit.matches = entry.second;
        for (size_t i : unit.matches) {
          unit.teams.push_back(indexOfTeam(tournament.matches[i].teamAId));
          unit.teams.push_back(indexOfTeam(tournament.matches[i].teamBId));
        }
        matchesToPlace += unit.matches.size();
        units.push_back(std::move(unit));
        hasUnits = true;
      }
    }
    // Only a division with matches to place needs usable timing.
    if (!hasUnits) continue;
    if (auto error = readTiming(division, timings[d])) result.errors.push_back(*error);
  }
  if (!result.errors.empty()) {
    result.matches = tournament.matches;
    return result;
  }

  result.matches = tournament.matches;
  for (auto& match : result.matches) {
    match.scheduledStartTime.reset();
    match.courtNumber.reset();
  }

  // Courts past the number of matches can never be needed, so a huge court
  // count costs nothing.
  const size_t courtTotal =
      std::min(static_cast<size_t>(std::max(tournament.courtCount, 0)), matchesToPlace);
  std::vector<int64_t> courtFree(courtTotal, kNoTime);
  std::vector<int64_t> teamReady(teamIndex.size(), kNoTime);
  std::vector<int64_t> poolReady(poolCount, kNoTime);
  const size_t divisionCount = tournament.divisions.size();
  size_t lastDivision = divisionCount;  // none yet: the first division is preferred
  size_t placedCount = 0;
  const size_t passLimit = texts::kPassesPerUnit * units.size() + texts::kExtraPasses;
  // A unit's ready time changes only when its pool or one of its teams
  // moves on, so only those units are looked at again after each pass.
  std::vector<std::vector<size_t>> unitsOfPool(poolCount);
  std::vector<std::vector<size_t>> unitsOfTeam(teamIndex.size());
  for (size_t u = 0; u < units.size(); ++u) {
    unitsOfPool[units[u].pool].push_back(u);
    for (size_t team : units[u].teams) {
      if (unitsOfTeam[team].empty() || unitsOfTeam[team].back() != u) {
        unitsOfTeam[team].push_back(u);
      }
    }
  }
  std::vector<int64_t> readyAt(units.size(), 0);
  std::vector<bool> stale(units.size(), true);
  auto markPool = [&](size_t pool) {
    for (size_t u : unitsOfPool[pool]) stale[u] = true;
  };

  for (size_t passes = 0; placedCount < units.size() && passes < passLimit; ++passes) {
    // Ready times of the units still to place, and the earliest of them.
    int64_t earliest = std::numeric_limits<int64_t>::max();
    bool anyCandidate = false;
    for (size_t u = 0; u < units.size(); ++u) {
      const ScheduleUnit& unit = units[u];
      if (unit.placed || unit.stuck) continue;
      if (stale[u]) {
        const DivisionTiming& timing = timings[unit.division];
        int64_t ready = timing.start;
        if (poolReady[unit.pool] != kNoTime) {
          ready = later(ready, poolReady[unit.pool] + timing.rest);
        }
        for (size_t team : unit.teams) ready = later(ready, teamReady[team]);
        readyAt[u] = ready;
        stale[u] = false;
      }
      earliest = std::min(earliest, readyAt[u]);
      anyCandidate = true;
    }
    if (!anyCandidate) break;

    const size_t preferred = lastDivision + 1 >= divisionCount ? 0 : lastDivision + 1;
    size_t chosen = units.size();
    for (size_t u = 0; u < units.size(); ++u) {
      const ScheduleUnit& unit = units[u];
      if (unit.placed || unit.stuck || readyAt[u] > earliest) continue;
      if (chosen == units.size()) chosen = u;
      if (unit.division == preferred) {
        chosen = u;
        break;
      }
    }
    ScheduleUnit& unit = units[chosen];
    lastDivision = unit.division;
    const DivisionTiming& timing = timings[unit.division];

    if (courtFree.empty()) {
      unit.stuck = true;  // no court at all, and the capacity check let it by
      continue;
    }
    const int64_t firstFree = *std::min_element(courtFree.begin(), courtFree.end());
    const int64_t start = later(readyAt[chosen], firstFree);
    std::vector<size_t> freeCourts;
    for (size_t c = 0; c < courtFree.size(); ++c) {
      if (courtFree[c] <= start) freeCourts.push_back(c);
    }

    if (freeCourts.size() < unit.matches.size()) {
      // Wait until the next court comes free.
      int64_t next = std::numeric_limits<int64_t>::max();
      for (int64_t free : courtFree) {
        if (free > start) next = std::min(next, free);
      }
      if (next == std::numeric_limits<int64_t>::max()) {
        // Every court is free and still too few: only a round the capacity
        // check does not count (numbered below 1) can get here.
        unit.stuck = true;
      } else {
        poolReady[unit.pool] = next - timing.rest;
        markPool(unit.pool);
      }
      continue;
    }

    const int64_t end = start + timing.game;
    const std::string startText = formatInstant(start);
    for (size_t k = 0; k < unit.matches.size(); ++k) {
      const size_t court = freeCourts[k];
      Match& match = result.matches[unit.matches[k]];
      match.courtNumber = static_cast<int>(court + 1);
      match.scheduledStartTime = startText;
      courtFree[court] = end;
    }
    for (size_t team : unit.teams) {
      teamReady[team] = end + timing.rest;
      for (size_t u : unitsOfTeam[team]) stale[u] = true;
    }
    poolReady[unit.pool] = end;
    markPool(unit.pool);
    unit.placed = true;
    ++placedCount;
  }
  return result;
}

}  // namespace courtlark
