// The stem of every file name made for a tournament ("spring-open-2025").
#pragma once

#include <string>

#include "common/json.hpp"

namespace courtlark {

inline constexpr const char* kFallbackSlug = "tournament";

// ASCII letters and digits kept (lower case), every other run of characters
// one hyphen, no hyphens at the ends; "tournament" when nothing remains.
std::string fileSlugOfName(const std::string& name);

// The slug of a tournament object's name.
std::string tournamentFileSlug(const Json& tournament);

}  // namespace courtlark
