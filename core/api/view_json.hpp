// The parts several views' answers share, in the form the page reads them.
#pragma once

#include "common/json.hpp"
#include "engine/results_view.hpp"
#include "engine/schedule_view.hpp"
#include "model/records.hpp"

namespace courtlark {

// {icon, heading, text?, button?: {label, target}}
Json emptyPanelJson(const EmptyPanel& panel);

// Where the tournament stands: {checklist: [{label, view, done, mark}],
// pendingChanges, nextSteps: {view: {label, target}}}.
Json workflowStatusJson(const Tournament& tournament);

// {matchId, court, time, teamA, teamB, labelA, labelB, textA, textB, message?, meta, completed}
Json resultCardJson(const ResultCard& card);

}  // namespace courtlark
