// Single-elimination playoff brackets: seeds from the pool standings, byes
// up to the next power of two, a third-place match fed by the semifinal
// losers, and byes advanced at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/standings.hpp"
#include "model/records.hpp"

namespace courtlark {

// The smallest power of two that is at least `count` (1 for counts below 2).
int64_t bracketSize(int64_t count);

// The stage of round `round` (from 0) of a bracket with `roundCount` rounds:
// "Finals", "Semifinals", "Quarterfinals", "Round of 16", else "Opening Round".
std::string roundName(int64_t round, int64_t roundCount);

// The matches of a new bracket for the division, byes already advanced:
// first round by position, later rounds by position, third place last.
// Fails when the division's playoff team count is below 2 or above the
// largest bracket.
std::vector<PlayoffMatch> buildBracket(const Division& division,
                                       const std::vector<PoolStandings>& standings);

// Completes every first-round bye that has a team and moves that team on,
// repeating until nothing changes. A bye without any team stays scheduled.
std::vector<PlayoffMatch> advanceByes(std::vector<PlayoffMatch> matches);

}  // namespace courtlark
