// Small read-only lookups over a tournament that every engine operation
// needs: a record by id, the records of one division, a pool's members.
// They scan the stored lists in order, so their results keep stored order.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/records.hpp"
#include "model/team_lookup.hpp"  // findTeam

namespace courtlark {

const Division* findDivision(const Tournament& tournament, const std::string& divisionId);
const Pool* findPool(const Tournament& tournament, const std::string& poolId);

// The divisions whose id is in the list, in the tournament's stored order
// (not the order of the list); unknown ids are ignored.
std::vector<Division> divisionsWithIds(const Tournament& tournament,
                                       const std::vector<std::string>& divisionIds);

// The division's teams in the tournament's `teams` order.
std::vector<Team> teamsOfDivision(const Tournament& tournament, const std::string& divisionId);

// The division's team ids sorted by code units, as baselines record them.
std::vector<std::string> sortedTeamIdsOfDivision(const Tournament& tournament,
                                                 const std::string& divisionId);

// The division's pools in stored order.
std::vector<Pool> poolsOfDivision(const Tournament& tournament, const std::string& divisionId);

// The division's pools by ascending sortOrder, then id.
std::vector<Pool> poolsInOrder(const Tournament& tournament, const std::string& divisionId);

// Every pool's member ids in membership order, read in one pass over the
// memberships, for work that asks about each pool in turn. A tree, so that
// no choice of ids in a file can slow a lookup.
class PoolMemberIds {
 public:
  explicit PoolMemberIds(const Tournament& tournament);
  // Empty for a pool without members.
  const std::vector<std::string>& of(const std::string& poolId) const;

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> byPool_;
};

// Order by UTF-16 code units, as the page compares texts: UTF-8 byte order
// except that characters past U+FFFF (surrogate pairs) sort before
// U+E000..U+FFFF.
bool codeUnitLess(const std::string& a, const std::string& b);

// Ids sorted by code units, as baselines and draw keys record them.
std::vector<std::string> sortedByCodeUnits(std::vector<std::string> ids);

bool isPoolMatch(const Match& match);

}  // namespace courtlark
