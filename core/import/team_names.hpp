// Turning player names and team cells into one team name such as
// "Ann Lee / Bo Park".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace courtlark::import {

// Drops parenthesised notes and writes every separator (/, +, &, "and",
// commas) as " / ".
std::string teamNameFromText(std::string_view text);

struct ColumnsTeam {
  std::string team;
  std::vector<int> columns;  // 0-based positions of the values used
  bool joined = false;       // more than one value or name went into it
};

// The team from participant groups (each group one person, its values
// joined by a space). An empty list of groups gives an empty team.
ColumnsTeam teamFromGroups(const std::vector<std::string>& row,
                           const std::vector<std::vector<int>>& groups);

// The team from the listed columns' values, or from every column when no
// list is given.
ColumnsTeam teamFromColumns(const std::vector<std::string>& row,
                            const std::optional<std::vector<int>>& columns);

}  // namespace courtlark::import
