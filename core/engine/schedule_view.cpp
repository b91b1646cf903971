#include "engine/schedule_view.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/plans.hpp"
#include "engine/results_playoff_texts.hpp"
#include "engine/schedule_generation.hpp"
#include "engine/schedule_view_texts.hpp"
#include "engine/tournament_lookup.hpp"
#include "model/display_labels.hpp"
#include "model/match_times.hpp"
#include "model/team_lookup.hpp"

namespace courtlark {

namespace texts = schedule_view_texts;

namespace {

struct Scope {
  std::vector<const Division*> divisions;  // the operation divisions, stored order
  std::vector<const Match*> matches;       // the scope's pool matches, stored order
};

Scope scopeOf(const Tournament& t, const std::vector<std::string>& divisionIds, bool all) {
  const std::set<std::string> wanted(divisionIds.begin(), divisionIds.end());
  Scope scope;
  for (const auto& division : t.divisions) {
    if (wanted.count(division.id)) scope.divisions.push_back(&division);
  }
  for (const auto& match : t.matches) {
    if (isPoolMatch(match) && (all || wanted.count(match.divisionId))) {
      scope.matches.push_back(&match);
    }
  }
  return scope;
}

// Scheduled matches by start text, then court (none counts as 0); ties keep
// their stored order.
std::vector<const Match*> scheduledList(const Scope& scope) {
  std::vector<const Match*> out;
  for (const Match* match : scope.matches) {
    if (match->scheduledStartTime) out.push_back(match);
  }
  std::stable_sort(out.begin(), out.end(), [](const Match* a, const Match* b) {
    if (*a->scheduledStartTime != *b->scheduledStartTime) {
      return *a->scheduledStartTime < *b->scheduledStartTime;
    }
    return a->courtNumber.value_or(0) < b->courtNumber.value_or(0);
  });
  return out;
}

bool everyDivisionHas(const Scope& scope, const std::set<std::string>& divisionIds) {
  return std::all_of(scope.divisions.begin(), scope.divisions.end(),
                     [&](const Division* d) { return divisionIds.count(d->id) > 0; });
}

template <typename Record>
std::set<std::string> divisionIdsOf(const std::vector<Record>& records) {
  std::set<std::string> out;
  for (const auto& record : records) out.insert(record.divisionId);
  return out;
}

class RowWriter {
 public:
  explicit RowWriter(const Tournament& t) : teams_(t.teams) {
    for (const auto& division : t.divisions) divisions_.emplace(division.id, &division);
    for (const auto& pool : t.pools) pools_.emplace(pool.id, &pool);
  }

  ScheduleRow row(const Match& match) const {
    ScheduleRow row;
    row.matchId = match.id;
    const auto start = match.scheduledStartTime ? clockTime(*match.scheduledStartTime)
                                                : std::nullopt;
    row.time = start.value_or(texts::kNoTime);
    row.court.push_back(texts::kCourtBadge);
    row.court += match.courtNumber ? std::to_string(*match.courtNumber) : labels::kMissingCourt;
    const auto division = divisions_.find(match.divisionId);
    row.division = division == divisions_.end() ? texts::kMissingDivision : division->second->name;
    const auto pool = pools_.find(match.poolId);
    row.label = (pool == pools_.end() ? std::string() : pool->second->name) +
                texts::kLabelSeparator + labels::roundLabel(match.roundNumber);
    row.teams = labels::publishedTeamName(teams_.find(match.teamAId)) +
                texts::kVersus +
                labels::publishedTeamName(teams_.find(match.teamBId));
    row.completed = match.status == engine_texts::kCompleted;
    row.status = row.completed ? texts::kCompleted : texts::kScheduled;
    return row;
  }

 private:
  TeamIndex teams_;
  std::unordered_map<std::string, const Division*> divisions_;
  std::unordered_map<std::string, const Pool*> pools_;
};

std::string scheduleLabel(const SchedulePlan& plan) {
  return plan.action == engine_texts::kActionRegenerate ? texts::kRegenerateSchedule
                                                          : texts::kGenerateSchedule;
}

}  // namespace

ScheduleView scheduleView(const Tournament& tournament, const std::vector<std::string>& divisionIds,
                          bool allDivisions, const std::string& show) {
  const Scope scope = scopeOf(tournament, divisionIds, allDivisions);
  const std::vector<const Match*> scheduled = scheduledList(scope);
  const bool hasPools = !scope.divisions.empty() && everyDivisionHas(scope, divisionIdsOf(tournament.pools));
  std::set<std::string> withMatches;
  for (const Match* match : scope.matches) withMatches.insert(match->divisionId);
  const bool hasMatches = everyDivisionHas(scope, withMatches);
  const bool hasSchedule = !scheduled.empty();
  const SchedulePlan plan = planSchedule(tournament);

  ScheduleView view;
  const bool noDivisions = tournament.divisions.empty();
  view.showHeader = hasPools || hasSchedule || noDivisions;
  if (hasPools) {
    view.heading = allDivisions || scope.divisions.empty() ? std::string(texts::kAllDivisionsHeading)
                                                           : scope.divisions.front()->name;
  }
  view.showToolbar = hasPools || hasSchedule;
  view.showDisplayFilter = hasSchedule;
  view.showPrint = hasSchedule;
  if (view.showToolbar && (!hasSchedule || plan.action == engine_texts::kActionRegenerate)) {
    view.scheduleButton = ScheduleButton{scheduleLabel(plan), !hasSchedule};
  }
  if (noDivisions) view.pageAction = texts::kSheetsPageAction;

  const RowWriter writer(tournament);
  std::optional<std::string> previousTime;
  for (const Match* match : scheduled) {
    if (show == texts::kShowScheduled && match->status == engine_texts::kCompleted) continue;
    ScheduleRow row = writer.row(*match);
    if (row.time != previousTime && match->scheduledStartTime) {
      row.date = shortDate(*match->scheduledStartTime);
    }
    previousTime = row.time;
    view.rows.push_back(std::move(row));
  }

  if (view.rows.empty()) {
    if (hasSchedule) {
      view.empty = EmptyPanel{texts::kRemainingIcon, texts::kRemainingHeading,
                              texts::kRemainingText, std::nullopt};
    } else if (!hasPools) {
      view.empty = EmptyPanel{texts::kNoScheduleIcon, texts::kNoScheduleHeading,
                              texts::kPoolsFirstText,
                              PanelButton{texts::kGoToPools, texts::kTargetPools}};
    } else {
      const std::string subject = allDivisions ? texts::kSubjectAll : texts::kSubjectOne;
      view.empty = EmptyPanel{
          texts::kNoScheduleIcon, texts::kNoScheduleHeading,
          texts::kAssignedBefore + subject +
              (hasMatches ? texts::kAssignedScheduleAfter : texts::kAssignedMatchesAfter),
          PanelButton{scheduleLabel(plan), texts::kTargetSchedule}};
    }
  }

  const bool discards = std::any_of(scope.divisions.begin(), scope.divisions.end(),
                                    [&](const Division* d) { return withMatches.count(d->id); });
  if (plan.rebuildPoolMatches && discards) view.question = texts::kRebuildQuestion;
  return view;
}

ScheduleRun runScheduleGeneration(const Tournament& tournament,
                                  const std::vector<std::string>& divisionIds, bool allDivisions,
                                  const RandomSource& random) {
  const SchedulePlan plan = planSchedule(tournament);
  ScheduleGeneration generated =
      generateSchedule(tournament, divisionIds, allDivisions, plan.rebuildPoolMatches, random);
  ScheduleRun run{std::move(generated.built), std::move(generated.tournament),
                  std::move(generated.error), std::nullopt};
  if (run.tournament) {
    run.notice = plan.action == engine_texts::kActionRegenerate ? texts::kScheduleRegenerated
                                                                 : texts::kScheduleGenerated;
  }
  return run;
}

}  // namespace courtlark
