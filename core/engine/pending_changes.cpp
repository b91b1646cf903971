/*
 * Works out a tournament's pool, schedule and playoff plans in one pass. It then flattens their
 * reasons into display rows, each prefixed with its plan's scope word and keyed so the list keeps
 * a stable order and unique keys.
 */
#include "engine/pending_changes.hpp"

#include "engine/pending_changes_texts.hpp"

namespace courtlark {

namespace texts = pending_changes_texts;

namespace {

// Each key ends with the reason's position within its plan. For example, the third pool reason
// with id x gets the key Pools-x-2.
void addRows(std::vector<PendingRow>& rows, const std::string& scope,
             const std::vector<PendingChange>& reasons) {
  for (size_t index = 0; index < reasons.size(); ++index) {
    const PendingChange& reason = reasons[index];
    rows.push_back({scope + texts::kKeySeparator + reason.id + texts::kKeySeparator +
                        std::to_string(index),
                    scope + texts::kLineSeparator + reason.title, reason.detail});
  }
}

}  // namespace

// Pools are planned for every division at once, in the tournament's own division order.
TournamentPlans planTournament(const Tournament& tournament) {
  std::vector<std::string> divisionIds;
  for (const Division& division : tournament.divisions) divisionIds.push_back(division.id);
  return TournamentPlans{planPools(tournament, divisionIds), planSchedule(tournament),
                         planPlayoffs(tournament)};
}

// Rows keep each plan's reason order, with the plans listed one after another.
std::vector<PendingRow> pendingChanges(const Tournament& tournament) {
  const TournamentPlans plans = planTournament(tournament);
  std::vector<PendingRow> rows;
  addRows(rows, texts::kScopePools, plans.pools.reasons);
  addRows(rows, texts::kScopeSchedule, plans.schedule.reasons);
  addRows(rows, texts::kScopePlayoffs, plans.playoffs.reasons);
  return rows;
}

}  // namespace courtlark
