// The pool, schedule and playoff plans. Reasons are added in a fixed order
// so that the overview lists them the same way every time.
#include "engine/plans.hpp"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "engine/results_playoff_texts.hpp"
#include "engine/schedule_generation.hpp"
#include "engine/tournament_lookup.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace texts = engine_texts;

namespace {

// No parts give an empty string. The separator goes only between parts, so three parts are joined
// with two separators.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

// Sizes stay in pool order. For example, {4, 3, 3} gives the three numbers joined by the list
// separator, and no sizes give the empty-list text.
std::string sizeList(const std::vector<int>& sizes) {
  if (sizes.empty()) return texts::kSizeListEmpty;
  std::vector<std::string> parts;
  for (int size : sizes) parts.push_back(std::to_string(size));
  return joined(parts, texts::kSizeListJoin);
}

// The ids of `ids` that are not in `among`, in the order of `ids`.
std::vector<std::string> missingFrom(const std::vector<std::string>& ids,
                                     const std::vector<std::string>& among) {
  const std::unordered_set<std::string> known(among.begin(), among.end());
  std::vector<std::string> out;
  // An id repeated in ids is reported once for each time it appears. The hash set keeps each
  // lookup constant on average.
  for (const auto& id : ids) {
    if (known.count(id) == 0) out.push_back(id);
  }
  return out;
}

// Gives one size per pool of the division, in the pools' display order, counting the members the
// shared member index holds for that pool.
std::vector<int> currentSizes(const Tournament& tournament, const std::string& divisionId,
                              const PoolMemberIds& members) {
  std::vector<int> sizes;
  for (const Pool& pool : poolsInOrder(tournament, divisionId)) {
    sizes.push_back(static_cast<int>(members.of(pool.id).size()));
  }
  return sizes;
}

// n teams over p pools: every pool n div p, the first n mod p one more.
std::vector<int> evenSplit(int teams, int pools) {
  // A pool count below 1 is treated as 1, so the division and modulo never divide by zero.
  // Example: 10 teams over 3 pools gives 10/3 = 3 each and 10 mod 3 = 1 extra, so {4, 3, 3}.
  pools = std::max(pools, 1);
  std::vector<int> sizes(static_cast<size_t>(pools), teams / pools);
  for (int i = 0; i < teams % pools; ++i) sizes[static_cast<size_t>(i)] += 1;
  return sizes;
}

// Sorting makes size lists compare as multisets, so {3, 4, 3} equals {4, 3, 3} when the pools
// differ only in which one holds the extra team.
std::vector<int> sorted(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  return values;
}

// A division counts as generated only when it has pool records and a stored pool baseline. Lacking
// either sends planPools to its plain generate action.
bool hasGeneratedPools(const Tournament& tournament, const Division& division) {
  return !poolsOfDivision(tournament, division.id).empty() &&
         tournament.generation.pools.contains(division.id);
}

// True when at least one pool match has a start time, meaning some schedule output exists for pool
// play.
bool anyScheduledPoolMatch(const Tournament& tournament) {
  return std::any_of(tournament.matches.begin(), tournament.matches.end(), [](const Match& m) {
    return isPoolMatch(m) && m.scheduledStartTime.has_value();
  });
}

void addPoolReasons(const Tournament& tournament, const Division& division,
                    const PoolsBaseline& baseline, const PoolMemberIds& members,
                    std::vector<PendingChange>& reasons) {
  const std::string& id = division.id;
  const std::string& name = division.name;
  const std::vector<int> sizes = currentSizes(tournament, id, members);
  const int poolCount = static_cast<int>(sizes.size());

  // Reported when the setting differs from the baseline or from the number of pools that actually
  // exist. So a pool missing from the records shows up even when the setting still matches the
  // baseline.
  if (baseline.poolCount != division.poolCount || poolCount != division.poolCount) {
    reasons.push_back({texts::kPoolCountId + id, name + texts::kPoolCountTitle,
                       texts::kPoolCountDetail1 + std::to_string(division.poolCount) +
                           texts::kPoolCountDetail2 + std::to_string(baseline.poolCount) +
                           texts::kPoolCountDetail3});
  }

  // The division's sorted team ids are compared with the baseline's ids in both directions, giving
  // added and removed teams.
  const std::vector<std::string> teamIds = sortedTeamIdsOfDivision(tournament, id);
  const auto added = missingFrom(teamIds, baseline.teamIds);
  const auto removed = missingFrom(baseline.teamIds, teamIds);
  if (!added.empty()) {
    reasons.push_back({texts::kTeamsAddedId + id, name + texts::kTeamsAddedTitle,
                       added.size() == 1 ? std::string(texts::kTeamsAddedOne)
                                         : std::to_string(added.size()) + texts::kTeamsAddedMany});
  }
  // Removed teams only matter when the remaining pools are no longer an even split. With 9 teams
  // left in 3 pools, sizes {4, 3, 2} give a reason, while {3, 3, 3} match the split and give none.
  if (!removed.empty() &&
      sorted(sizes) != sorted(evenSplit(static_cast<int>(teamIds.size()), poolCount))) {
    const std::string lead = removed.size() == 1
                                 ? std::string(texts::kTeamsRemovedOne)
                                 : std::to_string(removed.size()) + texts::kTeamsRemovedMany;
    reasons.push_back({texts::kTeamsRemovedId + id, name + texts::kTeamsRemovedTitle,
                       lead + sizeList(sizes) + texts::kTeamsRemovedEnd});
  }
  // Pool sizes are compared only when the roster is unchanged, so a difference caused by added or
  // removed teams is not reported twice. This comparison keeps pool order, unlike the even-split
  // check above.
  if (added.empty() && removed.empty() && sizes != baseline.poolSizes) {
    reasons.push_back({texts::kPoolSizesId + id, name + texts::kPoolSizesTitle,
                       texts::kPoolSizesDetail1 + sizeList(baseline.poolSizes) +
                           texts::kPoolSizesDetail2 + sizeList(sizes) + texts::kPoolSizesDetail3});
  }
}

// Pools compare position by position, including the order of their team ids, so a reordered list
// counts as different.
bool samePools(const std::vector<SchedulePoolBaseline>& a,
               const std::vector<SchedulePoolBaseline>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id || a[i].sortOrder != b[i].sortOrder || a[i].teamIds != b[i].teamIds) {
      return false;
    }
  }
  return true;
}

// Adds the settings, roster and pools reasons of one division; gives whether
// pool matches would have to be rebuilt.
bool addScheduleDivisionReasons(const Tournament& tournament, const Division& division,
                                const ScheduleDivisionBaseline& stored,
                                const PoolMemberIds& members,
                                std::vector<PendingChange>& reasons) {
  // The current values are built in the same shape as the stored baseline so each field compares
  // directly.
  const ScheduleDivisionBaseline current =
      scheduleDivisionBaselineOf(tournament, division, members);
  const std::string& id = division.id;
  const std::string& name = division.name;
  bool rebuild = false;

  std::vector<std::string> labels;
  if (current.poolCount != stored.poolCount) labels.push_back(texts::kLabelPoolCount);
  if (current.poolRoundCount != stored.poolRoundCount) labels.push_back(texts::kLabelPoolRounds);
  if (current.startTime != stored.startTime) labels.push_back(texts::kLabelStartTime);
  if (current.gameMinutes != stored.gameMinutes) labels.push_back(texts::kLabelGameMinutes);
  if (current.minimumRestMinutes != stored.minimumRestMinutes) {
    labels.push_back(texts::kLabelRestMinutes);
  }
  const bool poolCountChanged = current.poolCount != stored.poolCount;
  // One settings reason names every changed setting, joined by the label separator. Only a changed
  // pool count or pool round count forces a rebuild; start time, game length and rest alone add
  // the reason without one.
  if (!labels.empty()) {
    reasons.push_back({texts::kScheduleSettingsId + id, name + texts::kScheduleSettingsTitle,
                       joined(labels, texts::kLabelJoin) + texts::kScheduleSettingsDetail});
    if (poolCountChanged || current.poolRoundCount != stored.poolRoundCount) rebuild = true;
  }

  const auto added = missingFrom(current.teamIds, stored.teamIds);
  const auto removed = missingFrom(stored.teamIds, current.teamIds);
  // Any added or removed team forces a rebuild. When both occur, the detail names both counts, for
  // example 2 added and 1 removed.
  if (!added.empty() || !removed.empty()) {
    std::vector<std::string> changes;
    if (!added.empty()) changes.push_back(std::to_string(added.size()) + texts::kRosterAdded);
    if (!removed.empty()) {
      changes.push_back(std::to_string(removed.size()) + texts::kRosterRemoved);
    }
    reasons.push_back({texts::kScheduleRosterId + id, name + texts::kScheduleRosterTitle,
                       texts::kScheduleRosterDetail1 + joined(changes, texts::kLabelJoin) +
                           texts::kScheduleRosterDetail2});
    rebuild = true;
  }

  const bool poolCountMismatch =
      static_cast<int>(poolsOfDivision(tournament, id).size()) != division.poolCount;
  // A mismatch between the division's pool records and its pool count setting adds this reason
  // only when the count did not change. When it did change, the settings reason above already
  // names it.
  if (!samePools(current.pools, stored.pools) || (poolCountMismatch && !poolCountChanged)) {
    reasons.push_back({texts::kSchedulePoolsId + id, name + texts::kSchedulePoolsTitle,
                       texts::kSchedulePoolsDetail});
    rebuild = true;
  }
  return rebuild;
}

}  // namespace

// An empty selection, ids that match no division, or any selected division without generated pools
// give a plain generate with no reasons. Otherwise each division's reasons are added, and an empty
// list means only a reshuffle is offered.
PoolPlan planPools(const Tournament& tournament, const std::vector<std::string>& divisionIds) {
  const std::vector<Division> divisions = divisionsWithIds(tournament, divisionIds);
  PoolPlan plan{texts::kActionGenerate, {}};
  if (divisions.empty()) return plan;
  for (const Division& division : divisions) {
    if (!hasGeneratedPools(tournament, division)) return plan;
  }
  // Built once and shared across the divisions, so pool members are gathered a single time.
  const PoolMemberIds members(tournament);
  for (const Division& division : divisions) {
    addPoolReasons(tournament, division, *tournament.generation.pools.find(division.id), members,
                   plan.reasons);
  }
  plan.action = plan.reasons.empty() ? texts::kActionRandomize : texts::kActionRegenerate;
  return plan;
}

SchedulePlan planSchedule(const Tournament& tournament) {
  SchedulePlan plan{texts::kActionNone, {}, false};
  const auto& stored = tournament.generation.schedule;
  // Without a stored baseline, pool matches that already have start times cannot be compared, so
  // they are to be rebuilt with a reason. With none scheduled there is nothing yet to compare, and
  // the action is generate.
  if (!stored) {
    if (anyScheduledPoolMatch(tournament)) {
      plan.action = texts::kActionRegenerate;
      plan.reasons.push_back({texts::kScheduleBaselineMissingId,
                              texts::kScheduleBaselineMissingTitle,
                              texts::kScheduleBaselineMissingDetail});
      plan.rebuildPoolMatches = true;
    } else {
      plan.action = texts::kActionGenerate;
    }
    return plan;
  }

  // The court count reason shows the current number, then the stored one. On its own it does not
  // ask for pool matches to be rebuilt.
  if (stored->courtCount != tournament.courtCount) {
    plan.reasons.push_back({texts::kScheduleCourtsId, texts::kScheduleCourtsTitle,
                            texts::kScheduleCourtsDetail1 + std::to_string(tournament.courtCount) +
                                texts::kScheduleCourtsDetail2 + std::to_string(stored->courtCount) +
                                texts::kScheduleCourtsDetail3});
  }

  std::set<std::string> currentIds;
  for (const Division& division : tournament.divisions) currentIds.insert(division.id);
  std::set<std::string> storedIds;
  for (const auto& [divisionId, entry] : stored->divisions) storedIds.insert(divisionId);
  // Comparing the two id sets catches divisions added or removed since the last schedule run. A
  // division with no stored entry is then skipped below, because this reason already covers it.
  if (currentIds != storedIds) {
    plan.reasons.push_back({texts::kScheduleDivisionsId, texts::kScheduleDivisionsTitle,
                            texts::kScheduleDivisionsDetail});
    plan.rebuildPoolMatches = true;
  }

  const PoolMemberIds members(tournament);
  for (const Division& division : tournament.divisions) {
    const ScheduleDivisionBaseline* entry = stored->divisions.find(division.id);
    if (!entry) continue;
    if (addScheduleDivisionReasons(tournament, division, *entry, members, plan.reasons)) {
      plan.rebuildPoolMatches = true;
    }
  }

  // When the baseline matches but no pool match has a start time, the schedule output itself is
  // missing, so the plan still asks for regeneration.
  if (plan.reasons.empty() && !anyScheduledPoolMatch(tournament)) {
    plan.reasons.push_back({texts::kScheduleOutputMissingId, texts::kScheduleOutputMissingTitle,
                            texts::kScheduleOutputMissingDetail});
  }
  plan.action = plan.reasons.empty() ? texts::kActionNone : texts::kActionRegenerate;
  return plan;
}

PlayoffPlan planPlayoffs(const Tournament& tournament) {
  PlayoffPlan plan{texts::kActionNone, {}};
  std::unordered_set<std::string> withBracket;
  for (const auto& match : tournament.playoffMatches) withBracket.insert(match.divisionId);
  // Only divisions that already have bracket matches are considered. With no bracket at all, or no
  // stored playoff baselines, the plan is none with no reasons.
  if (withBracket.empty() || !tournament.generation.playoffs) return plan;

  for (const Division& division : tournament.divisions) {
    if (withBracket.count(division.id) == 0) continue;
    const PlayoffBaseline* baseline = tournament.generation.playoffs->find(division.id);
    // A bracket whose division has no stored baseline cannot be compared and gives no reason.
    if (!baseline) continue;
    std::vector<std::string> labels;
    if (division.playoffTeamCount != baseline->playoffTeamCount) {
      labels.push_back(texts::kLabelPlayoffTeams);
    }
    // The seeding method is compared through seedingMethodOf, the same value createBracket stores
    // in the baseline.
    if (seedingMethodOf(division) != baseline->playoffSeedingMethod) {
      labels.push_back(texts::kLabelSeedingMethod);
    }
    if (labels.empty()) continue;
    plan.reasons.push_back({texts::kPlayoffSettingsId + division.id,
                            division.name + texts::kPlayoffSettingsTitle,
                            joined(labels, texts::kLabelJoin) + texts::kPlayoffSettingsDetail});
  }
  plan.action = plan.reasons.empty() ? texts::kActionNone : texts::kActionRegenerate;
  return plan;
}

Json toJson(const PendingChange& change) {
  Json out = Json::object();
  out["id"] = change.id;
  out["title"] = change.title;
  out["detail"] = change.detail;
  return out;
}

Json toJson(const PoolPlan& plan) {
  Json out = Json::object();
  out["action"] = plan.action;
  out["reasons"] = toJsonArray(plan.reasons);
  return out;
}

// Reuses the pool-plan shape for action and reasons and adds the rebuild flag. Playoff plans use
// the same shape without the flag.
Json toJson(const SchedulePlan& plan) {
  Json out = toJson(PoolPlan{plan.action, plan.reasons});
  out["rebuildPoolMatches"] = plan.rebuildPoolMatches;
  return out;
}

Json toJson(const PlayoffPlan& plan) { return toJson(PoolPlan{plan.action, plan.reasons}); }

}  // namespace courtlark
