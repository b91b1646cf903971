/*
 * Turns pools into pool matches and swaps them into a tournament. buildPoolMatches walks the given
 * divisions in order and each division's pools by sortOrder. It runs one round robin per pool of
 * two or more teams and makes one scheduled Match per pairing. buildMissingPoolMatches checks that
 * every requested division has pools and picks the divisions to build. It then requires each of
 * them to have gained at least one match before it replaces their pool matches and drops their
 * playoff matches. generatePoolMatches wraps it and gives the tournament back unchanged when
 * nothing was built.
 */
#include "engine/pool_matches.hpp"

#include <algorithm>
#include <unordered_set>

#include "common/failure.hpp"
#include "engine/pool_schedule_texts.hpp"
#include "engine/pools.hpp"
#include "engine/round_robin.hpp"
#include "engine/tournament_lookup.hpp"
#include "model/ids.hpp"

namespace courtlark {

namespace texts = pool_texts;

std::vector<Match> buildPoolMatches(const Tournament& tournament,
                                    const std::vector<Division>& divisions,
                                    const RandomSource& random) {
  std::vector<Match> matches;
  for (const auto& division : divisions) {
    std::vector<Pool> pools = poolsOfDivision(tournament, division.id);
    // The stable sort keeps stored order among pools with equal sortOrder, so the same input gives
    // matches in the same order.
    std::stable_sort(pools.begin(), pools.end(),
                     [](const Pool& a, const Pool& b) { return a.sortOrder < b.sortOrder; });
    for (const auto& pool : pools) {
      const std::vector<Team> teams =
          poolTeams(pool.id, tournament.poolMemberships, tournament.teams);
      // A pool of zero or one team is skipped, not failed; buildMissingPoolMatches decides whether
      // a division that gained nothing is an error.
      if (teams.size() < 2) continue;
      std::vector<std::string> teamIds;
      for (const auto& team : teams) teamIds.push_back(team.id);
      for (const auto& round : buildRoundRobin(teamIds, division.poolRoundCount, random)) {
        for (const auto& pairing : round.pairings) {
          Match match;
          match.id = makeId("match");
          match.divisionId = division.id;
          match.matchType = "pool";
          match.poolId = pool.id;
          match.roundNumber = round.roundNumber;
          match.teamAId = pairing.teamAId;
          match.teamBId = pairing.teamBId;
          match.status = "scheduled";
          matches.push_back(std::move(match));
        }
      }
    }
  }
  return matches;
}

std::optional<Tournament> buildMissingPoolMatches(const Tournament& tournament,
                                                  const std::vector<std::string>& divisionIds,
                                                  bool allDivisions, bool rebuild,
                                                  const RandomSource& random) {
  const std::vector<Division> divisions = divisionsWithIds(tournament, divisionIds);
  // None of the ids naming a stored division also fails, with the same sentence as a division
  // without pools.
  if (divisions.empty()) throw Failure(texts::kGeneratePoolsFirst);

  std::unordered_set<std::string> withPools;
  for (const auto& pool : tournament.pools) withPools.insert(pool.divisionId);
  std::unordered_set<std::string> withMatches;
  for (const auto& match : tournament.matches) {
    if (isPoolMatch(match)) withMatches.insert(match.divisionId);
  }
  for (const auto& division : divisions) {
    // One division without a pool fails the whole call before anything is built, worded for all
    // divisions when that mode is on.
    if (!withPools.count(division.id)) {
      throw Failure(allDivisions ? texts::kGeneratePoolsForAll : texts::kGeneratePoolsFirst);
    }
  }

  std::vector<Division> toBuild;
  for (const auto& division : divisions) {
    // For example, with rebuild off and divisions A (already has pool matches) and B (none), only
    // B is built.
    if (rebuild || !withMatches.count(division.id)) toBuild.push_back(division);
  }
  if (toBuild.empty()) return std::nullopt;

  std::vector<Match> built = buildPoolMatches(tournament, toBuild, random);
  std::unordered_set<std::string> builtFor;
  for (const auto& match : built) builtFor.insert(match.divisionId);
  for (const auto& division : toBuild) {
    // A division whose every pool has fewer than two teams produced no match; the whole call fails
    // and nothing is changed.
    if (!builtFor.count(division.id)) {
      throw Failure(texts::kAddTwoTeamsBefore + division.name + texts::kAddTwoTeamsAfter);
    }
  }

  std::unordered_set<std::string> rebuiltIds;
  for (const auto& division : toBuild) rebuiltIds.insert(division.id);
  Tournament next = tournament;
  // Other match types and pool matches of untouched divisions keep their relative order; the new
  // matches are appended after them.
  next.matches.clear();
  for (const auto& match : tournament.matches) {
    if (!(isPoolMatch(match) && rebuiltIds.count(match.divisionId))) {
      next.matches.push_back(match);
    }
  }
  next.matches.insert(next.matches.end(), std::make_move_iterator(built.begin()),
                      std::make_move_iterator(built.end()));
  // Playoff matches of every rebuilt division are removed, while other divisions' brackets are
  // kept as they are.
  next.playoffMatches.clear();
  for (const auto& match : tournament.playoffMatches) {
    if (!rebuiltIds.count(match.divisionId)) next.playoffMatches.push_back(match);
  }
  return next;
}

Tournament generatePoolMatches(const Tournament& tournament,
                               const std::vector<std::string>& divisionIds, bool allDivisions,
                               bool rebuild, const RandomSource& random) {
  auto built = buildMissingPoolMatches(tournament, divisionIds, allDivisions, rebuild, random);
  return built ? std::move(*built) : tournament;
}

}  // namespace courtlark
