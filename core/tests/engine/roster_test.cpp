/*
 * Tests the roster edits: adding, renaming and deleting divisions and teams, moving a team to
 * another division or pool, and changing one division setting. They run against a shared fixture
 * with pools, pool matches, a playoff bracket, a standings draw and a schedule baseline. Each edit
 * returns a new Tournament, and comparing it with the input shows what was cleared and what was
 * kept. Refused edits are caught with failureOf and checked by message; edits naming missing
 * records either fail or return the tournament unchanged, depending on the operation.
 */
#include "engine/roster.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "common/failure.hpp"
#include "engine/tournament_lookup.hpp"
#include "pool_schedule_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::failureOf;
using fixtures::tournamentOf;

// A nullopt side leaves that bracket slot without a team, as a-third does below.
PlayoffMatch playoffMatch(const std::string& id, const std::string& division,
                          std::optional<std::string> a, std::optional<std::string> b) {
  PlayoffMatch match;
  match.id = id;
  match.divisionId = division;
  match.teamAId = std::move(a);
  match.teamBId = std::move(b);
  return match;
}

// Three divisions with pools and matches: "a" (four teams, one pool), "b"
// (four teams, two pools) and "c" (two teams); brackets, draws and baselines.
Tournament threeDivisions() {
  Tournament t = fixtures::pooledAndMatched(
      tournamentOf({{"a", "Mixed", 4, 1, 3}, {"b", "Open", 4, 2, 1}, {"c", "Senior", 2, 1, 1}}, 4));
  t.playoffMatches = {playoffMatch("a-final", "a", "a-t1", "a-t2"),
                      playoffMatch("a-third", "a", "a-t3", std::nullopt),
                      playoffMatch("b-final", "b", "b-t1", "b-t3"),
                      playoffMatch("c-final", "c", "c-t1", "c-t2")};
  // A single draw entry lets the tests see whether draws survive an edit.
  t.standingsDraws.set("pool|a-t1", 0.25);
  // A default schedule baseline lets the tests check that generation data is kept.
  t.generation.schedule = ScheduleBaseline{};
  return t;
}

// Division ids in record order; this works for any record with a divisionId, such as teams, pools
// and playoff matches.
template <typename Record>
std::vector<std::string> divisionsOf(const std::vector<Record>& records) {
  std::vector<std::string> out;
  for (const auto& record : records) out.push_back(record.divisionId);
  return out;
}

bool playsIn(const std::string& teamId, const Match& match) {
  return match.teamAId == teamId || match.teamBId == teamId;
}

// The name is trimmed, and the start time is the tournament's own date at 09:00; the date argument
// is used only when the tournament has none.
TEST(AddDivision, StartsWithTheDefaultsAtNineOnTheTournamentDate) {
  const Tournament t = threeDivisions();
  const AddedDivision added = addDivision(t, "  Mixed 4.0 \t", "2026-01-02");
  ASSERT_EQ(added.tournament.divisions.size(), 4u);
  const Division& division = added.tournament.divisions.back();
  EXPECT_EQ(division.id, added.divisionId);
  EXPECT_EQ(division.tournamentId, t.id);
  EXPECT_EQ(division.name, "Mixed 4.0");
  EXPECT_EQ(division.startTime, "2025-03-05T09:00");
  EXPECT_EQ(division.poolCount, 2);
  EXPECT_EQ(division.poolRoundCount, 6);
  EXPECT_EQ(division.gameMinutes, 13);
  EXPECT_EQ(division.minimumRestMinutes, 15);
  EXPECT_EQ(division.playoffTeamCount, 2);
  EXPECT_EQ(division.playoffSeedingMethod, "cross-pool");

  Tournament undated = t;
  undated.date = "";
  EXPECT_EQ(addDivision(undated, "Open", "2026-01-02").tournament.divisions.back().startTime,
            "2026-01-02T09:00");
  // Names may repeat.
  EXPECT_EQ(addDivision(t, "Mixed", "2026-01-02").tournament.divisions.size(), 4u);
}

TEST(RenameRecords, TrimNamesAndRefuseEmptyOnes) {
  const Tournament t = threeDivisions();
  EXPECT_EQ(findDivision(renameDivision(t, "b", " Open 5.0 "), "b")->name, "Open 5.0");
  // The escaped byte sequences around the name are stripped like spaces, as the expected name
  // shows.
  EXPECT_EQ(findTeam(renameTeam(t, "b-t2", "\xC2\xA0Sam / Lee\xE3\x80\x80"), "b-t2")->name,
            "Sam / Lee");

  struct Case {
    std::function<void()> action;
    std::string error;
  };
  // Names made only of whitespace count as empty. Missing divisions and missing teams each have
  // their own message.
  const std::vector<Case> cases = {
      {[&] { addDivision(t, " \n ", "2026-01-02"); }, "A division needs a name."},
      {[&] { renameDivision(t, "b", ""); }, "A division needs a name."},
      {[&] { renameDivision(t, "gone", "Open"); }, "That division no longer exists."},
      {[&] { addTeam(t, "a", "\t"); }, "A team needs a name."},
      {[&] { addTeam(t, "gone", "Sam / Lee"); }, "That division no longer exists."},
      {[&] { renameTeam(t, "a-t1", " "); }, "A team needs a name."},
      {[&] { renameTeam(t, "gone", "Sam / Lee"); }, "That team no longer exists."},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.action), c.error);
}

TEST(AddTeam, AppendsToTheDivisionWithoutTouchingPools) {
  const Tournament t = threeDivisions();
  // The team is appended at the end of the team list, its name trimmed.
  const AddedTeam added = addTeam(t, "b", " Kim / Ray ");
  const Team& team = added.tournament.teams.back();
  EXPECT_EQ(team.id, added.teamId);
  EXPECT_EQ(team.divisionId, "b");
  EXPECT_EQ(team.name, "Kim / Ray");
  EXPECT_EQ(added.tournament.poolMemberships, t.poolMemberships);
  EXPECT_EQ(added.tournament.matches, t.matches);
}

TEST(DeleteDivision, TakesItsTeamsPoolsMatchesAndBracketAlong) {
  Tournament t = threeDivisions();
  // A stray membership of a team of "a" in a pool of "b" goes too.
  t.poolMemberships.push_back({t.pools[1].id, "a-t1", Json::object()});
  const Tournament next = deleteDivision(t, "a");
  // Left are b's four teams and c's two.
  EXPECT_EQ(divisionsOf(next.teams), (std::vector<std::string>{"b", "b", "b", "b", "c", "c"}));
  EXPECT_EQ(divisionsOf(next.pools), (std::vector<std::string>{"b", "b", "c"}));
  // 4 from b plus 2 from c. The stray membership is gone.
  EXPECT_EQ(next.poolMemberships.size(), 6u);
  for (const auto& membership : next.poolMemberships) {
    EXPECT_NE(findTeam(next, membership.teamId), nullptr);
  }
  for (const auto& match : next.matches) EXPECT_NE(match.divisionId, "a");
  // The six matches removed are division a's pool matches.
  EXPECT_EQ(next.matches.size(), t.matches.size() - 6);
  EXPECT_EQ(divisionsOf(next.playoffMatches), (std::vector<std::string>{"b", "c"}));
  // Baselines and draws stay for the plans to compare.
  EXPECT_EQ(next.generation, t.generation);
  EXPECT_EQ(next.standingsDraws, t.standingsDraws);

  // An unknown id returns the input unchanged rather than failing.
  EXPECT_EQ(deleteDivision(t, "gone"), t);
}

TEST(RemoveTeam, ClearsItsMembershipMatchesAndBracketSlots) {
  const Tournament t = threeDivisions();
  const Tournament next = removeTeam(t, "a-t3");
  EXPECT_EQ(findTeam(next, "a-t3"), nullptr);
  for (const auto& membership : next.poolMemberships) EXPECT_NE(membership.teamId, "a-t3");
  for (const auto& match : next.matches) EXPECT_FALSE(playsIn("a-t3", match));
  EXPECT_EQ(next.matches.size(), t.matches.size() - 3);  // one match a round, three rounds
  std::vector<std::string> bracket;
  for (const auto& match : next.playoffMatches) bracket.push_back(match.id);
  // a-third goes because a-t3 held one of its slots; a-final is kept.
  EXPECT_EQ(bracket, (std::vector<std::string>{"a-final", "b-final", "c-final"}));
  EXPECT_EQ(next.pools, t.pools);

  EXPECT_EQ(removeTeam(t, "gone"), t);
}

TEST(MoveTeamToDivision, WithoutClearingOnlyTheMembershipGoes) {
  const Tournament t = threeDivisions();
  // With clearing off, only the team's pool membership is dropped. Matches, bracket and draws that
  // name a-t1 are all kept.
  const Tournament next = moveTeamToDivision(t, "a-t1", "c", false);
  EXPECT_EQ(findTeam(next, "a-t1")->divisionId, "c");
  for (const auto& membership : next.poolMemberships) EXPECT_NE(membership.teamId, "a-t1");
  EXPECT_EQ(next.poolMemberships.size(), t.poolMemberships.size() - 1);
  EXPECT_EQ(next.matches, t.matches);
  EXPECT_EQ(next.playoffMatches, t.playoffMatches);
  EXPECT_EQ(next.standingsDraws, t.standingsDraws);
}

TEST(MoveTeamToDivision, ClearingEmptiesBothDivisionsAndEveryDraw) {
  const Tournament t = threeDivisions();
  // With clearing on, the pools, memberships, matches and bracket of both the source and target
  // divisions go, and every standings draw is wiped, a's included. Generation baselines remain.
  const Tournament next = moveTeamToDivision(t, "b-t2", "c", true);
  EXPECT_EQ(findTeam(next, "b-t2")->divisionId, "c");
  EXPECT_EQ(divisionsOf(next.pools), (std::vector<std::string>{"a"}));
  // Only a's four memberships remain.
  EXPECT_EQ(next.poolMemberships.size(), 4u);
  for (const auto& membership : next.poolMemberships) {
    EXPECT_EQ(findTeam(next, membership.teamId)->divisionId, "a");
  }
  for (const auto& match : next.matches) EXPECT_EQ(match.divisionId, "a");
  EXPECT_EQ(divisionsOf(next.playoffMatches), (std::vector<std::string>{"a", "a"}));
  EXPECT_TRUE(next.standingsDraws.empty());
  EXPECT_EQ(next.generation, t.generation);
}

TEST(MoveTeamToDivision, NothingChangesWhenThereIsNothingToMove) {
  const Tournament t = threeDivisions();
  struct Case {
    std::string team;
    std::string division;
  };
  // An unknown team, the team's own division, or an unknown division all return the input
  // unchanged, even with clearing on.
  for (const auto& c : std::vector<Case>{{"gone", "a"}, {"a-t1", "a"}, {"a-t1", "gone"}}) {
    EXPECT_EQ(moveTeamToDivision(t, c.team, c.division, true), t) << c.team << " " << c.division;
  }
}

TEST(MoveTeamToPool, MovesWithinTheDivisionOnly) {
  const Tournament t = threeDivisions();
  // pools[1] and pools[2] are division b's two pools.
  const std::string poolA = t.pools[1].id;  // division b
  const std::string poolB = t.pools[2].id;
  // b-t1 was dealt into Pool A.
  const Tournament next = moveTeamToPool(t, "b-t1", poolB);
  EXPECT_EQ(next.poolMemberships.size(), t.poolMemberships.size());
  // The moved membership is moved to the end of the list; the count stays the same.
  EXPECT_EQ(next.poolMemberships.back().teamId, "b-t1");
  EXPECT_EQ(next.poolMemberships.back().poolId, poolB);
  EXPECT_EQ(next.matches, t.matches);
  // Moving a team to the pool it is already in changes nothing.
  EXPECT_EQ(moveTeamToPool(t, "b-t1", poolA), t);

  // Crossing divisions, an unknown team and an unknown pool all fail with this same message.
  const std::string within = "Teams can only move within their division.";
  EXPECT_EQ(failureOf([&] { moveTeamToPool(t, "a-t1", poolB); }), within);
  EXPECT_EQ(failureOf([&] { moveTeamToPool(t, "gone", poolB); }), within);
  EXPECT_EQ(failureOf([&] { moveTeamToPool(t, "b-t1", "gone"); }), within);
}

TEST(UpdateDivisionSetting, StoresTheValueWithTheCountsAtLeastOne) {
  const Tournament t = threeDivisions();
  struct Case {
    std::string member;
    Json value;
    std::function<Json(const Division&)> read;
    Json stored;  // null when the change is refused
    std::string error;
  };
  const auto startTime = [](const Division& d) { return Json(d.startTime); };
  const auto game = [](const Division& d) { return Json(d.gameMinutes); };
  const auto rest = [](const Division& d) { return Json(d.minimumRestMinutes); };
  const auto pools = [](const Division& d) { return Json(d.poolCount); };
  const auto rounds = [](const Division& d) { return Json(d.poolRoundCount); };
  const auto playoff = [](const Division& d) { return Json(d.playoffTeamCount); };
  const auto seeding = [](const Division& d) { return Json(seedingMethodOf(d)); };
  // Pool, round and playoff counts below 1 are stored as 1. The minute settings take 0, negatives
  // and fractions as given. A pool count of 1e12 is refused like a fraction. Unknown members are
  // refused by name.
  const std::vector<Case> cases = {
      {"startTime", "2025-03-05T10:30", startTime, "2025-03-05T10:30", ""},
      {"startTime", "", startTime, "", ""},
      {"startTime", 9, startTime, nullptr, "Start time must be text."},
      {"gameMinutes", 0, game, 0, ""},
      {"gameMinutes", 12.5, game, 12.5, ""},
      {"gameMinutes", "13", game, nullptr, "Game minutes must be a number."},
      {"minimumRestMinutes", 0, rest, 0, ""},
      {"minimumRestMinutes", -5, rest, -5, ""},
      {"poolCount", 0, pools, 1, ""},
      {"poolCount", 9, pools, 9, ""},
      {"poolCount", 2.5, pools, nullptr, "Number of pools must be a whole number."},
      {"poolCount", 1e12, pools, nullptr, "Number of pools must be a whole number."},
      {"poolRoundCount", -4, rounds, 1, ""},
      {"playoffTeamCount", 0, playoff, 1, ""},
      {"playoffTeamCount", 8, playoff, 8, ""},
      {"playoffSeedingMethod", "overall", seeding, "overall", ""},
      {"playoffSeedingMethod", "random", seeding, nullptr,
       "The seeding method must be \"cross-pool\" or \"overall\"."},
      {"name", "Open", startTime, nullptr, "A division has no setting named name."},
  };
  for (const auto& c : cases) {
    // Labels each failure with the member and the JSON value tried.
    SCOPED_TRACE(c.member + " = " + c.value.dump());
    if (c.error.empty()) {
      const Tournament next = updateDivisionSetting(t, "b", c.member, c.value);
      EXPECT_EQ(c.read(*findDivision(next, "b")), c.stored);
      // Editing division b must leave division a untouched.
      EXPECT_EQ(next.divisions[0], t.divisions[0]);
    } else {
      EXPECT_EQ(failureOf([&] { updateDivisionSetting(t, "b", c.member, c.value); }), c.error);
    }
  }
  EXPECT_EQ(failureOf([&] { updateDivisionSetting(t, "gone", "poolCount", 2); }),
            "That division no longer exists.");
}

}  // namespace
}  // namespace courtlark
