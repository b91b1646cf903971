#include "engine/round_robin.hpp"

#include "common/failure.hpp"
#include "engine/pool_schedule_texts.hpp"
#include "engine/pools.hpp"

namespace courtlark {

namespace texts = pool_texts;

std::vector<RoundRobinRound> buildRoundRobin(const std::vector<std::string>& teamIds,
                                             int roundCount, const RandomSource& random) {
  if (teamIds.size() < 2) return {};
  if (roundCount < 1) throw Failure(texts::kRoundsBelowOne);
  if (roundCount > texts::kMaxPoolRoundCount) throw Failure(texts::kRoundsAboveLimit);

  // The ring holds positions in the shuffled list; the bye marker's place
  // is kept as a position of its own, so no team id can be mistaken for it.
  const std::vector<std::string> shuffled = shuffle(teamIds, random);
  std::vector<size_t> ring;
  for (size_t k = 0; k < shuffled.size(); ++k) ring.push_back(k);
  const size_t bye = shuffled.size();
  if (ring.size() % 2 == 1) ring.push_back(bye);
  const size_t n = ring.size();

  std::vector<RoundRobinRound> rounds;
  rounds.reserve(static_cast<size_t>(roundCount));
  for (int roundNumber = 1; roundNumber <= roundCount; ++roundNumber) {
    RoundRobinRound round;
    round.roundNumber = roundNumber;
    for (size_t o = 0; o < n / 2; ++o) {
      const size_t a = ring[o];
      const size_t b = ring[n - 1 - o];
      if (a == bye) {
        round.byeTeamId = shuffled[b];
      } else if (b == bye) {
        round.byeTeamId = shuffled[a];
      } else {
        round.pairings.push_back({shuffled[a], shuffled[b]});
      }
    }
    rounds.push_back(std::move(round));
    // Position 0 stays; everyone else moves one place right, the last
    // entry wrapping round to position 1.
    const size_t last = ring[n - 1];
    for (size_t k = n - 1; k > 1; --k) ring[k] = ring[k - 1];
    ring[1] = last;
  }
  return rounds;
}

}  // namespace courtlark
