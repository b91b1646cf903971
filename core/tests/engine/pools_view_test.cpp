/*
 * Tests the pools screen's view model and the generation action that feeds it. Fixtures build a
 * three-division tournament, generatePools and generatePoolMatches move it through each stage, and
 * poolsView is read at every stage for its panel, button labels, sections, member lists and
 * confirmation question. runPoolGeneration is checked for the notice it reports in each situation
 * and for passing a generation failure through. Each stage is its own Tournament value, so a case
 * can start again from the fresh one.
 */
#include <gtest/gtest.h>

#include "engine/pool_matches.hpp"
#include "engine/pools.hpp"
#include "engine/pools_view.hpp"
#include "engine/roster.hpp"
#include "pool_schedule_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::idsOf;
using fixtures::keepOrder;
using fixtures::tournamentOf;

// "late" starts after "early" but is stored first; "empty" has no teams.
Tournament threeDivisions() {
  // The third and fourth fields act below as team count and pool count: "late" has 4 teams in 2
  // pools, and "empty" has 0 teams, so generating can never deal it.
  return tournamentOf({{"late", "Late", 4, 2, 3, "2025-05-03T11:00"},
                       {"early", "Early", 3, 1, 3, "2025-05-03T08:00"},
                       {"empty", "Empty", 0, 1, 3, "2025-05-03T09:00"}},
                      4);
}

// Pools dealt in every division with teams, and matches built for them.
Tournament matchedThreeDivisions() {
  const Tournament fresh = threeDivisions();
  // Asks for pools in all three divisions, including "empty", which gets none because it has no
  // teams.
  const Tournament pooled = generatePools(fresh, idsOf(fresh), keepOrder()).tournament;
  // Matches are built only for the two divisions that received pools.
  return generatePoolMatches(pooled, {"late", "early"}, false, false, keepOrder());
}

// Section names in view order, so a single comparison checks both which sections appear and the
// order they come in.
std::vector<std::string> sectionNames(const PoolsView& view) {
  std::vector<std::string> names;
  for (const auto& section : view.sections) names.push_back(section.name);
  return names;
}

// Expected labels per stage: the button reads "Generate" until every selected division is dealt,
// "Re-randomize" once they all are, and "Re-generate" when a division's team list has changed
// since dealing. readyLabel depends only on the all flag.
TEST(PoolsView, PanelsAndGenerationLabelsFollowThePlanAndTheMode) {
  const Tournament fresh = threeDivisions();
  const Tournament pooled = generatePools(fresh, idsOf(fresh), keepOrder()).tournament;
  const Tournament matched = matchedThreeDivisions();
  // The fifth team is added after dealing, so late's pools no longer cover all of its teams.
  const Tournament grown = addTeam(pooled, "late", "Late team 5").tournament;
  struct Case {
    const char* name;
    Tournament tournament;
    std::vector<std::string> divisionIds;
    bool all;
    std::string panel;
    std::string generateLabel;
    std::string readyLabel;
  };
  const std::vector<Case> cases = {
      {"no divisions", testing::emptyTournament(), {}, true, "noDivisions", "⤨ Generate all pools",
       "Generate all pools"},
      {"nothing dealt, all", fresh, idsOf(fresh), true, "ready", "⤨ Generate all pools",
       "Generate all pools"},
      {"nothing dealt, one", fresh, {"late"}, false, "ready", "⤨ Generate pools", "Generate pools"},
      // The division without teams has no pools yet: generating is what is left.
      {"dealt, all", pooled, idsOf(pooled), true, "pools", "⤨ Generate all pools",
       "Generate all pools"},
      {"dealt, all with teams", pooled, {"late", "early"}, true, "pools", "⤨ Re-randomize all",
       "Generate all pools"},
      {"dealt, one", pooled, {"late"}, false, "pools", "⤨ Re-randomize", "Generate pools"},
      {"a team added since", grown, {"late"}, false, "pools", "⤨ Re-generate", "Generate pools"},
      {"the division without teams", pooled, {"empty"}, false, "ready", "⤨ Generate pools",
       "Generate pools"},
      {"matches built", matched, {"early"}, false, "pools", "⤨ Re-randomize", "Generate pools"},
  };
  // Each row's name is streamed into its failures so a mismatch points at the case.
  for (const auto& c : cases) {
    const PoolsView view = poolsView(c.tournament, c.divisionIds, c.all);
    EXPECT_EQ(view.panel, c.panel) << c.name;
    EXPECT_EQ(view.generateLabel, c.generateLabel) << c.name;
    EXPECT_EQ(view.readyLabel, c.readyLabel) << c.name;
  }
}

// Only divisions that have pools get a section; each section carries a team count, per-pool cards
// with move labels, and one pool option per pool.
TEST(PoolsView, SectionsInStartOrderWithTheirCardsAndPickers) {
  Tournament t = threeDivisions();
  t = generatePools(t, idsOf(t), keepOrder()).tournament;
  const PoolsView all = poolsView(t, idsOf(t), true);
  // Divisions without pools get no section; the rest follow their start times.
  EXPECT_EQ(sectionNames(all), (std::vector<std::string>{"Early", "Late"}));
  // Index 1 is Late because Early starts three hours earlier, even though Late is stored first.
  const DivisionPools& late = all.sections[1];
  EXPECT_EQ(late.teamCountLabel, "4 teams");
  ASSERT_EQ(late.pools.size(), 2u);
  EXPECT_EQ(late.pools[0].name, "Pool A");
  EXPECT_EQ(late.pools[0].countLabel, "2 teams");
  // The options are the pool picker for moves: one entry per pool in the division, named like the
  // cards.
  ASSERT_EQ(late.options.size(), 2u);
  EXPECT_EQ(late.options[1].name, "Pool B");
  for (const auto& pool : late.pools) {
    for (const auto& member : pool.members) {
      EXPECT_EQ(member.moveLabel, "Move " + member.name + " to pool");
    }
  }
  // A one-team pool still says "teams".
  const Tournament single =
      generatePools(tournamentOf({{"s", "Solo", 1}}, 1), {"s"}, keepOrder()).tournament;
  // The single fixture division has one team and one pool, which gives the smallest count the
  // label can show.
  EXPECT_EQ(poolsView(single, {"s"}, false).sections.at(0).pools.at(0).countLabel, "1 teams");
  // One division selected: its grid alone, whatever the others hold.
  EXPECT_EQ(sectionNames(poolsView(t, {"late"}, false)), std::vector<std::string>{"Late"});
}

TEST(PoolsView, MembersFollowTheTournamentsTeamOrderAndAMoveShowsAtOnce) {
  Tournament t = generatePools(tournamentOf({{"d", "Mixed", 4, 2}}, 2), {"d"}, keepOrder())
                     .tournament;
  // Collects team ids pool by pool from the view's only section, so membership changes can be
  // compared.
  const auto membersOf = [](const Tournament& tournament) {
    std::vector<std::vector<std::string>> pools;
    const PoolsView view = poolsView(tournament, {"d"}, false);
    for (const auto& pool : view.sections.at(0).pools) {
      pools.emplace_back();
      for (const auto& member : pool.members) pools.back().push_back(member.teamId);
    }
    return pools;
  };
  const auto before = membersOf(t);
  ASSERT_EQ(before.size(), 2u);
  // The first team of the second pool moves into the first pool; the four teams start out split 2
  // and 2.
  const std::string moving = before[1].at(0);
  t = moveTeamToPool(t, moving, t.pools[0].id);
  const auto after = membersOf(t);
  // After the move the split is 2+1 = 3 and 2−1 = 1.
  EXPECT_EQ(after[0].size(), 3u);
  EXPECT_EQ(after[1].size(), 1u);
  // Members are listed in the teams' stored order, not the order they joined.
  std::vector<std::string> storedOrder;
  // Filters the stored team list down to the first pool's members while keeping the stored order.
  // The moved team joined last but must appear at its stored position.
  for (const auto& team : t.teams) {
    if (std::find(after[0].begin(), after[0].end(), team.id) != after[0].end()) {
      storedOrder.push_back(team.id);
    }
  }
  EXPECT_EQ(after[0], storedOrder);
}

// runPoolGeneration returns a notice matching the kind of generation it ran, and poolsView asks
// for confirmation only when pool matches already exist.
TEST(PoolGeneration, AsksOnlyWhenMatchesWouldBeDiscardedAndSaysWhatItDid) {
  const Tournament fresh = threeDivisions();
  // The fresh tournament has no matches, so there is nothing to confirm.
  EXPECT_EQ(poolsView(fresh, {"late"}, false).question, std::nullopt);

  const PoolGeneration first = runPoolGeneration(fresh, {"late"}, false, keepOrder());
  EXPECT_EQ(first.notice, "Pools generated.");
  EXPECT_EQ(poolsView(first.tournament, {"late"}, false).generateLabel, "⤨ Re-randomize");
  EXPECT_EQ(poolsView(first.tournament, {"late"}, false).question, std::nullopt);

  // Three divisions, one without teams: two are dealt.
  EXPECT_EQ(runPoolGeneration(fresh, idsOf(fresh), true, keepOrder()).notice,
            "Pools generated. (2 divisions.)");

  const Tournament matched = matchedThreeDivisions();
  // The question's wording changes between one division and all divisions.
  EXPECT_EQ(poolsView(matched, {"late"}, false).question,
            "Regenerate pools and discard this division’s pool schedule and results?");
  EXPECT_EQ(poolsView(matched, idsOf(matched), true).question,
            "Regenerate pools and discard all divisions’ pool schedules and results?");
  // The division without teams has no matches to lose.
  EXPECT_EQ(poolsView(matched, {"empty"}, false).question, std::nullopt);
  // Dealing again over existing matches reports an even re-randomization rather than a first
  // generation.
  EXPECT_EQ(runPoolGeneration(matched, {"late"}, false, keepOrder()).notice,
            "Pools randomized evenly.");

  const Tournament grown = addTeam(first.tournament, "late", "Late team 5").tournament;
  // Late's team list changed after dealing, so the notice reports a regeneration; afterwards the
  // label returns to "Re-randomize".
  const PoolGeneration again = runPoolGeneration(grown, {"late"}, false, keepOrder());
  EXPECT_EQ(again.notice, "Pools regenerated.");
  EXPECT_EQ(poolsView(again.tournament, {"late"}, false).generateLabel, "⤨ Re-randomize");
}

TEST(PoolGeneration, FailsAsGeneratingFailsAndLeavesNothingHalfDone) {
  // Two teams cannot fill three pools; the failure message is prefixed with the division's name.
  Tournament t = tournamentOf({{"d", "Mixed", 2, 3}}, 2);
  EXPECT_EQ(fixtures::failureOf([&] { runPoolGeneration(t, {"d"}, false, keepOrder()); }),
            "Mixed: A division cannot have more pools than teams.");
}

}  // namespace
}  // namespace courtlark
