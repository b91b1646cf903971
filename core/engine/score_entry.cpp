/*
 * enterPoolScore threads the tournament through recordPoolResult, refreshStandings and
 * planTournament in that order, each step reading the previous step's result. typePoolScore
 * computes the message of the typed texts first and calls enterPoolScore only when typedScorePair
 * yields a complete pair.
 */
#include "engine/score_entry.hpp"

#include "engine/pending_changes.hpp"
#include "engine/pool_results.hpp"

namespace courtlark {

PoolScoreEntry enterPoolScore(const Tournament& tournament, const std::string& matchId,
                              int64_t scoreA, int64_t scoreB, const RandomSource& random) {
  PoolScoreEntry entry;
  entry.tournament = recordPoolResult(tournament, matchId, scoreA, scoreB, random);
  // The division is read from the recorded tournament; an unknown match id finds nothing, leaving
  // standings empty and no refresh.
  for (const Match& match : entry.tournament.matches) {
    if (match.id != matchId) continue;
    StandingsRefresh refresh = refreshStandings(entry.tournament, match.divisionId, random);
    entry.standings = std::move(refresh.standings);
    // The refreshed tournament replaces the recorded one only when the refresh stored something
    // new.
    if (refresh.changed) entry.tournament = std::move(refresh.tournament);
    break;
  }
  // Compared with the input, so it covers both the result and any new draws.
  entry.changed = !(entry.tournament == tournament);
  TournamentPlans plans = planTournament(entry.tournament);
  entry.pools = std::move(plans.pools);
  entry.schedule = std::move(plans.schedule);
  entry.playoffs = std::move(plans.playoffs);
  return entry;
}

TypedPoolScore typePoolScore(const Tournament& tournament, const std::string& matchId,
                             const std::string& a, const std::string& b,
                             const RandomSource& random) {
  TypedPoolScore typed;
  // The message is set whether or not a pair was recorded.
  typed.message = scoreEntryError(a, b);
  if (const auto scores = typedScorePair(a, b)) {
    typed.entry = enterPoolScore(tournament, matchId, scores->a, scores->b, random);
  }
  return typed;
}

}  // namespace courtlark
