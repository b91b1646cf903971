// The live snapshot as the viewer reads it. The snapshot comes from the
// live sharing service, which keeps whatever object a publisher sent, so the
// viewer reads it forgivingly: a member of the wrong type counts as absent
// and an element that is not an object is passed over. Only what the page
// draws is kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"

namespace courtlark {

struct ViewerTeam {
  std::string id;
  std::string name;
};

struct ViewerMatch {
  std::string id;
  bool playoff = false;  // every other type is drawn as a pool match
  std::optional<std::string> poolId;
  std::optional<std::string> poolName;
  std::optional<std::string> round;
  std::optional<std::string> stage;
  std::optional<std::string> court;
  std::optional<std::string> scheduledStartTime;
  std::string teamAName;
  std::string teamBName;
  std::optional<double> scoreA;
  std::optional<double> scoreB;
  std::string status;
};

struct ViewerStandingsRow {
  std::string teamId;
  Json rank;  // numbers as published; 0 when missing
  Json wins;
  Json losses;
  double differential = 0;
};

struct ViewerPoolStandings {
  std::string poolId;
  std::string poolName;
  std::vector<ViewerStandingsRow> rows;
};

struct ViewerDivision {
  std::string id;
  std::string name;
  std::vector<ViewerTeam> teams;
  std::vector<ViewerMatch> matches;  // in the snapshot's order
  std::vector<ViewerPoolStandings> standings;
};

struct ViewerSnapshot {
  std::vector<ViewerDivision> divisions;
};

ViewerSnapshot readViewerSnapshot(const Json& snapshot);

// The division with that id, or nullptr.
const ViewerDivision* findViewerDivision(const ViewerSnapshot& snapshot, const std::string& id);

}  // namespace courtlark
