// Before a roster change: whether it would do anything, whether it would
// discard generated data (and so must be confirmed first), the question to
// ask and the notice to show after it. Then the change itself, answering
// whether it changed the tournament at all, so that nothing is saved for a
// change that did nothing.
#pragma once

#include <optional>
#include <string>

#include "model/records.hpp"

namespace courtlark {

// What the desk does about a roster change.
inline constexpr const char* kRosterActionNone = "none";        // nothing would change
inline constexpr const char* kRosterActionApply = "apply";      // change without asking
inline constexpr const char* kRosterActionConfirm = "confirm";  // ask the question first

struct RosterChange {
  std::string kind;  // "moveTeamToDivision", "moveTeamToPool", "deleteDivision", "removeTeam"
  std::string teamId;
  std::string divisionId;
  std::string poolId;
};

struct RosterPlan {
  std::string action;
  bool discards = false;  // the change removes pools, matches, results or brackets
  std::optional<std::string> question;  // present when the action is "confirm"
  std::optional<std::string> notice;    // shown once the change is made

  bool operator==(const RosterPlan&) const = default;
};

// Fails for an unknown kind of change, and as a pool move itself fails
// (a team moved into another division's pool).
RosterPlan planRosterChange(const Tournament& tournament, const RosterChange& change);

struct ChangedTournament {
  Tournament tournament;
  bool changed = false;
};

// Makes the change as planned: a team moved between divisions clears both
// divisions when the plan says it discards. Fails as the change itself
// fails (a team moved into another division's pool).
ChangedTournament applyRosterChange(const Tournament& tournament, const RosterChange& change);

}  // namespace courtlark
