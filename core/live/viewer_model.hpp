// Everything the viewer page draws below its header, worked out from the
// snapshot, the spectator's filters and what they have opened and closed.
// Every text is final except local times and dates: the page writes those
// in the spectator's locale from the raw values given here.
//
// The answer, in JSON:
//   { totalMatches, visibleMatches, filterStatusLine,
//     emptyState: null | {heading, text}, noDivisions,
//     divisions: [{ id, name, expanded, collapsible, toggleLabel, filterMiss,
//                   countLabel | null, teamCountLabel,
//                   standings: null | {expanded, toggleLabel, countLabel,
//                     pools: [{poolId, poolName,
//                              rows: [{rank, teamName, wins, losses, differential}]}]},
//                   (the differential as the desk's standings write it: "+2.0", "-1.5")
//                   poolSections: [{key, name, expanded, countLabel, emptyText | null,
//                                   matches}],
//                   playoffs: null | {expanded, countLabel, emptyText | null, matches} }] }
// and each match card:
//   { id, kind, scheduledStartTime | null, court, round (pool) | stage (playoff),
//     statusLabel, completed, teamA: {name, score, scoreLabel}, teamB }
#pragma once

#include <string>

#include "common/json.hpp"
#include "live/viewer_filters.hpp"
#include "live/viewer_sections.hpp"
#include "live/viewer_snapshot.hpp"

namespace courtlark {

// The filters are read as cleanLiveViewerFilters leaves them.
Json liveViewModel(const ViewerSnapshot& snapshot, const LiveViewerFilters& filters,
                   const LiveSectionRecords& sections, const DivisionsExpanded& divisionsExpanded,
                   bool narrow);

}  // namespace courtlark
