#include "import/division_keys.hpp"

#include <unordered_map>

#include "import/text_forms.hpp"
#include "import/unicode_text.hpp"

namespace courtlark::import {

std::string divisionKey(std::string_view label) {
  std::string form = normalizeImportLabel(label);
  if (!form.empty()) return form;
  // Forms are letters, digits and spaces, so this prefix cannot collide.
  return "#" + lowerText(trimText(label));
}

std::string teamIdentity(std::string_view division, std::string_view team) {
  return divisionKey(division) + "|" + teamKey(team);
}

std::set<std::string> registeredTeamIdentities(const std::vector<Division>& divisions,
                                               const std::vector<Team>& teams) {
  // The first division with an id names it, as a search in stored order would.
  std::unordered_map<std::string, const std::string*> nameById;
  for (const auto& division : divisions) nameById.emplace(division.id, &division.name);
  std::set<std::string> identities;
  for (const auto& team : teams) {
    const auto it = nameById.find(team.divisionId);
    identities.insert(teamIdentity(it == nameById.end() ? "" : *it->second, team.name));
  }
  return identities;
}

}  // namespace courtlark::import
