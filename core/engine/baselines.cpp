/*
 * Gives every division that already has playoff matches a stored playoff baseline taken from its
 * current settings. Divisions are gathered in order of their first playoff match, and baselines
 * already stored are left alone.
 */
#include "engine/baselines.hpp"

#include <unordered_set>

#include "engine/results_playoff_texts.hpp"
#include "engine/tournament_lookup.hpp"

namespace courtlark {

BaselineCompletion completePlayoffBaselines(const Tournament& tournament) {
  std::vector<std::string> divisionIds;
  std::unordered_set<std::string> seen;
  for (const auto& match : tournament.playoffMatches) {
    if (seen.insert(match.divisionId).second) divisionIds.push_back(match.divisionId);
  }
  const auto& stored = tournament.generation.playoffs;
  BaselineCompletion completion{tournament, false};
  for (const auto& divisionId : divisionIds) {
    if (stored && stored->contains(divisionId)) continue;
    const Division* division = findDivision(tournament, divisionId);
    PlayoffBaseline baseline;
    // A division that cannot be found gets a team count of 0 and cross-pool seeding.
    baseline.playoffTeamCount = division ? division->playoffTeamCount : 0;
    baseline.playoffSeedingMethod =
        division ? seedingMethodOf(*division) : engine_texts::kSeedingCrossPool;
    auto& playoffs = completion.tournament.generation.playoffs;
    // The playoffs map is created only when a baseline is actually added, so a complete tournament
    // comes back unchanged.
    if (!playoffs) playoffs.emplace();
    playoffs->set(divisionId, std::move(baseline));
    completion.added = true;
  }
  return completion;
}

}  // namespace courtlark
