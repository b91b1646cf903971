// Turning pools into pool matches: one round robin per pool.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/random_source.hpp"
#include "model/records.hpp"

namespace courtlark {

// New, unscheduled pool matches for the divisions, in their given order and
// each division's pools by sortOrder. Pools of fewer than two teams get none.
std::vector<Match> buildPoolMatches(const Tournament& tournament,
                                    const std::vector<Division>& divisions,
                                    const RandomSource& random);

// The same as generatePoolMatches, but nothing when there was nothing to
// build, so that a caller can tell whether the tournament changed.
std::optional<Tournament> buildMissingPoolMatches(const Tournament& tournament,
                                                  const std::vector<std::string>& divisionIds,
                                                  bool allDivisions, bool rebuild,
                                                  const RandomSource& random);

// Builds the pool matches of the given divisions (stored division order):
// all of them when `rebuild` is set, otherwise only those without any pool
// match. Gives the tournament unchanged when there is nothing to build.
Tournament generatePoolMatches(const Tournament& tournament,
                               const std::vector<std::string>& divisionIds, bool allDivisions,
                               bool rebuild, const RandomSource& random);

}  // namespace courtlark
