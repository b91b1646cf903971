/*
 * Implements read-only lookups over a Tournament by scanning its stored vectors in order, either
 * returning the first record with an id or copying a division's records in stored order.
 * poolsInOrder sorts the copy that poolsOfDivision makes. sortedTeamIdsOfDivision and
 * sortedByCodeUnits both sort with codeUnitLess, which orders UTF-8 bytes as their UTF-16 code
 * units would compare. PoolMemberIds groups every membership once at construction, so later
 * per-pool queries need no rescan.
 */
#include "engine/tournament_lookup.hpp"

#include <algorithm>
#include <unordered_set>

namespace courtlark {

namespace {

// Returns the first record with the id, so on duplicate ids later records are never found; null
// when none matches. The pointer stays valid only while the tournament's vector is not changed.
template <typename Record>
const Record* findById(const std::vector<Record>& records, const std::string& id) {
  for (const auto& record : records) {
    if (record.id == id) return &record;
  }
  return nullptr;
}

}  // namespace

const Division* findDivision(const Tournament& tournament, const std::string& divisionId) {
  return findById(tournament.divisions, divisionId);
}

const Pool* findPool(const Tournament& tournament, const std::string& poolId) {
  return findById(tournament.pools, poolId);
}

std::vector<Division> divisionsWithIds(const Tournament& tournament,
                                       const std::vector<std::string>& divisionIds) {
  // A set makes duplicate ids in the list harmless; the output still follows the tournament's
  // order.
  const std::unordered_set<std::string> wanted(divisionIds.begin(), divisionIds.end());
  std::vector<Division> out;
  for (const auto& division : tournament.divisions) {
    if (wanted.count(division.id)) out.push_back(division);
  }
  return out;
}

std::vector<Team> teamsOfDivision(const Tournament& tournament, const std::string& divisionId) {
  std::vector<Team> out;
  for (const auto& team : tournament.teams) {
    if (team.divisionId == divisionId) out.push_back(team);
  }
  return out;
}

std::vector<std::string> sortedTeamIdsOfDivision(const Tournament& tournament,
                                                 const std::string& divisionId) {
  std::vector<std::string> ids;
  for (const auto& team : tournament.teams) {
    if (team.divisionId == divisionId) ids.push_back(team.id);
  }
  return sortedByCodeUnits(std::move(ids));
}

std::vector<Pool> poolsOfDivision(const Tournament& tournament, const std::string& divisionId) {
  std::vector<Pool> out;
  for (const auto& pool : tournament.pools) {
    if (pool.divisionId == divisionId) out.push_back(pool);
  }
  return out;
}

std::vector<Pool> poolsInOrder(const Tournament& tournament, const std::string& divisionId) {
  std::vector<Pool> pools = poolsOfDivision(tournament, divisionId);
  // Ties on sortOrder fall to plain byte comparison of ids, not codeUnitLess; stable_sort keeps
  // stored order for pools equal on both.
  std::stable_sort(pools.begin(), pools.end(), [](const Pool& a, const Pool& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return a.id < b.id;
  });
  return pools;
}

PoolMemberIds::PoolMemberIds(const Tournament& tournament) {
  for (const auto& membership : tournament.poolMemberships) {
    byPool_[membership.poolId].push_back(membership.teamId);
  }
}

const std::vector<std::string>& PoolMemberIds::of(const std::string& poolId) const {
  // A static empty vector lets the returned reference outlive the call for a pool id with no
  // memberships.
  static const std::vector<std::string> kNone;
  const auto it = byPool_.find(poolId);
  return it == byPool_.end() ? kNone : it->second;
}

bool codeUnitLess(const std::string& a, const std::string& b) {
  const size_t length = std::min(a.size(), b.size());
  for (size_t i = 0; i < length; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    // Lead bytes 0xEE and 0xEF start U+E000..U+FFFF, which UTF-16 writes as
    // one unit above every surrogate; lead bytes from 0xF0 start a pair.
    const bool xHigh = x == 0xEE || x == 0xEF;
    const bool yHigh = y == 0xEE || y == 0xEF;
    // Example: a string starting 0xEE (U+E000) against one starting 0xF0 (U+10000). Byte order
    // puts the 0xEE string first, but UTF-16 writes U+10000 with a surrogate below 0xE000, so the
    // 0xF0 string sorts first.
    if (xHigh && y >= 0xF0) return false;
    if (yHigh && x >= 0xF0) return true;
    return x < y;
  }
  // When one string is a prefix of the other, the shorter sorts first: "ab" before "abc".
  return a.size() < b.size();
}

std::vector<std::string> sortedByCodeUnits(std::vector<std::string> ids) {
  std::sort(ids.begin(), ids.end(), codeUnitLess);
  return ids;
}

bool isPoolMatch(const Match& match) { return match.matchType == "pool"; }

}  // namespace courtlark
