/*
 * Builds the standings page for one selected division or for all of them. refreshStandings
 * computes the pool standings, and each pool becomes a card of formatted rows. For all divisions,
 * a pool-to-division map sorts the cards into one titled section per division, in start order. A
 * single division gets one untitled section. When the refresh drew new ties, the updated
 * tournament rides on the view so the caller can save it.
 */
#include "engine/standings_view.hpp"

#include <algorithm>
#include <iterator>
#include <set>
#include <unordered_map>

#include "common/one_decimal.hpp"
#include "engine/standings.hpp"
#include "engine/standings_view_texts.hpp"
#include "model/division_order.hpp"

namespace courtlark {

namespace texts = standings_view_texts;

namespace {

// Every division of the tournament in the order lists show them.
std::vector<const Division*> divisionsByStart(const Tournament& t) {
  // Goes through JSON so that divisionsInStartOrder can sort the divisions. The "index" field maps
  // each sorted entry back to its division.
  Json entries = Json::array();
  for (size_t i = 0; i < t.divisions.size(); ++i) {
    entries.push_back({{"startTime", t.divisions[i].startTime}, {"index", i}});
  }
  std::vector<const Division*> out;
  for (const auto& entry : divisionsInStartOrder(entries)) {
    out.push_back(&t.divisions[entry["index"].get<size_t>()]);
  }
  return out;
}

// The selected division: the first operation division the tournament has.
const Division* selectedDivision(const Tournament& t, const std::vector<std::string>& ids) {
  // Picks by the tournament's division order, not the order of the ids. Unknown ids are ignored,
  // and no match gives nullptr.
  const std::set<std::string> wanted(ids.begin(), ids.end());
  const auto found = std::find_if(t.divisions.begin(), t.divisions.end(),
                                  [&](const Division& d) { return wanted.count(d.id) > 0; });
  return found == t.divisions.end() ? nullptr : &*found;
}

bool hasPools(const Tournament& t, const std::string& divisionId) {
  return std::any_of(t.pools.begin(), t.pools.end(),
                     [&](const Pool& pool) { return pool.divisionId == divisionId; });
}

StandingsCard cardOf(const PoolStandings& pool) {
  StandingsCard card{pool.poolId, texts::kEyebrow, pool.poolName, "", {}};
  int64_t played = 0;
  for (const StandingsRow& row : pool.rows) {
    played += row.played;
    card.rows.push_back({row.teamId, row.rank, row.teamName, row.wins, row.losses, row.pointsFor,
                         row.pointsAgainst, differentialText(row.differential),
                         differentialTrend(row.differential)});
  }
  // Each counted match is played by two rows of its pool.
  card.playedLabel = std::to_string(played / 2) + texts::kPlayedAfter;
  return card;
}

}  // namespace

std::string differentialText(double differential) {
  const std::optional<std::string> text = oneDecimalText(differential);
  // When oneDecimalText returns nothing, the placeholder text is shown instead.
  if (!text) return texts::kNoDifferential;
  // Only positive values gain the prefix mark.
  return differential > 0 ? texts::kAboveZeroMark + *text : *text;
}

std::string differentialTrend(double differential) {
  if (differential > 0) return texts::kTrendPositive;
  if (differential < 0) return texts::kTrendNegative;
  return texts::kTrendEven;
}

StandingsView standingsView(const Tournament& t, const std::vector<std::string>& divisionIds,
                            bool allDivisions, const RandomSource& random) {
  StandingsView view;
  view.columns.assign(std::begin(texts::kColumns), std::end(texts::kColumns));
  const bool noDivisions = t.divisions.empty();
  // allDivisions overrides the ids, so no single division is selected.
  const Division* selected = allDivisions ? nullptr : selectedDivision(t, divisionIds);
  const bool selectedHasPools = selected && hasPools(t, selected->id);
  view.showHeader = noDivisions || selectedHasPools;
  if (selectedHasPools) view.heading = selected->name;
  if (noDivisions) view.pageAction = texts::kPlayoffsPageAction;

  std::optional<StandingsRefresh> refresh;
  if (allDivisions) {
    refresh = refreshStandings(t, std::nullopt, random);
  } else if (selectedHasPools) {
    refresh = refreshStandings(t, selected->id, random);
  }
  // Refresh stays unset when no division is selected or the selected one has no pools, so both
  // cases end at the empty panel.
  if (!refresh || refresh->standings.empty()) {
    view.empty = EmptyPanel{texts::kEmptyIcon, texts::kEmptyHeading, texts::kEmptyText,
                            PanelButton{texts::kSetUpPools, texts::kTargetPools}};
    return view;
  }
  // Set only when the draws grew, so an absent tournament means there is nothing to save.
  if (refresh->changed) view.tournament = std::move(refresh->tournament);

  if (!allDivisions) {
    // No title, because the heading already names the division.
    StandingsSection section{selected->id, std::nullopt, {}};
    for (const PoolStandings& pool : refresh->standings) section.cards.push_back(cardOf(pool));
    view.sections.push_back(std::move(section));
    return view;
  }
  std::unordered_map<std::string, std::string> divisionOfPool;
  // emplace keeps the first entry if a pool id repeats.
  for (const Pool& pool : t.pools) divisionOfPool.emplace(pool.id, pool.divisionId);
  for (const Division* division : divisionsByStart(t)) {
    StandingsSection section{division->id, division->name, {}};
    for (const PoolStandings& pool : refresh->standings) {
      const auto owner = divisionOfPool.find(pool.poolId);
      if (owner != divisionOfPool.end() && owner->second == division->id) {
        section.cards.push_back(cardOf(pool));
      }
    }
    // Divisions with no pool in the standings get no section at all.
    if (!section.cards.empty()) view.sections.push_back(std::move(section));
  }
  return view;
}

}  // namespace courtlark
