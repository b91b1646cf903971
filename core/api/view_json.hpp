// The parts several views' answers share, in the form the page reads them.
#pragma once

#include "common/json.hpp"
#include "engine/results_view.hpp"
#include "engine/schedule_view.hpp"

namespace courtlark {

// {icon, heading, text?, button?: {label, target}}
Json emptyPanelJson(const EmptyPanel& panel);

// {matchId, court, time, teamA, teamB, labelA, labelB, textA, textB, message?, meta, completed}
Json resultCardJson(const ResultCard& card);

}  // namespace courtlark
