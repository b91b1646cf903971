// The round robin of one pool: the circle method with the first position
// fixed. The ring is drawn once; further rounds rotate it, so a round count
// past a full cycle repeats the rounds in the same order and sides.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/random_source.hpp"

namespace courtlark {

struct RoundRobinPairing {
  std::string teamAId;
  std::string teamBId;

  bool operator==(const RoundRobinPairing&) const = default;
};

struct RoundRobinRound {
  int roundNumber = 1;
  std::vector<RoundRobinPairing> pairings;
  std::optional<std::string> byeTeamId;

  bool operator==(const RoundRobinRound&) const = default;
};

// `roundCount` rounds for the teams; none for fewer than two teams.
std::vector<RoundRobinRound> buildRoundRobin(const std::vector<std::string>& teamIds,
                                             int roundCount, const RandomSource& random);

}  // namespace courtlark
