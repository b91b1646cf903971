// The reference tournament every benchmark measures: 32 divisions of 32
// teams (1,024 teams), 4 pools of 8 per division, 7 pool-play rounds and
// 24 courts, which gives 3,584 pool matches. Pools and matches are dealt
// with a fixed random sequence, so the draw is the same on every run (the
// record ids are new each time).
#pragma once

#include "common/random_source.hpp"
#include "model/records.hpp"

namespace courtlark::testing {

inline constexpr int kReferenceDivisions = 32;
inline constexpr int kReferenceTeamsPerDivision = 32;
inline constexpr int kReferencePoolsPerDivision = 4;
inline constexpr int kReferenceRounds = 7;
inline constexpr int kReferenceCourts = 24;
inline constexpr int kReferencePoolMatches = 3584;

// The fixed random sequence behind the reference draws.
RandomSource referenceRandomSource();

// The ids of every division of a tournament, in stored order.
std::vector<std::string> allDivisionIds(const Tournament& tournament);

// Divisions and teams with the reference settings; no pools yet.
Tournament referenceRegisteredTournament();

// Pools generated and pool matches built for every division; no match has
// a court or a start time yet.
Tournament referenceUnscheduledTournament();

// The unscheduled form after the schedule action: every pool match placed
// and the schedule baseline recorded.
Tournament referenceScheduledTournament();

}  // namespace courtlark::testing
