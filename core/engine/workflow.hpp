// Where a tournament stands in the director's workflow: the overview's
// checklist, the next-step button of each view, whether the overview lists
// pending changes, and the view where a division's work continues.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/records.hpp"

namespace courtlark {

struct ChecklistStep {
  std::string label;
  std::string view;
  bool done = false;
  std::string mark;  // "✓" when done, else the step's number from 1

  bool operator==(const ChecklistStep&) const = default;
};

// The six steps from setting up divisions to building playoffs.
std::vector<ChecklistStep> workflowChecklist(const Tournament& tournament);

struct NextStep {
  std::string label;
  std::string target;

  bool operator==(const NextStep&) const = default;
};

// The next-step button of each view that has one, by view, in workflow
// order: none while the tournament has no divisions, and none for views
// that end the workflow or stand outside it.
std::vector<std::pair<std::string, NextStep>> nextSteps(const Tournament& tournament);

// The pending changes are listed once the tournament has pools.
bool showsPendingChanges(const Tournament& tournament);

// The pools view while the division has no pools, the schedule view while
// none of its pool matches has a start time, else the results view.
std::string divisionWorkView(const Tournament& tournament, const std::string& divisionId);

}  // namespace courtlark
