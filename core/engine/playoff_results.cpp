/*
 * Records playoff scores and carries winners and losers into the matches their links point to,
 * clearing any later result whose teams no longer stand. It also builds or rebuilds a division's
 * bracket from pool standings. A small index by id over one match list does the slot filling. The
 * bracket operations compute standings with the stored draws, then put the new bracket in place of
 * the division's old one; other divisions' matches are kept, followed by the new bracket.
 */
#include "engine/playoff_results.hpp"

#include <unordered_map>

#include "common/failure.hpp"
#include "engine/bracket.hpp"
#include "engine/results_playoff_texts.hpp"
#include "engine/standings.hpp"
#include "engine/tournament_lookup.hpp"

namespace courtlark {

namespace texts = engine_texts;

namespace {

// Holds a reference to the match list and hands out pointers into it, so the list must not be
// resized while the links are in use.
class BracketLinks {
 public:
  explicit BracketLinks(std::vector<PlayoffMatch>& matches) : matches_(matches) {
    // When two matches share an id, emplace keeps the first one's index.
    for (size_t i = 0; i < matches_.size(); ++i) indexOf_.emplace(matches_[i].id, i);
  }

  PlayoffMatch* find(const std::optional<std::string>& id) {
    if (!id) return nullptr;
    const auto it = indexOf_.find(*id);
    return it == indexOf_.end() ? nullptr : &matches_[it->second];
  }

  // Puts a team (or nobody) into a slot. A match that already had its result
  // with another team in that slot loses the result, and so on down the
  // bracket: a result between teams that never met must not stand.
  void fill(const std::optional<std::string>& targetId, const std::optional<std::string>& slot,
            const std::optional<std::string>& team, int depth = 0) {
    PlayoffMatch* target = find(targetId);
    // An unknown target or a missing slot fills nothing. The depth limit of one more than the
    // match count ends the cascade if the links ever form a loop.
    if (!target || !slot || depth > static_cast<int>(matches_.size())) return;
    std::optional<std::string>* place = nullptr;
    if (*slot == texts::kSlotA) place = &target->teamAId;
    if (*slot == texts::kSlotB) place = &target->teamBId;
    // A slot name other than the two known ones is ignored. A slot that already holds the same
    // team changes nothing and clears no result.
    if (!place || *place == team) return;
    *place = team;
    if (!hasResult(*target)) return;
    const bool isBye = target->isBye == true;
    target->scoreA.reset();
    target->scoreB.reset();
    target->winnerId.reset();
    target->status = texts::kScheduled;
    // A cleared bye stops here. For any other match, both onward slots are emptied, which in turn
    // clears any results there.
    if (isBye) return;
    fill(target->winnerAdvancesToId, target->winnerSlot, std::nullopt, depth + 1);
    fill(target->loserAdvancesToId, target->loserSlot, std::nullopt, depth + 1);
  }

 private:
  // Either score or the winner alone counts as a result.
  static bool hasResult(const PlayoffMatch& match) {
    return match.scoreA || match.scoreB || match.winnerId;
  }

  std::vector<PlayoffMatch>& matches_;
  std::unordered_map<std::string, size_t> indexOf_;
};

std::vector<PlayoffMatch> playoffMatchesOf(const Tournament& tournament,
                                           const std::string& divisionId) {
  std::vector<PlayoffMatch> matches;
  for (const auto& match : tournament.playoffMatches) {
    if (match.divisionId == divisionId) matches.push_back(match);
  }
  return matches;
}

std::vector<PlayoffMatch> replaceBracket(const Tournament& tournament,
                                         const std::string& divisionId,
                                         std::vector<PlayoffMatch> bracket) {
  std::vector<PlayoffMatch> out;
  for (const auto& match : tournament.playoffMatches) {
    if (match.divisionId != divisionId) out.push_back(match);
  }
  for (auto& match : bracket) out.push_back(std::move(match));
  return out;
}

}  // namespace

std::vector<PlayoffMatch> recordPlayoffResult(std::vector<PlayoffMatch> matches,
                                              const std::string& matchId, int64_t scoreA,
                                              int64_t scoreB) {
  // A tie is refused before the range check. Each score must lie between 0 and the maximum, both
  // inclusive.
  if (scoreA == scoreB) throw Failure(texts::kPlayoffScoresTied);
  if (scoreA < 0 || scoreB < 0 || scoreA > texts::kMaxScore || scoreB > texts::kMaxScore) {
    throw Failure(texts::kPlayoffScoresInvalid);
  }
  BracketLinks links(matches);
  PlayoffMatch* match = links.find(matchId);
  // Both slots must hold a team, so a match still waiting on an earlier round cannot take a
  // result.
  if (!match || !match->teamAId || !match->teamBId) throw Failure(texts::kPlayoffNotReady);

  match->scoreA = static_cast<int>(scoreA);
  match->scoreB = static_cast<int>(scoreB);
  match->status = texts::kCompleted;
  // The higher score wins: 21 to 18 makes team A the winner and team B the loser.
  const std::string winner = scoreA > scoreB ? *match->teamAId : *match->teamBId;
  const std::string loser = scoreA > scoreB ? *match->teamBId : *match->teamAId;
  match->winnerId = winner;
  // Copies: filling a slot can touch other matches of the same list.
  const auto winnerTarget = match->winnerAdvancesToId;
  const auto winnerSlot = match->winnerSlot;
  const auto loserTarget = match->loserAdvancesToId;
  const auto loserSlot = match->loserSlot;
  // The winner is placed first, then the loser; either fill may clear results further down the
  // bracket.
  links.fill(winnerTarget, winnerSlot, winner);
  links.fill(loserTarget, loserSlot, loser);
  return matches;
}

void rebuildUntouchedBracketIn(Tournament& tournament, const std::string& divisionId,
                               const std::vector<Match>& matches, const RandomSource& random) {
  const std::vector<PlayoffMatch> current = playoffMatchesOf(tournament, divisionId);
  // Nothing happens for a division without a bracket. Any entered score keeps the current bracket,
  // but a winner without scores does not block the rebuild.
  if (current.empty()) return;
  for (const auto& match : current) {
    if (match.scoreA || match.scoreB) return;
  }
  const Division* division = findDivision(tournament, divisionId);
  if (!division) return;

  std::vector<Pool> pools;
  for (const auto& pool : tournament.pools) {
    if (pool.divisionId == divisionId) pools.push_back(pool);
  }
  std::vector<Match> divisionMatches;
  for (const auto& match : matches) {
    if (match.divisionId == divisionId) divisionMatches.push_back(match);
  }
  // Standings use the given matches rather than the tournament's, together with the stored draws.
  // Any new draws are kept only if the bracket gets built.
  StandingsResult standings =
      computeStandings(pools, tournament.poolMemberships, teamsOfDivision(tournament, divisionId),
                       divisionMatches, tournament.standingsDraws, random);
  std::vector<PlayoffMatch> bracket;
  try {
    bracket = buildBracket(*division, standings.standings);
  } catch (const Failure&) {
    return;
  }
  tournament.playoffMatches = replaceBracket(tournament, divisionId, std::move(bracket));
  tournament.standingsDraws = std::move(standings.draws);
}

Tournament rebuildUntouchedBracket(const Tournament& tournament, const std::string& divisionId,
                                   const std::vector<Match>& matches, const RandomSource& random) {
  Tournament out = tournament;
  rebuildUntouchedBracketIn(out, divisionId, matches, random);
  return out;
}

BracketCreation createBracket(const Tournament& tournament, const std::string& divisionId,
                              const RandomSource& random) {
  if (divisionId.empty()) throw Failure(texts::kSelectDivisionForBracket);
  const Division* division = findDivision(tournament, divisionId);
  // An unknown id is not an error here: it returns the tournament unchanged with no standings
  // copy.
  if (!division) return {tournament, std::nullopt};

  const std::vector<Pool> pools = divisionPools(tournament, divisionId);
  const std::vector<Match> matches = divisionMatches(tournament, divisionId);
  if (pools.empty() || matches.empty()) {
    throw Failure(texts::kGenerateFirstPrefix + division->name + texts::kGenerateFirstSuffix);
  }
  try {
    StandingsRefresh refresh = refreshStandings(tournament, pools, matches, random);
    std::vector<PlayoffMatch> bracket = buildBracket(*division, refresh.standings);

    // The initializer copies the refreshed tournament before it may be moved into
    // standingsTournament. The bracket then goes into the copy, while the moved one holds only the
    // new draws.
    BracketCreation creation{refresh.tournament, std::nullopt};
    if (refresh.changed) creation.standingsTournament = std::move(refresh.tournament);
    Tournament& out = creation.tournament;
    out.playoffMatches = replaceBracket(out, divisionId, std::move(bracket));
    // The baseline records the team count and seeding used, which planPlayoffs later compares
    // against.
    PlayoffBaseline baseline;
    baseline.playoffTeamCount = division->playoffTeamCount;
    baseline.playoffSeedingMethod = seedingMethodOf(*division);
    if (!out.generation.playoffs) out.generation.playoffs.emplace();
    out.generation.playoffs->set(divisionId, std::move(baseline));
    return creation;
  } catch (const Failure&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    throw Failure(texts::kCouldNotCreateBracket);
  }
}

}  // namespace courtlark
