// Finding a team by its id. A valid tournament has no repeated ids, but
// printing and sharing take any tournament the desk holds; where ids repeat,
// every lookup finds the first such team in stored order.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "model/records.hpp"

namespace courtlark {

// The team with that id, nullptr when there is none. A scan of the stored
// list: for one lookup, not for one per match.
const Team* findTeam(const Tournament& tournament, const std::string& teamId);

// Teams by id, built in one pass, for work that looks up a team for every
// side of every match and must stay linear in the tournament's size. It
// points into the list it was built from, which must outlive it unchanged.
class TeamIndex {
 public:
  explicit TeamIndex(const std::vector<Team>& teams);
  explicit TeamIndex(const std::vector<Team>&& teams) = delete;  // would point into a temporary

  // The team with that id, nullptr when there is none.
  const Team* find(const std::string& teamId) const;

 private:
  std::unordered_map<std::string, const Team*> teams_;
};

}  // namespace courtlark
