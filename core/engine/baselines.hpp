// Playoff baselines for brackets made before baselines were recorded.
#pragma once

#include "model/records.hpp"

namespace courtlark {

struct BaselineCompletion {
  Tournament tournament;
  bool added = false;
};

// Adds a playoff baseline, from the division's current settings, for every
// division that has playoff matches but no baseline. Gives the same
// tournament and false when nothing was missing.
BaselineCompletion completePlayoffBaselines(const Tournament& tournament);

}  // namespace courtlark
