/*
 * Shapes the print-ready schedule of each selected division before anything is drawn.
 * shapeSchedules builds one Index of teams and pools that every division reuses, then shape picks
 * out the division's pools, memberships and scheduled pool matches and puts them in print order.
 * Divisions come out in the tournament's order; a repeated or unknown id in the selection adds
 * nothing.
 */
#include "print/schedule_model.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "model/display_labels.hpp"
#include "model/team_lookup.hpp"
#include "print/print_texts.hpp"
#include "print/text_toolkit.hpp"

namespace courtlark::print {
namespace {

TeamLabel labelFor(const Team* team) {
  TeamLabel label;
  label.name = labels::printedTeamName(team);
  label.nameParts = splitNameParts(label.name);
  // A name that splits into no parts still prints as one line, so each team takes at least one
  // line on a card.
  if (label.nameParts.empty()) label.nameParts.push_back(label.name);
  return label;
}

// Lookups shared by every division of one document.
struct Index {
  TeamIndex teams;
  std::unordered_map<std::string, const Pool*> pools;

  explicit Index(const Tournament& t) : teams(t.teams) {
    // On a repeated pool id the first pool is kept; the pointers refer into t.pools, so the
    // tournament must outlive the index.
    for (const auto& pool : t.pools) pools.emplace(pool.id, &pool);
  }
  TeamLabel label(const std::string& id) const { return labelFor(teams.find(id)); }
};

DivisionSchedule shape(const Tournament& t, const Division& division, const Index& index) {
  DivisionSchedule schedule;
  schedule.division = division;

  std::vector<const Pool*> pools;
  for (const auto& pool : t.pools) {
    if (pool.divisionId == division.id) pools.push_back(&pool);
  }
  // Pools with equal sortOrder keep the tournament's order.
  std::stable_sort(pools.begin(), pools.end(),
                   [](const Pool* a, const Pool* b) { return a->sortOrder < b->sortOrder; });
  std::unordered_map<std::string, size_t> poolSlot;
  for (const Pool* pool : pools) {
    poolSlot.emplace(pool->id, schedule.pools.size());
    schedule.pools.push_back({pool->name, {}});
  }
  for (const auto& membership : t.poolMemberships) {
    const auto slot = poolSlot.find(membership.poolId);
    if (slot != poolSlot.end()) {
      // Memberships of pools in other divisions are skipped; teams keep membership order.
      schedule.pools[slot->second].teams.push_back(index.label(membership.teamId));
    }
  }

  // The ordered maps group by round number ascending, then by start time compared as strings.
  std::map<int, std::map<std::string, std::vector<ScheduleMatch>>> rounds;
  for (const auto& match : t.matches) {
    if (match.divisionId != division.id || match.matchType != "pool") continue;
    // Matches without a start time are neither drawn nor counted in matchCount.
    if (!match.scheduledStartTime || match.scheduledStartTime->empty()) continue;
    ScheduleMatch entry;
    entry.id = match.id;
    const auto pool = index.pools.find(match.poolId);
    entry.poolName = pool == index.pools.end() ? texts::kMissingPool : pool->second->name;
    entry.roundNumber = match.roundNumber;
    entry.scheduledStartTime = *match.scheduledStartTime;
    entry.courtNumber = match.courtNumber;
    entry.teamA = index.label(match.teamAId);
    entry.teamB = index.label(match.teamBId);
    rounds[match.roundNumber][entry.scheduledStartTime].push_back(std::move(entry));
    ++schedule.matchCount;
  }
  for (auto& [roundNumber, slots] : rounds) {
    ScheduleRound round{roundNumber, {}};
    for (auto& [startTime, matches] : slots) {
      std::sort(matches.begin(), matches.end(), [](const ScheduleMatch& a, const ScheduleMatch& b) {
        // A match without a court counts as court 0 and comes first; equal courts order by id.
        const int courtA = a.courtNumber.value_or(0), courtB = b.courtNumber.value_or(0);
        return courtA != courtB ? courtA < courtB : a.id < b.id;
      });
      round.timeSlots.push_back({startTime, std::move(matches)});
    }
    schedule.rounds.push_back(std::move(round));
  }
  return schedule;
}

}  // namespace

std::vector<DivisionSchedule> shapeSchedules(const Tournament& tournament,
                                             const std::vector<std::string>& divisionIds) {
  const std::set<std::string> selected(divisionIds.begin(), divisionIds.end());
  const Index index(tournament);
  std::vector<DivisionSchedule> schedules;
  for (const auto& division : tournament.divisions) {
    if (selected.count(division.id)) schedules.push_back(shape(tournament, division, index));
  }
  return schedules;
}

}  // namespace courtlark::print
