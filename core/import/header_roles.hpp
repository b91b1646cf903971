// What a header cell says its column holds, and how participant columns
// pair up into the people of a team.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace courtlark::import {

enum class HeaderRole { None, Division, Team, Participant, Ignored };

HeaderRole headerRole(std::string_view cell);
// "division", "team", "participant", "ignored", or "" for none.
const char* headerRoleName(HeaderRole role);

// A team column that numbers teams rather than naming them: #, ID, Team #…
bool isTeamIdentifierHeader(std::string_view cell);

// A row that reads as a header: at least two cells with a role other than
// metadata, or one such cell and a role for every non-empty cell.
bool isHeaderLikeRow(const std::vector<std::string>& row);

// Which person of the team a participant column describes: "1", "2", the
// header without first/last ("name", "partner"), or "" when it does not say.
std::string participantGroupKey(std::string_view cell);

// Participant columns (0-based) grouped by their key in column order; a
// column without a key is a group of its own.
std::vector<std::vector<int>> groupParticipantColumns(const std::vector<std::string>& header,
                                                      const std::vector<int>& columns);

}  // namespace courtlark::import
