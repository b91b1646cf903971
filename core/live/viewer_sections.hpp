// What the spectator has opened and closed: per division its pool sections,
// standings and playoffs, and with "All divisions" the division cards
// themselves. The page keeps these records; the core reads them against
// the defaults and works out each press.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "live/viewer_snapshot.hpp"

namespace courtlark {

// The spectator's choices for one division; what is not chosen follows the
// defaults.
struct LiveSectionChoices {
  std::map<std::string, bool> poolSectionsExpanded;  // by pool key
  std::optional<bool> playoffsExpanded;
  std::optional<bool> standingsExpanded;
};

using LiveSectionRecords = std::map<std::string, LiveSectionChoices>;  // by division id
using DivisionsExpanded = std::map<std::string, bool>;                 // by division id

// A division's sections as shown: every pool and the playoffs expanded and
// the standings too, except on a narrow screen, where the standings start
// collapsed; the spectator's choices over that.
struct LiveSectionState {
  std::map<std::string, bool> poolSectionsExpanded;
  bool playoffsExpanded = true;
  bool standingsExpanded = true;

  bool poolExpanded(const std::string& key) const;  // a key not chosen is expanded
};

LiveSectionState liveSectionState(const LiveSectionRecords& records, const std::string& divisionId,
                                  bool narrow);

// A division card is expanded when it is the one selected; with "All
// divisions" only once the spectator has expanded it.
bool liveDivisionExpanded(const DivisionsExpanded& expanded, const std::string& divisionId,
                          bool allDivisions);

// The pool sections of a division, in order of first appearance: from its
// standings, then from all its pool matches, filtered or not. A key seen
// again keeps its first name.
struct PoolSectionKey {
  std::string key;
  std::string name;
};
std::vector<PoolSectionKey> poolSectionKeys(const ViewerDivision& division);

// The section a pool match belongs to: its pool id, else its pool name,
// else "pool-unknown".
std::string poolSectionKeyOf(const ViewerMatch& match);

enum class LiveSectionKind { Division, Standings, Playoffs, Pool };

struct LiveSectionTarget {
  LiveSectionKind kind = LiveSectionKind::Division;
  std::string poolKey;  // for a pool section
};

struct LiveExpansion {
  LiveSectionRecords sections;
  DivisionsExpanded divisionsExpanded;
};

// The records after one press. A division press flips the card (the first
// press expands it) and collapses everything inside it: each of its current
// pool sections, the standings and the playoffs. Any other press flips that
// one section as it is shown now.
LiveExpansion toggleLiveSection(const ViewerSnapshot& snapshot, LiveExpansion expansion,
                                bool narrow, const std::string& divisionId,
                                const LiveSectionTarget& target);

}  // namespace courtlark
