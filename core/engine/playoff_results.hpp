// Playoff results and the operations that create or rebuild a division's
// bracket inside a tournament.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/random_source.hpp"
#include "model/records.hpp"

namespace courtlark {

// Stores a result and moves the winner (and a semifinal loser) on. When a
// changed result puts a different team into a match that already has a
// result, that result no longer stands between teams that met: it is
// cleared, and so is every result that followed from it.
std::vector<PlayoffMatch> recordPlayoffResult(std::vector<PlayoffMatch> matches,
                                              const std::string& matchId, int64_t scoreA,
                                              int64_t scoreB);

// Rebuilds the division's bracket in the tournament from the standings of
// the given pool matches (they may be the tournament's own), with the draws
// those standings made, while no playoff score has been entered; otherwise,
// or when the bracket cannot be built, leaves the tournament as it is.
void rebuildUntouchedBracketIn(Tournament& tournament, const std::string& divisionId,
                               const std::vector<Match>& matches, const RandomSource& random);

// A copy of the tournament with that rebuild.
Tournament rebuildUntouchedBracket(const Tournament& tournament, const std::string& divisionId,
                                   const std::vector<Match>& matches, const RandomSource& random);

struct BracketCreation {
  Tournament tournament;
  // The tournament with the draws stored before the bracket was built,
  // present when computing the standings drew a new tie.
  std::optional<Tournament> standingsTournament;
};

// Builds (or replaces) the division's bracket from its current standings and
// records the playoff settings it was built with. An unknown division id
// gives the tournament unchanged.
BracketCreation createBracket(const Tournament& tournament, const std::string& divisionId,
                              const RandomSource& random);

}  // namespace courtlark
