/*
 * Decides, for one roster change, whether it does nothing, applies at once or must be confirmed
 * first, and then carries it out through the roster edits. planRosterChange and applyRosterChange
 * both dispatch on the change's kind and fail on any other kind. A move between divisions is
 * planned for the desk and planned again inside applyRosterChange, so the choice to clear both
 * divisions matches the one the desk was shown. A pool move is planned by trying it, and every
 * applied change reports whether its result differs from the input.
 */
#include "engine/roster_plan.hpp"

#include <algorithm>

#include "common/failure.hpp"
#include "engine/desk_texts.hpp"
#include "engine/roster.hpp"
#include "engine/tournament_lookup.hpp"

namespace courtlark {

namespace texts = desk_texts;

namespace {

constexpr const char* kMoveTeamToDivision = "moveTeamToDivision";
constexpr const char* kMoveTeamToPool = "moveTeamToPool";
constexpr const char* kDeleteDivision = "deleteDivision";
constexpr const char* kRemoveTeam = "removeTeam";
constexpr const char* kUnknownChangeBefore = "There is no roster change named ";

template <typename Record, typename Predicate>
bool anyOf(const std::vector<Record>& records, Predicate predicate) {
  return std::any_of(records.begin(), records.end(), predicate);
}

// Pools, pool matches or a bracket: what a move between divisions clears.
bool hasGeneratedData(const Tournament& t, const std::string& divisionId) {
  auto inDivision = [&](const auto& record) { return record.divisionId == divisionId; };
  return anyOf(t.pools, inDivision) || anyOf(t.matches, inDivision) ||
         anyOf(t.playoffMatches, inDivision);
}

// Teams, pools or pool matches: what deleting a division takes with it.
bool hasContent(const Tournament& t, const std::string& divisionId) {
  auto inDivision = [&](const auto& record) { return record.divisionId == divisionId; };
  return anyOf(t.teams, inDivision) || anyOf(t.pools, inDivision) ||
         anyOf(t.matches, inDivision);
}

// True when the team is on either side of any match in the match list.
bool playsPoolMatches(const Tournament& t, const std::string& teamId) {
  return anyOf(t.matches, [&](const Match& m) { return m.teamAId == teamId || m.teamBId == teamId; });
}

// The question is kept only when confirming, so an apply plan never carries one; the notice is
// kept either way.
RosterPlan plan(bool discards, std::string question, std::optional<std::string> notice) {
  RosterPlan out;
  out.action = discards ? kRosterActionConfirm : kRosterActionApply;
  out.discards = discards;
  if (discards) out.question = std::move(question);
  out.notice = std::move(notice);
  return out;
}

RosterPlan nothingToDo() { return {kRosterActionNone, false, std::nullopt, std::nullopt}; }

RosterPlan planMoveToDivision(const Tournament& t, const RosterChange& change) {
  const Team* team = findTeam(t, change.teamId);
  const Division* target = findDivision(t, change.divisionId);
  if (!team || !target || team->divisionId == target->id) return nothingToDo();
  // If either division has pools, matches or a bracket, the move must be confirmed, since both
  // divisions get cleared.
  const bool discards = hasGeneratedData(t, team->divisionId) || hasGeneratedData(t, target->id);
  return plan(discards,
              texts::kMoveBefore + team->name + texts::kMoveTo + target->name + texts::kMoveAfter,
              team->name + texts::kMovedTo + target->name + texts::kSentenceEnd);
}

RosterPlan planDeleteDivision(const Tournament& t, const RosterChange& change) {
  const Division* division = findDivision(t, change.divisionId);
  if (!division) return nothingToDo();
  // An empty division is deleted at once; one with teams, pools or matches asks first.
  return plan(hasContent(t, division->id),
              texts::kDeleteDivisionBefore + division->name + texts::kDeleteDivisionAfter,
              texts::kDivisionDeleted);
}

RosterPlan planRemoveTeam(const Tournament& t, const RosterChange& change) {
  if (!findTeam(t, change.teamId)) return nothingToDo();
  // Asks only when the team plays a match; no notice follows the removal.
  return plan(playsPoolMatches(t, change.teamId), texts::kRemoveTeamQuestion, std::nullopt);
}

// Moving within a division asks nothing and discards nothing; whether the
// move is allowed is the move's own answer.
RosterPlan planMoveToPool(const Tournament& t, const RosterChange& change) {
  // Trying the move gives the plan: a move that would change memberships applies without a
  // question, one that would not is nothing to do, and a cross-division move fails here as it
  // would when applied.
  if (applyRosterChange(t, change).changed) return plan(false, "", std::nullopt);
  return nothingToDo();
}

}  // namespace

RosterPlan planRosterChange(const Tournament& tournament, const RosterChange& change) {
  if (change.kind == kMoveTeamToDivision) return planMoveToDivision(tournament, change);
  if (change.kind == kDeleteDivision) return planDeleteDivision(tournament, change);
  if (change.kind == kRemoveTeam) return planRemoveTeam(tournament, change);
  if (change.kind == kMoveTeamToPool) return planMoveToPool(tournament, change);
  throw Failure(kUnknownChangeBefore + change.kind + texts::kSentenceEnd);
}

ChangedTournament applyRosterChange(const Tournament& tournament, const RosterChange& change) {
  ChangedTournament out;
  if (change.kind == kMoveTeamToDivision) {
    // The clear flag comes from the plan, so apply clears exactly when the desk was asked to
    // confirm.
    const bool clear = planMoveToDivision(tournament, change).discards;
    out.tournament = moveTeamToDivision(tournament, change.teamId, change.divisionId, clear);
  } else if (change.kind == kMoveTeamToPool) {
    out.tournament = moveTeamToPool(tournament, change.teamId, change.poolId);
  } else if (change.kind == kDeleteDivision) {
    out.tournament = deleteDivision(tournament, change.divisionId);
  } else if (change.kind == kRemoveTeam) {
    out.tournament = removeTeam(tournament, change.teamId);
  } else {
    throw Failure(kUnknownChangeBefore + change.kind + texts::kSentenceEnd);
  }
  // A roster function with nothing to do returns its input, so comparing whole tournaments gives
  // changed false and nothing is saved.
  out.changed = !(out.tournament == tournament);
  return out;
}

}  // namespace courtlark
