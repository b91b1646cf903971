// The normal forms of import text. Every decision of the import compares
// cells through one of these, so that spacing, dashes, apostrophes and case
// written differently by each registration system do not matter.
#pragma once

#include <string>
#include <string_view>

namespace courtlark::import {

// One line with single spaces: no-break spaces and line breaks become
// spaces, runs of white space collapse, trimmed.
std::string cleanCell(std::string_view value);

// cleanCell with apostrophes unified and runs of underscores and hyphens as
// one space.
std::string plainText(std::string_view value);

// The plain form lower-cased, with "/", "+" and "," as spaces: how header
// cells are compared.
std::string headerText(std::string_view cell);

// cleanCell without an en or em dash and everything after it:
// "Mixed 3.5 — Saturday AM" is "Mixed 3.5".
std::string stripDashSuffix(std::string_view text);

// The division form: lower-case tokens, abbreviations expanded, sorted.
// Two labels name the same division exactly when their forms are equal.
std::string normalizeImportLabel(std::string_view label);

// The team name form: lower case, letters and digits only, word order kept.
std::string teamKey(std::string_view name);

// The display name of a division the tournament does not have yet.
std::string canonicalDivisionName(std::string_view label);

}  // namespace courtlark::import
