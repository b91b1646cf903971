/*
 * Selects the divisions and pool matches the schedule and score sheet views work on, and turns a
 * match into its display words. scheduleScope collects pointers into the tournament that the
 * ordering, pool check, round options and heading helpers then read. MatchWords indexes divisions
 * and pools by id once, so each row's lookups are map finds rather than scans of the tournament.
 */
#include "engine/schedule_scope.hpp"

#include <algorithm>
#include <set>

#include "engine/schedule_view_texts.hpp"
#include "engine/tournament_lookup.hpp"
#include "model/display_labels.hpp"

namespace courtlark {

namespace texts = schedule_view_texts;

ScheduleScope scheduleScope(const Tournament& t, const std::vector<std::string>& divisionIds,
                            bool all) {
  // A set removes repeated ids, so each division enters the scope once, in stored order.
  const std::set<std::string> wanted(divisionIds.begin(), divisionIds.end());
  ScheduleScope scope;
  for (const auto& division : t.divisions) {
    // The division list follows divisionIds alone; `all` only widens the matches, so a caller
    // passing it must still list the divisions it wants in scope.
    if (wanted.count(division.id)) scope.divisions.push_back(&division);
  }
  for (const auto& match : t.matches) {
    // With `all`, every pool match is taken, including those whose division id names no division.
    if (isPoolMatch(match) && (all || wanted.count(match.divisionId))) {
      scope.matches.push_back(&match);
    }
  }
  return scope;
}

std::vector<const Match*> scheduledList(const ScheduleScope& scope) {
  std::vector<const Match*> out;
  for (const Match* match : scope.matches) {
    if (match->scheduledStartTime) out.push_back(match);
  }
  // Stable, so ties keep stored order. A match without a court counts as court 0 and sorts before
  // court 1 at the same start.
  std::stable_sort(out.begin(), out.end(), [](const Match* a, const Match* b) {
    if (*a->scheduledStartTime != *b->scheduledStartTime) {
      return *a->scheduledStartTime < *b->scheduledStartTime;
    }
    return a->courtNumber.value_or(0) < b->courtNumber.value_or(0);
  });
  return out;
}

bool scopeHasPools(const Tournament& t, const ScheduleScope& scope) {
  std::set<std::string> pooled;
  for (const auto& pool : t.pools) pooled.insert(pool.divisionId);
  // An empty scope gives false, although all_of over no divisions would be true.
  return !scope.divisions.empty() &&
         std::all_of(scope.divisions.begin(), scope.divisions.end(),
                     [&](const Division* d) { return pooled.count(d->id) > 0; });
}

std::vector<RoundOption> scopeRoundOptions(const ScheduleScope& scope) {
  std::set<int> rounds;
  for (const Match* match : scope.matches) rounds.insert(match->roundNumber);
  // Rounds come from a set, so they are ascending and unique: rounds 2, 1, 2 give "all", "1", "2".
  std::vector<RoundOption> out{{texts::kAllRounds, texts::kAllRoundsLabel}};
  for (const int round : rounds) {
    out.push_back({std::to_string(round), labels::roundLabel(round)});
  }
  return out;
}

bool inRound(const Match& match, const std::string& round) {
  // Compares the round's text form, so "02" never matches round 2.
  return round == texts::kAllRounds || std::to_string(match.roundNumber) == round;
}

std::string scopeHeading(const ScheduleScope& scope, bool allDivisions) {
  // Several selected divisions without allDivisions still show only the first one's name.
  return allDivisions || scope.divisions.empty() ? std::string(texts::kAllDivisionsHeading)
                                                 : scope.divisions.front()->name;
}

// Stores pointers into the tournament; it must outlive this object unchanged.
MatchWords::MatchWords(const Tournament& t) : teams_(t.teams) {
  for (const auto& division : t.divisions) divisions_.emplace(division.id, &division);
  for (const auto& pool : t.pools) pools_.emplace(pool.id, &pool);
}

std::string MatchWords::division(const Match& match) const {
  const auto division = divisions_.find(match.divisionId);
  return division == divisions_.end() ? texts::kMissingDivision : division->second->name;
}

std::string MatchWords::label(const Match& match) const {
  const auto pool = pools_.find(match.poolId);
  // An unknown pool gives an empty name, so the label starts with the separator, as in " · Round
  // 1".
  return (pool == pools_.end() ? std::string() : pool->second->name) + texts::kLabelSeparator +
         labels::roundLabel(match.roundNumber);
}

std::string MatchWords::meta(const Match& match) const {
  return division(match) + texts::kMetaSeparator + label(match);
}

std::string MatchWords::team(const std::string& teamId) const {
  return labels::publishedTeamName(teams_.find(teamId));
}

}  // namespace courtlark
