#include "model/team_lookup.hpp"

namespace courtlark {

const Team* findTeam(const Tournament& tournament, const std::string& teamId) {
  for (const Team& team : tournament.teams) {
    if (team.id == teamId) return &team;
  }
  return nullptr;
}

TeamIndex::TeamIndex(const std::vector<Team>& teams) {
  teams_.reserve(teams.size());
  // emplace keeps the first of equal ids, as findTeam does.
  for (const Team& team : teams) teams_.emplace(team.id, &team);
}

const Team* TeamIndex::find(const std::string& teamId) const {
  const auto found = teams_.find(teamId);
  return found == teams_.end() ? nullptr : found->second;
}

}  // namespace courtlark
