/*
 * Derives where a tournament stands from whether its lists are empty and whether any match has a
 * start time or is completed, pairing those facts with labels and targets from the desk_texts
 * tables.
 */
#include "engine/workflow.hpp"

#include <algorithm>
#include <iterator>

#include "engine/desk_texts.hpp"

namespace courtlark {

namespace texts = desk_texts;

namespace {

bool isScheduled(const Match& match) { return match.scheduledStartTime.has_value(); }
// Only the exact status "completed" counts.
bool isCompleted(const Match& match) { return match.status == "completed"; }

// Whether each checklist step is done, in the order of the checklist.
std::vector<bool> stepsDone(const Tournament& t) {
  // The order of these flags must match texts::kChecklist, because workflowChecklist reads done[i]
  // by checklist position.
  return {
      !t.divisions.empty(),
      !t.teams.empty(),
      !t.matches.empty(),
      std::any_of(t.matches.begin(), t.matches.end(), isScheduled),
      std::any_of(t.matches.begin(), t.matches.end(), isCompleted),
      !t.playoffMatches.empty(),
  };
}

}  // namespace

std::vector<ChecklistStep> workflowChecklist(const Tournament& tournament) {
  const std::vector<bool> done = stepsDone(tournament);
  std::vector<ChecklistStep> steps;
  for (size_t i = 0; i < std::size(texts::kChecklist); ++i) {
    const auto& text = texts::kChecklist[i];
    // An unfinished third step gets the mark "3"; a finished one gets the done mark.
    steps.push_back({text.label, text.view, done[i],
                     done[i] ? texts::kDoneMark : std::to_string(i + 1)});
  }
  return steps;
}

std::vector<std::pair<std::string, NextStep>> nextSteps(const Tournament& tournament) {
  std::vector<std::pair<std::string, NextStep>> steps;
  // With no divisions no next-step buttons are given, whatever else the tournament holds.
  if (tournament.divisions.empty()) return steps;
  for (const auto& step : texts::kNextSteps) {
    steps.emplace_back(step.view, NextStep{step.label, step.target});
  }
  return steps;
}

bool showsPendingChanges(const Tournament& tournament) { return !tournament.pools.empty(); }

std::string divisionWorkView(const Tournament& tournament, const std::string& divisionId) {
  const bool hasPools =
      std::any_of(tournament.pools.begin(), tournament.pools.end(),
                  [&](const Pool& pool) { return pool.divisionId == divisionId; });
  // Pools are checked first, so a division without pools goes to the pools view even if its
  // matches have start times.
  if (!hasPools) return texts::kPoolsView;
  const bool hasStartTimes =
      std::any_of(tournament.matches.begin(), tournament.matches.end(), [&](const Match& match) {
        return match.divisionId == divisionId && isScheduled(match);
      });
  return hasStartTimes ? texts::kResultsView : texts::kScheduleView;
}

}  // namespace courtlark
