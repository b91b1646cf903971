/*
 * Turns the spectator's stored open and closed choices into what each division shows, names a
 * division's pool sections, and applies one press to the records. liveSectionState lays a
 * division's choices over the defaults. toggleLiveSection reads that state before changing the
 * records, so each press flips what is on screen. poolSectionKeys and poolSectionKeyOf must agree
 * on keys, because the view model looks up each pool match among the keys the first returns.
 */
#include "live/viewer_sections.hpp"

#include <set>

#include "live/viewer_texts.hpp"

namespace courtlark {

namespace texts = viewer_texts;

bool LiveSectionState::poolExpanded(const std::string& key) const {
  const auto it = poolSectionsExpanded.find(key);
  // A pool the spectator never touched is expanded.
  return it == poolSectionsExpanded.end() || it->second;
}

LiveSectionState liveSectionState(const LiveSectionRecords& records, const std::string& divisionId,
                                  bool narrow) {
  LiveSectionState state;
  // Standings start collapsed only on a narrow screen; a stored choice overrides that either way.
  state.standingsExpanded = !narrow;
  const auto it = records.find(divisionId);
  if (it == records.end()) return state;
  const LiveSectionChoices& choices = it->second;
  state.poolSectionsExpanded = choices.poolSectionsExpanded;
  if (choices.playoffsExpanded) state.playoffsExpanded = *choices.playoffsExpanded;
  if (choices.standingsExpanded) state.standingsExpanded = *choices.standingsExpanded;
  return state;
}

bool liveDivisionExpanded(const DivisionsExpanded& expanded, const std::string& divisionId,
                          bool allDivisions) {
  // The one selected division is always open, whatever the records say.
  if (!allDivisions) return true;
  const auto it = expanded.find(divisionId);
  // Under all divisions a card is open only once it is recorded as true.
  return it != expanded.end() && it->second;
}

std::string poolSectionKeyOf(const ViewerMatch& match) {
  // An empty id or name counts as absent, so such a match falls through to the next choice.
  if (match.poolId && !match.poolId->empty()) return *match.poolId;
  if (match.poolName && !match.poolName->empty()) return *match.poolName;
  return texts::kUnknownPoolKey;
}

std::vector<PoolSectionKey> poolSectionKeys(const ViewerDivision& division) {
  std::vector<PoolSectionKey> out;
  std::set<std::string> seen;
  const auto add = [&](std::string key, const std::string& name) {
    // The set drops a repeated key, so a key keeps the name it first arrived with.
    if (seen.insert(key).second) out.push_back({std::move(key), name});
  };
  for (const auto& pool : division.standings) add(pool.poolId, pool.poolName);
  for (const auto& match : division.matches) {
    if (match.playoff) continue;
    const bool named = match.poolName && !match.poolName->empty();
    // A pool match without a pool name lists its section under the unassigned-pool text.
    add(poolSectionKeyOf(match), named ? *match.poolName : texts::kUnassignedPool);
  }
  return out;
}

LiveExpansion toggleLiveSection(const ViewerSnapshot& snapshot, LiveExpansion expansion,
                                bool narrow, const std::string& divisionId,
                                const LiveSectionTarget& target) {
  // A copy taken before the records change, so every flip starts from what is shown now.
  const LiveSectionState shown = liveSectionState(expansion.sections, divisionId, narrow);
  LiveSectionChoices& choices = expansion.sections[divisionId];
  switch (target.kind) {
    case LiveSectionKind::Division: {
      bool& expanded = expansion.divisionsExpanded[divisionId];  // false until first pressed
      expanded = !expanded;
      // Whichever way the card flips, the division's earlier choices are dropped and everything
      // inside it is written as collapsed.
      choices = LiveSectionChoices{};
      choices.standingsExpanded = false;
      choices.playoffsExpanded = false;
      // A division the snapshot no longer has has no pool sections left.
      if (const ViewerDivision* division = findViewerDivision(snapshot, divisionId)) {
        for (auto& pool : poolSectionKeys(*division)) {
          choices.poolSectionsExpanded[std::move(pool.key)] = false;
        }
      }
      break;
    }
    case LiveSectionKind::Standings:
      choices.standingsExpanded = !shown.standingsExpanded;
      break;
    case LiveSectionKind::Playoffs:
      choices.playoffsExpanded = !shown.playoffsExpanded;
      break;
    case LiveSectionKind::Pool:
      // A pool never touched shows as expanded, so the first press on it records false.
      choices.poolSectionsExpanded[target.poolKey] = !shown.poolExpanded(target.poolKey);
      break;
  }
  return expansion;
}

}  // namespace courtlark
