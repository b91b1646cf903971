/*
 * Runs the schedule action and records what a schedule was built from. generateSchedule first lets
 * buildMissingPoolMatches add or rebuild pool matches, turning its Failure into the outcome's
 * error. It then places every pool match of the resulting tournament with buildSchedule, and
 * stores the placed matches together with a baseline read from the scheduled tournament.
 * scheduleBaselineOf builds one PoolMemberIds for the whole tournament and hands it to
 * scheduleDivisionBaselineOf for each division.
 */
#include "engine/schedule_generation.hpp"

#include "common/failure.hpp"
#include "engine/pool_matches.hpp"
#include "engine/schedule.hpp"
#include "engine/tournament_lookup.hpp"

namespace courtlark {

ScheduleDivisionBaseline scheduleDivisionBaselineOf(const Tournament& tournament,
                                                    const Division& division,
                                                    const PoolMemberIds& members) {
  ScheduleDivisionBaseline baseline;
  baseline.poolCount = division.poolCount;
  baseline.poolRoundCount = division.poolRoundCount;
  baseline.startTime = division.startTime;
  baseline.gameMinutes = division.gameMinutes;
  baseline.minimumRestMinutes = division.minimumRestMinutes;
  // Division team ids and each pool's member ids are stored sorted, so two baselines of the same
  // teams compare equal whatever their stored order.
  baseline.teamIds = sortedTeamIdsOfDivision(tournament, division.id);
  for (const auto& pool : poolsInOrder(tournament, division.id)) {
    SchedulePoolBaseline entry;
    entry.id = pool.id;
    entry.sortOrder = pool.sortOrder;
    entry.teamIds = sortedByCodeUnits(members.of(pool.id));
    baseline.pools.push_back(std::move(entry));
  }
  return baseline;
}

ScheduleBaseline scheduleBaselineOf(const Tournament& tournament) {
  ScheduleBaseline baseline;
  baseline.courtCount = tournament.courtCount;
  // Built once here and shared by every division's baseline rather than rebuilt per division.
  const PoolMemberIds members(tournament);
  for (const auto& division : tournament.divisions) {
    baseline.divisions.set(division.id, scheduleDivisionBaselineOf(tournament, division, members));
  }
  return baseline;
}

ScheduleGeneration generateSchedule(const Tournament& tournament,
                                    const std::vector<std::string>& divisionIds, bool allDivisions,
                                    bool rebuildPoolMatches, const RandomSource& random) {
  ScheduleGeneration outcome;
  try {
    outcome.built =
        buildMissingPoolMatches(tournament, divisionIds, allDivisions, rebuildPoolMatches, random);
  } catch (const Failure& failure) {
    outcome.error = failure.what();
    // Neither built nor tournament is set on this path; the caller sees only the error.
    return outcome;
  }
  // built is absent when the match-building step changed nothing, so placement then reads the
  // tournament as given.
  const Tournament& withMatches = outcome.built ? *outcome.built : tournament;

  // Every division is placed again, not only those whose matches were
  // built: all divisions share the courts.
  BuiltSchedule schedule = buildSchedule(withMatches);
  // Only the first placement error is reported; built stays set, so the caller can still commit
  // the match-building step.
  if (!schedule.errors.empty()) {
    outcome.error = schedule.errors.front().message;
    return outcome;
  }
  // The placed matches replace the whole match list of a copy; the input tournament is left
  // untouched.
  Tournament scheduled = withMatches;
  scheduled.matches = std::move(schedule.matches);
  // Taken after the matches are replaced, so the baseline describes the tournament that carries
  // this schedule.
  scheduled.generation.schedule = scheduleBaselineOf(scheduled);
  outcome.tournament = std::move(scheduled);
  return outcome;
}

}  // namespace courtlark
