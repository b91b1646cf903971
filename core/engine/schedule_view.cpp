/*
 * Builds the schedule view model and runs the schedule action. scheduleView takes the scope of the
 * operation divisions, its scheduled matches in start and court order, whether every division has
 * pools and pool matches, and the schedule plan. From these it derives which header, toolbar,
 * button, rows, empty panel and rebuild question show. runScheduleGeneration reads the same plan
 * to decide whether pool matches are rebuilt, hands the work to generateSchedule and adds a notice
 * only when a scheduled tournament came back.
 */
#include "engine/schedule_view.hpp"

#include <algorithm>
#include <set>

#include "engine/plans.hpp"
#include "engine/results_playoff_texts.hpp"
#include "engine/schedule_generation.hpp"
#include "engine/schedule_scope.hpp"
#include "engine/schedule_view_texts.hpp"
#include "model/display_labels.hpp"
#include "model/match_times.hpp"

namespace courtlark {

namespace texts = schedule_view_texts;

namespace {

// True for a scope with no divisions, since all_of over nothing holds.
bool everyDivisionHas(const ScheduleScope& scope, const std::set<std::string>& divisionIds) {
  return std::all_of(scope.divisions.begin(), scope.divisions.end(),
                     [&](const Division* d) { return divisionIds.count(d->id) > 0; });
}

// times is shared across rows so start conversions can be reused; a start it cannot convert shows
// the no-time text.
ScheduleRow rowOf(const Match& match, const MatchWords& words, ClockTimes& times) {
  ScheduleRow row;
  row.matchId = match.id;
  row.time = match.scheduledStartTime
                 ? times.of(*match.scheduledStartTime).value_or(texts::kNoTime)
                 : std::string(texts::kNoTime);
  // Badge first, then the number or the missing-court text: court 3 gives "C3".
  row.court.push_back(texts::kCourtBadge);
  row.court += match.courtNumber ? std::to_string(*match.courtNumber) : labels::kMissingCourt;
  row.division = words.division(match);
  row.label = words.label(match);
  row.teams = words.team(match.teamAId) + texts::kVersus + words.team(match.teamBId);
  row.completed = match.status == engine_texts::kCompleted;
  row.status = row.completed ? texts::kCompleted : texts::kScheduled;
  return row;
}

std::string scheduleLabel(const SchedulePlan& plan) {
  return plan.action == engine_texts::kActionRegenerate ? texts::kRegenerateSchedule
                                                          : texts::kGenerateSchedule;
}

}  // namespace

ScheduleView scheduleView(const Tournament& tournament, const std::vector<std::string>& divisionIds,
                          bool allDivisions, const std::string& show) {
  const ScheduleScope scope = scheduleScope(tournament, divisionIds, allDivisions);
  const std::vector<const Match*> scheduled = scheduledList(scope);
  const bool hasPools = scopeHasPools(tournament, scope);
  std::set<std::string> withMatches;
  for (const Match* match : scope.matches) withMatches.insert(match->divisionId);
  // Every scope division must have at least one pool match; divisions without one make this false.
  const bool hasMatches = everyDivisionHas(scope, withMatches);
  const bool hasSchedule = !scheduled.empty();
  const SchedulePlan plan = planSchedule(tournament);

  ScheduleView view;
  const bool noDivisions = tournament.divisions.empty();
  // A tournament with no divisions still shows the header so the page action to score sheets
  // appears.
  view.showHeader = hasPools || hasSchedule || noDivisions;
  if (hasPools) view.heading = scopeHeading(scope, allDivisions);
  view.showToolbar = hasPools || hasSchedule;
  view.showDisplayFilter = hasSchedule;
  view.showPrint = hasSchedule;
  // With an existing schedule the button appears only when the plan regenerates; without one it
  // appears as the primary button.
  if (view.showToolbar && (!hasSchedule || plan.action == engine_texts::kActionRegenerate)) {
    view.scheduleButton = ScheduleButton{scheduleLabel(plan), !hasSchedule};
  }
  if (noDivisions) view.pageAction = texts::kSheetsPageAction;

  const MatchWords words(tournament);
  ClockTimes times;
  std::optional<std::string> previousTime;
  for (const Match* match : scheduled) {
    // Only the "scheduled" filter hides completed matches; any other value shows every scheduled
    // match.
    if (show == texts::kShowScheduled && match->status == engine_texts::kCompleted) continue;
    ScheduleRow row = rowOf(*match, words, times);
    // previousTime starts empty, so the first shown row gets a date; later rows get one when the
    // time text changes. Starts at 9:00, 9:00 and 9:15 give dates on rows 1 and 3.
    if (row.time != previousTime && match->scheduledStartTime) {
      row.date = shortDate(*match->scheduledStartTime);
    }
    previousTime = row.time;
    view.rows.push_back(std::move(row));
  }

  // No rows leads to one of three panels: a schedule whose matches the filter hid, no pools yet,
  // or pools with nothing scheduled.
  if (view.rows.empty()) {
    if (hasSchedule) {
      view.empty = EmptyPanel{texts::kRemainingIcon, texts::kRemainingHeading,
                              texts::kRemainingText, std::nullopt};
    } else if (!hasPools) {
      view.empty = EmptyPanel{texts::kNoScheduleIcon, texts::kNoScheduleHeading,
                              texts::kPoolsFirstText,
                              PanelButton{texts::kGoToPools, texts::kTargetPools}};
    } else {
      // The text asks for a schedule when every division has matches, else for matches first.
      const std::string subject = allDivisions ? texts::kSubjectAll : texts::kSubjectOne;
      view.empty = EmptyPanel{
          texts::kNoScheduleIcon, texts::kNoScheduleHeading,
          texts::kAssignedBefore + subject +
              (hasMatches ? texts::kAssignedScheduleAfter : texts::kAssignedMatchesAfter),
          PanelButton{scheduleLabel(plan), texts::kTargetSchedule}};
    }
  }

  // True when any scope division already has pool matches a rebuild would replace.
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
  // built is passed on even with an error so the caller can commit the match-building step first.
  ScheduleRun run{std::move(generated.built), std::move(generated.tournament),
                  std::move(generated.error), std::nullopt};
  if (run.tournament) {
    run.notice = plan.action == engine_texts::kActionRegenerate ? texts::kScheduleRegenerated
                                                                 : texts::kScheduleGenerated;
  }
  return run;
}

}  // namespace courtlark
