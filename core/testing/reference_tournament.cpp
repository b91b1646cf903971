/*
 * Builds the reference tournament in three stages: registered, then pooled with pool matches, then
 * scheduled, each stage starting from the one before. Pools and pool matches draw from one
 * generator. The schedule draws from a fresh generator with the same seed. The draw therefore
 * repeats from run to run.
 */
#include "testing/reference_tournament.hpp"

#include <memory>
#include <stdexcept>

#include "engine/pool_matches.hpp"
#include "engine/pools.hpp"
#include "engine/schedule_generation.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark::testing {

RandomSource referenceRandomSource() {
  // A 64-bit linear congruential generator with a fixed seed: the same
  // numbers on every platform.
  auto state = std::make_shared<uint64_t>(0x5EED2025ull);
  // The state is held behind a shared_ptr so that every copy of the returned callable advances one
  // sequence instead of replaying it from the seed.
  return [state]() {
    *state = *state * 6364136223846793005ull + 1442695040888963407ull;
    // Keeps the top 53 bits of the 64-bit state and scales them by 2^-53, so each draw is a double
    // in [0, 1). A state with all top bits set gives 1 - 2^-53, never 1.
    return static_cast<double>(*state >> 11) * 0x1.0p-53;
  };
}

std::vector<std::string> allDivisionIds(const Tournament& tournament) {
  std::vector<std::string> ids;
  for (const auto& division : tournament.divisions) ids.push_back(division.id);
  return ids;
}

Tournament referenceRegisteredTournament() {
  Tournament tournament = registeredTournament(kReferenceDivisions, kReferenceTeamsPerDivision);
  tournament.courtCount = kReferenceCourts;
  for (auto& division : tournament.divisions) {
    division.poolCount = kReferencePoolsPerDivision;
    division.poolRoundCount = kReferenceRounds;
  }
  return tournament;
}

Tournament referenceUnscheduledTournament() {
  const RandomSource random = referenceRandomSource();
  const Tournament registered = referenceRegisteredTournament();
  const std::vector<std::string> ids = allDivisionIds(registered);
  // The same generator goes on into the match draw, so matches continue the sequence the pool draw
  // left off.
  const Tournament pooled = generatePools(registered, ids, random).tournament;
  return generatePoolMatches(pooled, ids, true, false, random);
}

Tournament referenceScheduledTournament() {
  const Tournament unscheduled = referenceUnscheduledTournament();
  ScheduleGeneration outcome = generateSchedule(unscheduled, allDivisionIds(unscheduled), true,
                                                false, referenceRandomSource());
  // A failed schedule leaves tournament empty. This throws with the engine's error text, or with
  // nothing appended when it gave none, instead of returning an unscheduled form.
  if (!outcome.tournament) {
    throw std::logic_error("The reference tournament could not be scheduled: " +
                           outcome.error.value_or(""));
  }
  return std::move(*outcome.tournament);
}

}  // namespace courtlark::testing
