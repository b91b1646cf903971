// The parts several views' answers share, in the form the page reads them.
#pragma once

#include "common/json.hpp"
#include "engine/schedule_view.hpp"

namespace courtlark {

// {icon, heading, text?, button?: {label, target}}
Json emptyPanelJson(const EmptyPanel& panel);

}  // namespace courtlark
