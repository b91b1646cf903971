// Small tournaments for the engine tests, built by hand so
// that every id is predictable.
#pragma once

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/failure.hpp"
#include "common/random_source.hpp"
#include "engine/pool_matches.hpp"
#include "engine/pools.hpp"
#include "model/records.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark::fixtures {

// The sentence an action fails with, or "" when it succeeds.
inline std::string failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

// Draws just below 1: Fisher–Yates then swaps every item with itself, so
// shuffled lists keep their order and results can be written out.
inline RandomSource keepOrder() { return sequenceRandomSource({0.9999999}); }

struct DivisionSetup {
  std::string id;
  std::string name;
  int teams = 0;
  int poolCount = 1;
  int rounds = 3;
  std::string startTime = "2025-05-03T09:00";
  double gameMinutes = 13;
  double restMinutes = 15;
};

// Teams are named and identified "<division id>-t<k>", k from 1.
inline Tournament tournamentOf(const std::vector<DivisionSetup>& setups, int courts) {
  Tournament t = testing::emptyTournament();
  t.courtCount = courts;
  for (const auto& setup : setups) {
    Division division;
    division.id = setup.id;
    division.tournamentId = t.id;
    division.name = setup.name;
    division.startTime = setup.startTime;
    division.poolCount = setup.poolCount;
    division.poolRoundCount = setup.rounds;
    division.gameMinutes = setup.gameMinutes;
    division.minimumRestMinutes = setup.restMinutes;
    t.divisions.push_back(division);
    for (int k = 1; k <= setup.teams; ++k) {
      Team team;
      team.id = setup.id + "-t" + std::to_string(k);
      team.divisionId = setup.id;
      team.name = setup.name + " team " + std::to_string(k);
      t.teams.push_back(team);
    }
  }
  return t;
}

inline std::vector<std::string> idsOf(const Tournament& t) {
  std::vector<std::string> ids;
  for (const auto& division : t.divisions) ids.push_back(division.id);
  return ids;
}

// Pools dealt in team order and matches built for every division.
inline Tournament pooledAndMatched(const Tournament& t) {
  const Tournament pooled = generatePools(t, idsOf(t), keepOrder()).tournament;
  return generatePoolMatches(pooled, idsOf(pooled), true, false, keepOrder());
}

// Runs a test in a time zone, putting the previous one back afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace courtlark::fixtures
