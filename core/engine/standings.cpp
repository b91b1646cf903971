// Computing pool standings.
//
// Each pool is ordered by repeated grouping: sort by one criterion (stable,
// better first), cut into runs of entries equal to the run's first entry,
// and order each run by the next criterion. The chain is win percentage,
// head-to-head win percentage within the win-percentage group, average point
// differential, average differential against the team placed directly above,
// and finally a stored random draw.
#include "engine/standings.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/results_playoff_texts.hpp"
#include "engine/tournament_lookup.hpp"

namespace courtlark {

namespace texts = engine_texts;

namespace {

// Results against one opponent, kept while a pool is being ordered.
struct OpponentRecord {
  // Number of counted matches against this opponent.
  int64_t games = 0;
  int64_t wins = 0;
  // The summed margin against this opponent, not an average.
  int64_t differential = 0;
};

// Pairs the public row with running totals. totalDifferential is the summed margin from which
// row.differential is re-averaged after each match. opponents is keyed by index into the same
// pool's rows vector, so those keys only mean something within one pool.
struct WorkingRow {
  StandingsRow row;
  int64_t totalDifferential = 0;
  std::unordered_map<size_t, OpponentRecord> opponents;  // by row index
};

bool nearlyEqual(double a, double b) { return std::fabs(a - b) < texts::kTolerance; }

// A zero denominator gives 0 instead of dividing by zero. So a team with no games against the
// group ties with a team that lost every such game.
double ratio(int64_t part, int64_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

using Group = std::vector<size_t>;  // indexes into the pool's rows

// Sorts the group by value (stable, higher first) and cuts it into runs of
// entries equal to the first entry of their run.
template <typename ValueOf>
std::vector<Group> groupBy(Group group, ValueOf valueOf) {
  std::vector<std::pair<double, size_t>> keyed;
  keyed.reserve(group.size());
  for (size_t index : group) keyed.emplace_back(valueOf(index), index);
  // The sort is stable, so exactly equal values keep the incoming order, which already carries the
  // earlier criteria.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Group> runs;
  double runFirst = 0;
  for (const auto& [value, index] : keyed) {
    // Each value is compared with the first value of its run, not with the previous entry, so
    // small steps cannot chain into one run. With tolerance t, values 1, 1−0.6t and 1−1.2t give
    // runs {1, 1−0.6t} and {1−1.2t}.
    if (runs.empty() || !nearlyEqual(value, runFirst)) {
      runs.emplace_back();
      runFirst = value;
    }
    runs.back().push_back(index);
  }
  return runs;
}

// Holds references to the pool id, rows, draws and random source, so all of them must outlive the
// object. order() appends to placed_, which nothing clears, so each instance serves one ordering.
class PoolOrdering {
 public:
  PoolOrdering(const std::string& poolId, std::vector<WorkingRow>& rows, StandingsDraws& draws,
               const RandomSource& random)
      : poolId_(poolId), rows_(rows), draws_(draws), random_(random) {}

  // Indexes start as 0..n−1 in membership order, and the stable sorts keep that order for exact
  // ties.
  std::vector<size_t> order() {
    Group all(rows_.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    const auto byWinPercentage =
        groupBy(all, [&](size_t i) { return ratio(rows_[i].row.wins, rows_[i].row.played); });
    // Win groups arrive best first. Each group is placed completely before the next, and
    // placeDifferentialGroup relies on that when it reads placed_.back().
    for (const Group& winGroup : byWinPercentage) placeWinGroup(winGroup);
    return placed_;
  }

 private:
  void placeWinGroup(const Group& winGroup) {
    // Head to head is taken once, over the whole win-percentage group.
    const std::unordered_set<size_t> members(winGroup.begin(), winGroup.end());
    const auto byHeadToHead = groupBy(winGroup, [&](size_t i) {
      int64_t games = 0;
      int64_t wins = 0;
      // Only games against members of the same win group count. A team that played none of them
      // gets 0 through ratio.
      for (const auto& [opponent, record] : rows_[i].opponents) {
        if (members.count(opponent) == 0) continue;
        games += record.games;
        wins += record.wins;
      }
      return ratio(wins, games);
    });
    for (const Group& headGroup : byHeadToHead) {
      const auto byDifferential =
          groupBy(headGroup, [&](size_t i) { return rows_[i].row.differential; });
      for (const Group& differentialGroup : byDifferential)
        placeDifferentialGroup(differentialGroup);
    }
  }

  void placeDifferentialGroup(const Group& group) {
    const bool nothingPlaced = placed_.empty();
    // "Above" is the last team already placed. It may come from an earlier, better group rather
    // than from this one.
    const size_t above = nothingPlaced ? 0 : placed_.back();
    const auto byAbove = groupBy(group, [&](size_t i) {
      // The pool's first group has no team above it, so all its members get 0 and stay tied for
      // the draw unless the group has a single member.
      if (nothingPlaced) return 0.0;
      const auto it = rows_[i].opponents.find(above);
      // A team that never played the team above gets 0, the same value as an even record against
      // it.
      if (it == rows_[i].opponents.end()) return 0.0;
      // The average margin per game against the team above.
      return ratio(it->second.differential, it->second.games);
    });
    for (const Group& tied : byAbove) {
      if (tied.size() == 1) {
        placed_.push_back(tied.front());
      } else {
        placeByDraw(tied);
      }
    }
  }

  // The group key names the pool and the tied teams; each team's value sits
  // under the group key followed by its own id. Values are drawn in the
  // order of the sorted team ids.
  void placeByDraw(const Group& tied) {
    std::vector<std::string> ids;
    for (size_t i : tied) ids.push_back(rows_[i].row.teamId);
    // Sorting the ids makes the key independent of the order in which the tied teams arrived, so
    // the same tie finds the same entries on later computations.
    ids = sortedByCodeUnits(std::move(ids));
    std::string groupKey = poolId_;
    for (const auto& id : ids) groupKey += texts::kDrawKeySeparator + id;
    // The group entry is written only the first time this exact set of teams ties. Later
    // computations find it and leave it alone.
    if (!draws_.contains(groupKey)) draws_.set(groupKey, random_());
    std::unordered_map<std::string, double> valueOf;
    for (const auto& id : ids) {
      const std::string teamKey = groupKey + texts::kDrawKeySeparator + id;
      const double* stored = draws_.find(teamKey);
      // A stored team value is reused, so a tie keeps its order once drawn. A missing value is
      // drawn and stored, which grows draws_ and makes refreshStandings report a change.
      const double value = stored ? *stored : random_();
      if (!stored) draws_.set(teamKey, value);
      valueOf[id] = value;
    }
    Group ordered = tied;
    // The higher drawn value places first, and equal values keep the incoming order.
    std::stable_sort(ordered.begin(), ordered.end(), [&](size_t a, size_t b) {
      return valueOf[rows_[a].row.teamId] > valueOf[rows_[b].row.teamId];
    });
    placed_.insert(placed_.end(), ordered.begin(), ordered.end());
  }

  const std::string& poolId_;
  std::vector<WorkingRow>& rows_;
  StandingsDraws& draws_;
  const RandomSource& random_;
  std::vector<size_t> placed_;
};

// Matches with equal scores, missing scores, a missing team or any status other than completed are
// left out entirely.
bool countable(const Match& match) {
  return match.status == texts::kCompleted && !match.teamAId.empty() && !match.teamBId.empty() &&
         match.scoreA && match.scoreB && *match.scoreA != *match.scoreB;
}

void countMatch(WorkingRow& a, size_t aIndex, WorkingRow& b, size_t bIndex, int64_t scoreA,
                int64_t scoreB) {
  const auto add = [](WorkingRow& own, size_t opponentIndex, int64_t ownScore,
                      int64_t opponentScore) {
    StandingsRow& row = own.row;
    row.played += 1;
    row.pointsFor += ownScore;
    row.pointsAgainst += opponentScore;
    own.totalDifferential += ownScore - opponentScore;
    // Re-averaged after every match. After margins of +5 and −1 the total is 4 over 2 played, so
    // differential is 2.0.
    row.differential = static_cast<double>(own.totalDifferential) / static_cast<double>(row.played);
    // operator[] creates the opponent's record on first contact.
    OpponentRecord& record = own.opponents[opponentIndex];
    record.games += 1;
    record.differential += ownScore - opponentScore;
    if (ownScore > opponentScore) {
      row.wins += 1;
      record.wins += 1;
    } else {
      // Reached only when this side scored less, because countable already excluded equal scores.
      row.losses += 1;
    }
  };
  add(a, bIndex, scoreA, scoreB);
  add(b, aIndex, scoreB, scoreA);
}

}  // namespace

StandingsResult computeStandings(const std::vector<Pool>& pools,
                                 const std::vector<PoolMembership>& memberships,
                                 const std::vector<Team>& teams, const std::vector<Match>& matches,
                                 const StandingsDraws& draws, const RandomSource& random) {
  StandingsResult result;
  // Starts as a copy of the given draws. placeByDraw adds only to this copy, so the argument stays
  // as it was.
  result.draws = draws;

  std::unordered_map<std::string, const Team*> teamById;
  for (const Team& team : teams) teamById.emplace(team.id, &team);
  std::unordered_map<std::string, std::vector<const PoolMembership*>> membersByPool;
  for (const PoolMembership& membership : memberships) {
    // Memberships keep their given order here, and that order fixes each pool's row indexes.
    membersByPool[membership.poolId].push_back(&membership);
  }
  std::unordered_map<std::string, std::vector<const Match*>> matchesByPool;
  for (const Match& match : matches) {
    // Matches are grouped by their own poolId. Matches of pools missing from `pools` are simply
    // never looked up.
    if (countable(match)) matchesByPool[match.poolId].push_back(&match);
  }

  std::vector<const Pool*> ordered;
  for (const Pool& pool : pools) ordered.push_back(&pool);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Pool* a, const Pool* b) { return a->sortOrder < b->sortOrder; });

  for (const Pool* pool : ordered) {
    std::vector<WorkingRow> rows;
    std::unordered_map<std::string, size_t> rowOf;
    for (const PoolMembership* membership : membersByPool[pool->id]) {
      const auto team = teamById.find(membership->teamId);
      // A membership whose team is unknown is dropped, and a team listed twice in one pool gets a
      // single row.
      if (team == teamById.end() || rowOf.count(membership->teamId) != 0) continue;
      rowOf.emplace(membership->teamId, rows.size());
      WorkingRow row;
      row.row.teamId = team->second->id;
      row.row.teamName = team->second->name;
      row.row.poolId = pool->id;
      row.row.poolName = pool->name;
      rows.push_back(std::move(row));
    }

    for (const Match* match : matchesByPool[pool->id]) {
      const auto a = rowOf.find(match->teamAId);
      const auto b = rowOf.find(match->teamBId);
      // Skipped when either side is not a member of this pool, or when a team is recorded against
      // itself.
      if (a == rowOf.end() || b == rowOf.end() || a->second == b->second) continue;
      countMatch(rows[a->second], a->second, rows[b->second], b->second, *match->scoreA,
                 *match->scoreB);
    }

    PoolStandings standings;
    standings.poolId = pool->id;
    standings.poolName = pool->name;
    // Every pool writes into result.draws, so draws from all pools of one call collect in one map.
    PoolOrdering ordering(pool->id, rows, result.draws, random);
    for (size_t index : ordering.order()) {
      StandingsRow row = rows[index].row;
      // Rank is the 1-based position in the final order.
      row.rank = static_cast<int64_t>(standings.rows.size()) + 1;
      standings.rows.push_back(std::move(row));
    }
    result.standings.push_back(std::move(standings));
  }
  return result;
}

bool sameDraws(const StandingsDraws& a, const StandingsDraws& b) {
  // Requires equal sizes and every key of a present in b with the same value. The order of entries
  // is not compared.
  if (a.size() != b.size()) return false;
  for (const auto& [key, value] : a) {
    const double* other = b.find(key);
    if (!other || *other != value) return false;
  }
  return true;
}

StandingsRefresh refreshStandings(const Tournament& tournament, const std::vector<Pool>& pools,
                                  const std::vector<Match>& matches, const RandomSource& random) {
  StandingsResult computed = computeStandings(pools, tournament.poolMemberships, tournament.teams,
                                              matches, tournament.standingsDraws, random);
  // The tournament is copied unchanged. Only standingsDraws is replaced, and only when new draws
  // appeared.
  StandingsRefresh refresh{std::move(computed.standings), tournament, false};
  if (!sameDraws(computed.draws, tournament.standingsDraws)) {
    refresh.tournament.standingsDraws = std::move(computed.draws);
    refresh.changed = true;
  }
  return refresh;
}

StandingsRefresh refreshStandings(const Tournament& tournament,
                                  const std::optional<std::string>& divisionId,
                                  const RandomSource& random) {
  if (!divisionId)
    return refreshStandings(tournament, tournament.pools, tournament.matches, random);
  return refreshStandings(tournament, divisionPools(tournament, *divisionId),
                          divisionMatches(tournament, *divisionId), random);
}

std::vector<Pool> divisionPools(const Tournament& tournament, const std::string& divisionId) {
  std::vector<Pool> pools;
  for (const Pool& pool : tournament.pools) {
    if (pool.divisionId == divisionId) pools.push_back(pool);
  }
  // Stable, so pools with the same sortOrder keep their stored order.
  std::stable_sort(pools.begin(), pools.end(),
                   [](const Pool& a, const Pool& b) { return a.sortOrder < b.sortOrder; });
  return pools;
}

std::vector<Match> divisionMatches(const Tournament& tournament, const std::string& divisionId) {
  std::vector<Match> matches;
  for (const Match& match : tournament.matches) {
    if (match.divisionId == divisionId && isPoolMatch(match)) matches.push_back(match);
  }
  return matches;
}

}  // namespace courtlark
