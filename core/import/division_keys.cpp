#include "import/division_keys.hpp"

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

}  // namespace courtlark::import
