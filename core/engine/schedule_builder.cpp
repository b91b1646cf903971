// The schedule builder works in passes. Each pass finds the pool rounds
// ("units") that could start earliest, lets the divisions take turns among
// them, and either places the chosen round on the lowest free courts or, when
// too few courts are free, makes it wait for the next court to come free.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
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

// One run of the builder over one tournament. It reads top to bottom as the
// steps of buildSchedule below; the state is what the passes share.
class ScheduleBuilder {
 public:
  explicit ScheduleBuilder(const Tournament& tournament)
      : tournament_(tournament), lastDivision_(tournament.divisions.size()) {}

  BuiltSchedule build() {
    result_.errors = checkCourtCapacity(tournament_);
    if (!result_.errors.empty()) return unchanged();
    collectUnits();
    if (!result_.errors.empty()) return unchanged();
    clearPlacements();
    prepareTimelines();
    indexUnitsByPoolAndTeam();
    const size_t passLimit = texts::kPassesPerUnit * units_.size() + texts::kExtraPasses;
    for (size_t passes = 0; placedCount_ < units_.size() && passes < passLimit; ++passes) {
      const std::optional<int64_t> earliest = earliestReadyTime();
      if (!earliest) break;
      placeOrWait(chooseUnit(*earliest));
    }
    return std::move(result_);
  }

 private:
  // The matches as they were, beside the errors that keep them so.
  BuiltSchedule unchanged() {
    result_.matches = tournament_.matches;
    return std::move(result_);
  }

  size_t indexOfTeam(const std::string& id) {
    return teamIndex_.emplace(id, teamIndex_.size()).first->second;
  }

  // Units: divisions in stored order, their pools in stored order, the
  // pool's rounds ascending. A division with units needs usable timing;
  // one without is never read.
  void collectUnits() {
    std::unordered_map<std::string, std::map<int, std::vector<size_t>>> roundsOfPool;
    for (size_t i = 0; i < tournament_.matches.size(); ++i) {
      const Match& match = tournament_.matches[i];
      if (isPoolMatch(match)) roundsOfPool[match.poolId][match.roundNumber].push_back(i);
    }
    timings_.resize(tournament_.divisions.size());
    for (size_t d = 0; d < tournament_.divisions.size(); ++d) {
      const Division& division = tournament_.divisions[d];
      bool hasUnits = false;
      for (const auto& pool : tournament_.pools) {
        if (pool.divisionId != division.id) continue;
        const auto rounds = roundsOfPool.find(pool.id);
        if (rounds == roundsOfPool.end()) continue;
        const size_t poolIndex = poolCount_++;
        for (const auto& entry : rounds->second) addUnit(d, poolIndex, entry.second);
        hasUnits = true;
      }
      if (!hasUnits) continue;
      if (auto error = readTiming(division, timings_[d])) result_.errors.push_back(*error);
    }
  }

  void addUnit(size_t division, size_t pool, const std::vector<size_t>& matches) {
    ScheduleUnit unit;
    unit.division = division;
    unit.pool = pool;
    unit.matches = matches;
    for (size_t i : unit.matches) {
      unit.teams.push_back(indexOfTeam(tournament_.matches[i].teamAId));
      unit.teams.push_back(indexOfTeam(tournament_.matches[i].teamBId));
    }
    matchesToPlace_ += unit.matches.size();
    units_.push_back(std::move(unit));
  }

  // Every match starts unplaced; results are kept.
  void clearPlacements() {
    result_.matches = tournament_.matches;
    for (auto& match : result_.matches) {
      match.scheduledStartTime.reset();
      match.courtNumber.reset();
    }
  }

  // When each court, team and pool is next free. Courts past the number of
  // matches can never be needed, so a huge court count costs nothing.
  void prepareTimelines() {
    const size_t courtTotal =
        std::min(static_cast<size_t>(std::max(tournament_.courtCount, 0)), matchesToPlace_);
    courtFree_.assign(courtTotal, kNoTime);
    teamReady_.assign(teamIndex_.size(), kNoTime);
    poolReady_.assign(poolCount_, kNoTime);
    readyAt_.assign(units_.size(), 0);
    stale_.assign(units_.size(), true);
  }

  // A unit's ready time changes only when its pool or one of its teams
  // moves on, so only those units are looked at again after each pass.
  void indexUnitsByPoolAndTeam() {
    unitsOfPool_.resize(poolCount_);
    unitsOfTeam_.resize(teamIndex_.size());
    for (size_t u = 0; u < units_.size(); ++u) {
      unitsOfPool_[units_[u].pool].push_back(u);
      for (size_t team : units_[u].teams) {
        if (unitsOfTeam_[team].empty() || unitsOfTeam_[team].back() != u) {
          unitsOfTeam_[team].push_back(u);
        }
      }
    }
  }

  bool isWaiting(const ScheduleUnit& unit) const { return !unit.placed && !unit.stuck; }

  // The division's start, after the pool's rest since its last round, and
  // after every team's rest.
  int64_t readyTimeOf(const ScheduleUnit& unit) const {
    const DivisionTiming& timing = timings_[unit.division];
    int64_t ready = timing.start;
    if (poolReady_[unit.pool] != kNoTime) ready = later(ready, poolReady_[unit.pool] + timing.rest);
    for (size_t team : unit.teams) ready = later(ready, teamReady_[team]);
    return ready;
  }

  // The earliest ready time of the units still to place; none when no unit
  // is left that could be placed.
  std::optional<int64_t> earliestReadyTime() {
    std::optional<int64_t> earliest;
    for (size_t u = 0; u < units_.size(); ++u) {
      if (!isWaiting(units_[u])) continue;
      if (stale_[u]) {
        readyAt_[u] = readyTimeOf(units_[u]);
        stale_[u] = false;
      }
      earliest = earliest ? std::min(*earliest, readyAt_[u]) : readyAt_[u];
    }
    return earliest;
  }

  // Among the units ready earliest, the first of the division after the
  // one that went last, else the first in order.
  size_t chooseUnit(int64_t earliest) const {
    const size_t divisionCount = tournament_.divisions.size();
    const size_t preferred = lastDivision_ + 1 >= divisionCount ? 0 : lastDivision_ + 1;
    size_t chosen = units_.size();
    for (size_t u = 0; u < units_.size(); ++u) {
      const ScheduleUnit& unit = units_[u];
      if (!isWaiting(unit) || readyAt_[u] > earliest) continue;
      if (chosen == units_.size()) chosen = u;
      if (unit.division == preferred) return u;
    }
    return chosen;
  }

  // Places the unit on the lowest free courts at the first moment both it
  // and a court are ready, or makes it wait for the next court to come free.
  void placeOrWait(size_t u) {
    ScheduleUnit& unit = units_[u];
    lastDivision_ = unit.division;
    if (courtFree_.empty()) {
      unit.stuck = true;  // no court at all, and the capacity check let it by
      return;
    }
    const int64_t firstFree = *std::min_element(courtFree_.begin(), courtFree_.end());
    const int64_t start = later(readyAt_[u], firstFree);
    std::vector<size_t> freeCourts;
    for (size_t c = 0; c < courtFree_.size(); ++c) {
      if (courtFree_[c] <= start) freeCourts.push_back(c);
    }
    if (freeCourts.size() < unit.matches.size()) {
      waitForNextCourt(unit, start);
    } else {
      place(unit, start, freeCourts);
    }
  }

  void waitForNextCourt(ScheduleUnit& unit, int64_t start) {
    int64_t next = std::numeric_limits<int64_t>::max();
    for (int64_t free : courtFree_) {
      if (free > start) next = std::min(next, free);
    }
    if (next == std::numeric_limits<int64_t>::max()) {
      // Every court is free and still too few: only a round the capacity
      // check does not count (numbered below 1) can get here.
      unit.stuck = true;
      return;
    }
    poolReady_[unit.pool] = next - timings_[unit.division].rest;
    markPoolStale(unit.pool);
  }

  void place(ScheduleUnit& unit, int64_t start, const std::vector<size_t>& freeCourts) {
    const DivisionTiming& timing = timings_[unit.division];
    const int64_t end = start + timing.game;
    const std::string startText = formatInstant(start);
    for (size_t k = 0; k < unit.matches.size(); ++k) {
      const size_t court = freeCourts[k];
      Match& match = result_.matches[unit.matches[k]];
      match.courtNumber = static_cast<int>(court + 1);
      match.scheduledStartTime = startText;
      courtFree_[court] = end;
    }
    for (size_t team : unit.teams) {
      teamReady_[team] = end + timing.rest;
      for (size_t other : unitsOfTeam_[team]) stale_[other] = true;
    }
    poolReady_[unit.pool] = end;
    markPoolStale(unit.pool);
    unit.placed = true;
    ++placedCount_;
  }

  void markPoolStale(size_t pool) {
    for (size_t u : unitsOfPool_[pool]) stale_[u] = true;
  }

  const Tournament& tournament_;
  BuiltSchedule result_;

  std::vector<ScheduleUnit> units_;
  std::vector<DivisionTiming> timings_;  // by stored division position
  std::unordered_map<std::string, size_t> teamIndex_;
  size_t poolCount_ = 0;
  size_t matchesToPlace_ = 0;

  std::vector<int64_t> courtFree_;
  std::vector<int64_t> teamReady_;
  std::vector<int64_t> poolReady_;
  std::vector<int64_t> readyAt_;  // by unit, valid while not stale
  std::vector<bool> stale_;
  std::vector<std::vector<size_t>> unitsOfPool_;
  std::vector<std::vector<size_t>> unitsOfTeam_;

  // The division of the unit chosen last; at first none (one past the
  // last), so the first division is preferred.
  size_t lastDivision_;
  size_t placedCount_ = 0;
};

}  // namespace

BuiltSchedule buildSchedule(const Tournament& tournament) {
  return ScheduleBuilder(tournament).build();
}

}  // namespace courtlark
