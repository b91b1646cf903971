/*
 * Builds a single-elimination bracket from seeds taken out of the pool standings. Matches are
 * linked through ids: each feeder records the match and slot its winner (or, for a semifinal, its
 * loser) moves to, and each later match records its two source matches. First-round slots beyond
 * the seeds become byes, and advanceByes completes them and pushes their teams into the next
 * round.
 */
#include "engine/bracket.hpp"

#include <optional>
#include <unordered_map>

#include "common/failure.hpp"
#include "engine/results_playoff_texts.hpp"
#include "engine/seeding.hpp"
#include "model/ids.hpp"

namespace courtlark {

namespace texts = engine_texts;

int64_t bracketSize(int64_t count) {
  int64_t size = 1;
  while (size < count) size *= 2;
  return size;
}

std::string roundName(int64_t round, int64_t roundCount) {
  const int64_t fromEnd = roundCount - round;
  // Rounds are named by their distance from the last round; every round more than four from the
  // end is an opening round.
  if (fromEnd == 1) return texts::kStageFinals;
  if (fromEnd == 2) return texts::kStageSemifinals;
  if (fromEnd == 3) return texts::kStageQuarterfinals;
  if (fromEnd == 4) return texts::kStageRoundOf16;
  return texts::kStageOpeningRound;
}

namespace {

PlayoffMatch newMatch(const std::string& divisionId, int roundNumber, const std::string& stage,
                      int position) {
  PlayoffMatch match;
  match.id = makeId(texts::kPlayoffIdPrefix);
  match.divisionId = divisionId;
  match.matchType = texts::kPlayoffMatchType;
  match.roundNumber = roundNumber;
  match.status = texts::kScheduled;
  match.stage = stage;
  match.bracketPosition = position;
  return match;
}

std::vector<Seed> seedsFor(const Division& division, const std::vector<PoolStandings>& standings) {
  if (seedingMethodOf(division) == texts::kSeedingOverall) {
    return seedOverall(standings, division.playoffTeamCount);
  }
  return seedCrossPool(standings, division.playoffTeamCount);
}

std::string winnerPlaceholder(const PlayoffMatch& feeder) {
  std::string text = texts::kWinnerOfPrefix;
  // The position is shown from 1, so the first quarterfinal's winner is named with "Quarterfinals
  // 1".
  text.append(feeder.stage).append(" ").append(std::to_string(feeder.bracketPosition + 1));
  return text;
}

}  // namespace

std::vector<PlayoffMatch> buildBracket(const Division& division,
                                       const std::vector<PoolStandings>& standings) {
  const int count = division.playoffTeamCount;
  if (count < 2) throw Failure(texts::kTooFewPlayoffTeams);
  if (count > texts::kMaxPlayoffTeams) {
    throw Failure(texts::kTooManyPlayoffTeamsPrefix + std::to_string(texts::kMaxPlayoffTeams) +
                  texts::kTooManyPlayoffTeamsSuffix);
  }

  const std::vector<Seed> seeds = seedsFor(division, standings);
  const int size = static_cast<int>(bracketSize(count));
  int roundCount = 0;
  while ((1 << roundCount) < size) ++roundCount;

  std::vector<PlayoffMatch> matches;
  // There may be fewer seeds than slots, so seats past the last seed hold no team.
  const auto seedAt = [&](int n) -> const Seed* {
    return n < static_cast<int>(seeds.size()) ? &seeds[static_cast<size_t>(n)] : nullptr;
  };
  for (int n = 0; n < size / 2; ++n) {
    PlayoffMatch match = newMatch(division.id, 1, roundName(0, roundCount), n);
    const Seed* a = seedAt(n);
    // Seed n meets seed size-1-n, so with 6 teams in 8 slots the pairs are 0-7, 1-6, 2-5 and 3-4,
    // and seeds 0 and 1 get byes.
    const Seed* b = seedAt(size - 1 - n);
    if (a) match.teamAId = a->teamId;
    if (b) match.teamBId = b->teamId;
    match.placeholderA = a ? a->label : texts::kByePlaceholder;
    match.placeholderB = b ? b->label : texts::kByePlaceholder;
    // A slot with no seed at all still counts as a bye, even when neither side has a team.
    match.isBye = !a || !b;
    matches.push_back(std::move(match));
  }

  size_t previousStart = 0;
  size_t previousCount = matches.size();
  for (int round = 1; round < roundCount; ++round) {
    const size_t start = matches.size();
    for (size_t s = 0; s < previousCount / 2; ++s) {
      PlayoffMatch match =
          newMatch(division.id, round + 1, roundName(round, roundCount), static_cast<int>(s));
      // Positions 2s and 2s+1 of the previous round feed position s of this one.
      PlayoffMatch& feederA = matches[previousStart + 2 * s];
      PlayoffMatch& feederB = matches[previousStart + 2 * s + 1];
      match.placeholderA = winnerPlaceholder(feederA);
      match.placeholderB = winnerPlaceholder(feederB);
      match.sourceMatchAId = feederA.id;
      match.sourceMatchBId = feederB.id;
      feederA.winnerAdvancesToId = match.id;
      feederA.winnerSlot = std::string(texts::kSlotA);
      feederB.winnerAdvancesToId = match.id;
      feederB.winnerSlot = std::string(texts::kSlotB);
      // The feeders are linked before this push_back, since a reallocation would invalidate the
      // feederA and feederB references.
      matches.push_back(std::move(match));
    }
    previousStart = start;
    previousCount = matches.size() - start;
  }

  std::vector<size_t> semifinals;
  std::optional<int> finalRound;
  for (size_t i = 0; i < matches.size(); ++i) {
    if (matches[i].stage == texts::kStageSemifinals) semifinals.push_back(i);
    if (matches[i].stage == texts::kStageFinals) finalRound = matches[i].roundNumber;
  }
  // Two semifinals exist only when the bracket has at least 4 slots; a 2-slot bracket has just a
  // final and no third-place match.
  if (semifinals.size() == 2 && finalRound) {
    // The third-place match shares the final's round number.
    PlayoffMatch third = newMatch(division.id, *finalRound, texts::kStageThirdPlace, 0);
    third.placeholderA = texts::kLoserOfSemifinal1;
    third.placeholderB = texts::kLoserOfSemifinal2;
    // The semifinals are taken in position order, so the loser of the first goes to slot A.
    PlayoffMatch& first = matches[semifinals[0]];
    PlayoffMatch& second = matches[semifinals[1]];
    third.sourceMatchAId = first.id;
    third.sourceMatchBId = second.id;
    first.loserAdvancesToId = third.id;
    first.loserSlot = std::string(texts::kSlotA);
    second.loserAdvancesToId = third.id;
    second.loserSlot = std::string(texts::kSlotB);
    matches.push_back(std::move(third));
  }
  return advanceByes(std::move(matches));
}

std::vector<PlayoffMatch> advanceByes(std::vector<PlayoffMatch> matches) {
  std::unordered_map<std::string, size_t> indexOf;
  for (size_t i = 0; i < matches.size(); ++i) indexOf.emplace(matches[i].id, i);
  bool changed = true;
  while (changed) {
    changed = false;
    for (size_t i = 0; i < matches.size(); ++i) {
      PlayoffMatch& match = matches[i];
      // Skips matches that are not byes or are already decided, so repeating a pass is harmless.
      if (match.isBye != true || match.winnerId || match.status == texts::kCompleted) continue;
      if (!match.teamAId && !match.teamBId) continue;
      // The team on side A wins when there is one; otherwise the team on side B wins.
      const std::string team = match.teamAId ? *match.teamAId : *match.teamBId;
      match.winnerId = team;
      match.status = texts::kCompleted;
      changed = true;
      if (!match.winnerAdvancesToId || !match.winnerSlot) continue;
      const auto next = indexOf.find(*match.winnerAdvancesToId);
      // A target id that is not in this list is ignored, and the bye still counts as completed.
      if (next == indexOf.end()) continue;
      PlayoffMatch& target = matches[next->second];
      if (*match.winnerSlot == texts::kSlotA) target.teamAId = team;
      if (*match.winnerSlot == texts::kSlotB) target.teamBId = team;
    }
  }
  return matches;
}

}  // namespace courtlark
