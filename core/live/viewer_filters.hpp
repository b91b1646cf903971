// The spectator's filters (division, match status, team name) and the order
// in which the viewer lists matches.
#pragma once

#include <string>
#include <vector>

#include "live/viewer_snapshot.hpp"
#include "live/viewer_text.hpp"

namespace courtlark {

struct LiveViewerFilters {
  std::string divisionId = "all";  // "all" or a division id
  std::string status = "all";      // "all", "scheduled" or "completed"
  std::string query;               // as typed
};

// The filters fitted to a new snapshot: a division it no longer has, or a
// status the viewer does not offer, becomes "all". The query stays as typed.
LiveViewerFilters cleanLiveViewerFilters(LiveViewerFilters filters, const ViewerSnapshot& snapshot);

// Whether a match passes the status and name filters. "Scheduled" keeps
// every match that is not complete, so matches in progress too.
class MatchFilter {
 public:
  explicit MatchFilter(const LiveViewerFilters& filters);

  bool passes(const ViewerMatch& match) const;
  const NameSearch& search() const { return search_; }

 private:
  bool completedOnly_ = false;
  bool unfinishedOnly_ = false;
  NameSearch search_;
};

// Matches with a start time that parses first, by that instant; at the same
// instant by court number (the first run of digits in the court, a match
// without one last); every other match keeps the order given.
void orderViewerMatches(std::vector<const ViewerMatch*>& matches);

}  // namespace courtlark
