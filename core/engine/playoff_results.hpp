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

// What rebuilding an untouched bracket changes: the playoff matches with the
// division's new bracket, and the draws its standings made.
struct RebuiltBracket {
  std::vector<PlayoffMatch> playoffMatches;
  OrderedMap<double> standingsDraws;
};

// The division's bracket rebuilt from the standings of the given pool
// matches while no playoff score has been entered; nothing otherwise, or
// when the bracket cannot be built.
std::optional<RebuiltBracket> untouchedBracketRebuild(const Tournament& tournament,
                                                     const std::string& divisionId,
                                                     const std::vector<Match>& matches,
                                                     const RandomSource& random);

// The tournament with that rebuild, or unchanged.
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
