/*
 * Tests the playoff page view model and the actions behind it. playoffsView turns divisions and
 * their bracket matches into sections, columns and cards. When a division has no bracket it gives
 * a setup panel instead, with a header or an empty state, and it takes a map of unsaved typed
 * scores keyed by match id. runPlayoffResult validates typed scores, asks before clearing later
 * results unless the call confirms, then saves and advances; runCreateBracket turns bracket
 * creation into a notice or an error sentence. Most cases build withBracket(count), one pool
 * ranked T1..Tn with a bracket for all n teams, and read single cards through card and cardOf.
 */
#include "engine/playoffs_view.hpp"

#include <gtest/gtest.h>

#include "engine/bracket.hpp"
#include "pool_schedule_fixtures.hpp"
#include "results_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::keepOrder;
using namespace results_fixtures;

// Produces T1..Tcount, matching the ranks given below.
std::vector<std::string> teamIds(int count) {
  std::vector<std::string> ids;
  for (int n = 1; n <= count; ++n) ids.push_back("T" + std::to_string(n));
  return ids;
}

// One pool ranked T1..Tn and its bracket for all n teams, in stored order.
Tournament withBracket(int count) {
  Tournament t = divisionWithPools({{"A", teamIds(count)}});
  // Every team qualifies, so count alone decides the bracket size.
  t.divisions[0].playoffTeamCount = count;
  PoolStandings pool{"pool-A", "Pool A", {}};
  for (int rank = 1; rank <= count; ++rank) {
    StandingsRow row;
    row.teamId = "T" + std::to_string(rank);
    row.poolId = "pool-A";
    row.rank = rank;
    pool.rows.push_back(row);
  }
  // The matches stay in the order buildBracket returns them; one test below shuffles that order on
  // purpose.
  t.playoffMatches = buildBracket(t.divisions[0], {pool});
  return t;
}

// Expects exactly one section and returns a reference into view, valid only while view lives.
const PlayoffSection& only(const PlayoffsView& view) {
  EXPECT_EQ(view.sections.size(), 1u);
  return view.sections.front();
}
// Deleting the rvalue overload makes only(playoffsView(...)) fail to compile, so each view must be
// kept in a named variable.
const PlayoffSection& only(const PlayoffsView&& view) = delete;  // would outlive the view

// Searches every section and column and returns nullptr when no card has the id.
const PlayoffCard* cardOf(const PlayoffsView& view, const std::string& matchId) {
  for (const auto& section : view.sections) {
    for (const auto& column : section.columns) {
      for (const auto& card : column.cards) {
        if (card.matchId == matchId) return &card;
      }
    }
  }
  return nullptr;
}

// Builds a view of kDivision alone, with entries as the unsaved typed texts, and returns a copy so
// the card outlives the view; a missing card fails the expectation and yields a default card.
PlayoffCard card(const Tournament& t, size_t index, const PlayoffEntries& entries = {}) {
  const PlayoffsView view = playoffsView(t, {kDivision}, false, entries);
  const PlayoffCard* found = cardOf(view, t.playoffMatches[index].id);
  EXPECT_TRUE(found);
  return found ? *found : PlayoffCard{};
}

// Passes true as the last argument so no question can block the save; any error fails the test,
// and the input tournament is returned when nothing was saved.
Tournament saved(const Tournament& t, size_t index, const std::string& a, const std::string& b) {
  const PlayoffActionRun run = runPlayoffResult(t, t.playoffMatches[index].id, a, b, true);
  EXPECT_FALSE(run.error) << run.error.value_or("");
  return run.tournament.value_or(t);
}

// Positions in the eight-team list: quarterfinals 0-3, semifinals 4-5,
// final 6, third place 7.
enum : size_t { kQ1, kQ2, kQ3, kQ4, kSemi1, kSemi2, kFinal, kThird };

TEST(PlayoffsView, BracketColumnsByTeamCount) {
  struct Column {
    std::string title;
    size_t cards;
  };
  struct Case {
    int teams;
    // centred is expected to be the same for every column of a case.
    bool centred;
    std::vector<Column> columns;
  };
  // Two teams give one centred final with no bronze card. Five teams still fill a quarterfinal
  // column because the bracket has eight places. Seventeen teams need 32 places: 16 opening
  // matches plus 8 round-of-16 matches make the 24 cards in the first column.
  const std::vector<Case> cases = {
      {2, true, {{"Finals", 1}}},
      {3, false, {{"Semifinals", 2}, {"Finals", 2}}},
      {5, false, {{"Quarterfinals", 4}, {"Semifinals", 2}, {"Finals", 2}}},
      {8, false, {{"Quarterfinals", 4}, {"Semifinals", 2}, {"Finals", 2}}},
      {16, false, {{"Round of 16", 8}, {"Quarterfinals", 4}, {"Semifinals", 2}, {"Finals", 2}}},
      // 32 places: the opening round and the round of 16 share a column.
      {17, false, {{"Round of 16", 24}, {"Quarterfinals", 4}, {"Semifinals", 2}, {"Finals", 2}}},
  };
  for (const auto& c : cases) {
    const PlayoffsView view = playoffsView(withBracket(c.teams), {kDivision}, false, {});
    const PlayoffSection& section = only(view);
    ASSERT_EQ(section.columns.size(), c.columns.size()) << c.teams;
    // Every bracket section offers regeneration and has no setup panel.
    EXPECT_EQ(section.regenerateLabel, "↻ Regenerate bracket");
    EXPECT_FALSE(section.panel);
    for (size_t i = 0; i < c.columns.size(); ++i) {
      EXPECT_EQ(section.columns[i].title, c.columns[i].title) << c.teams;
      EXPECT_EQ(section.columns[i].cards.size(), c.columns[i].cards) << c.teams;
      EXPECT_EQ(section.columns[i].centred, c.centred) << c.teams;
    }
    // The final leads its column; a third-place match follows as "Bronze".
    const auto& finals = section.columns.back().cards;
    // The final comes first in its column with no label; with more than two teams a third-place
    // card labelled "Bronze" follows.
    EXPECT_FALSE(finals.front().label);
    if (c.teams > 2) EXPECT_EQ(finals.back().label, "Bronze") << c.teams;
  }
}

TEST(PlayoffsView, CardsFollowBracketPositionWithStoredOrderOnTies) {
  Tournament t = withBracket(17);
  // Stored order shuffled within a round: position decides, not storage.
  std::reverse(t.playoffMatches.begin(), t.playoffMatches.begin() + 16);
  const PlayoffsView view = playoffsView(t, {kDivision}, false, {});
  const PlayoffSection& section = only(view);
  // The pointers stay valid because t is not changed after this point.
  std::unordered_map<std::string, const PlayoffMatch*> byId;
  for (const auto& match : t.playoffMatches) byId[match.id] = &match;
  const auto& cards = section.columns.front().cards;
  ASSERT_EQ(cards.size(), 24u);
  // Bracket positions must never decrease along the first column.
  for (size_t i = 1; i < cards.size(); ++i) {
    EXPECT_LE(byId[cards[i - 1].matchId]->bracketPosition, byId[cards[i].matchId]->bracketPosition);
  }
  // Same position: the opening-round match (stored first) before the round of 16.
  EXPECT_EQ(byId[cards[0].matchId]->stage, "Opening Round");
  EXPECT_EQ(byId[cards[1].matchId]->stage, "Round of 16");
  EXPECT_EQ(byId[cards[1].matchId]->bracketPosition, 0);
}

TEST(PlayoffsView, PanelOfADivisionWithoutBracket) {
  // Teams and pools but no matches.
  const Tournament pooled = divisionWithPools({{"A", {"T1", "T2", "T3"}}});
  Tournament listed = pooled;
  // All three round-robin matches, none with a start time.
  listed.matches = {poolMatch("A", "T1", "T2"), poolMatch("A", "T1", "T3"),
                    poolMatch("A", "T2", "T3")};
  Tournament timed = listed;
  // One match gets a start time and another a score, which is enough for pool play to read as
  // under way.
  timed.matches[2].scheduledStartTime = "2025-03-05T14:00:00.000Z";
  timed.matches[0] = played("A", "T1", "T2", 11, 4);
  Tournament done = listed;
  // Every match is completed 11-3.
  for (auto& match : done.matches) {
    match.status = "completed";
    match.scoreA = 11;
    match.scoreB = 3;
  }
  Tournament doneWithoutPools = done;
  doneWithoutPools.pools.clear();
  Tournament noPools = listed;
  noPools.pools.clear();

  struct Case {
    std::string name;
    Tournament t;
    std::string heading;
    std::string text;
    std::vector<std::pair<std::string, std::string>> buttons;
  };
  // Counts completed matches: one of the three has scores.
  const std::string active =
      "1 of 3 pool matches have scores. If the playoff bracket is built now it will continue to "
      "update as more scores are recorded in Enter results.";
  // Completion is checked first: a fully played division reads as completed even with its pools
  // cleared. Otherwise missing pools come before missing matches and missing start times.
  const std::vector<Case> cases = {
      {"all completed",
       done,
       "Pool play completed",
       "Use the final standings to create cross-pool single-elimination playoffs.",
       {{"Generate bracket", "create"}}},
      {"all completed wins over no pool",
       doneWithoutPools,
       "Pool play completed",
       "Use the final standings to create cross-pool single-elimination playoffs.",
       {{"Generate bracket", "create"}}},
      {"no pool",
       noPools,
       "Set up pool play first",
       "Generate pools and matches before creating the playoff bracket.",
       {{"Set up pools", "divisionWork"}}},
      {"no pool match",
       pooled,
       "Create the pool schedule",
       "Schedule the pool matches before entering results and building playoffs.",
       {{"Go to schedule", "divisionWork"}}},
      {"none with a start time",
       listed,
       "Create the pool schedule",
       "Schedule the pool matches before entering results and building playoffs.",
       {{"Go to schedule", "divisionWork"}}},
      {"under way",
       timed,
       "Pool play active",
       active,
       {{"Enter results", "divisionWork"}, {"Generate bracket", "create"}}},
  };
  // Every panel section has no regenerate label and no columns, and all panels share one icon.
  for (const auto& c : cases) {
    const PlayoffsView view = playoffsView(c.t, {kDivision}, false, {});
    const PlayoffSection& section = only(view);
    ASSERT_TRUE(section.panel) << c.name;
    EXPECT_FALSE(section.regenerateLabel) << c.name;
    EXPECT_TRUE(section.columns.empty()) << c.name;
    EXPECT_EQ(section.panel->icon, "◇");
    EXPECT_EQ(section.panel->heading, c.heading) << c.name;
    EXPECT_EQ(section.panel->text, c.text) << c.name;
    std::vector<std::pair<std::string, std::string>> buttons;
    for (const auto& button : section.panel->buttons) {
      buttons.emplace_back(button.label, button.action);
    }
    EXPECT_EQ(buttons, c.buttons) << c.name;
  }
}

TEST(PlayoffsView, HeaderSectionsAndSettings) {
  // With no divisions and true as the third argument, the header shows without a heading, with an
  // Export page action and an empty state linking to divisions instead of sections.
  const PlayoffsView bare = playoffsView(testing::emptyTournament(), {}, true, {});
  EXPECT_TRUE(bare.showHeader);
  EXPECT_FALSE(bare.heading);
  ASSERT_TRUE(bare.pageAction);
  EXPECT_EQ(bare.pageAction->icon, "↧");
  EXPECT_EQ(bare.pageAction->label, "Export");
  ASSERT_TRUE(bare.empty);
  EXPECT_EQ(bare.empty->icon, "◇");
  EXPECT_EQ(bare.empty->heading, "Add a division first");
  EXPECT_EQ(bare.empty->text, "Set up a division before creating a playoff bracket.");
  EXPECT_EQ(bare.empty->button->label, "Go to divisions");
  EXPECT_EQ(bare.empty->button->target, "divisions");
  EXPECT_TRUE(bare.sections.empty());

  Tournament t = withBracket(4);
  // A copy of the division under a new id, with no pools of its own, an earlier start, overall
  // seeding and six playoff teams.
  Division later = t.divisions[0];
  later.id = "division-2";
  later.name = "Mixed";
  later.startTime = "2025-03-05T08:00";  // starts first
  later.playoffSeedingMethod = "overall";
  later.playoffTeamCount = 6;
  t.divisions.push_back(later);

  // One pooled division: the heading is its name, and its single section carries no name.
  const PlayoffsView one = playoffsView(t, {kDivision}, false, {});
  EXPECT_TRUE(one.showHeader);
  EXPECT_EQ(one.heading, "Open 3.5");
  EXPECT_FALSE(one.pageAction);
  EXPECT_FALSE(one.empty);
  EXPECT_FALSE(only(one).name);
  // Settings echo the division's team count and seeding, with the two seeding choices in a fixed
  // order.
  const PlayoffSettings& settings = only(one).settings;
  EXPECT_EQ(settings.teamsLabel, "Playoff teams");
  EXPECT_EQ(settings.teams, 4);
  EXPECT_EQ(settings.seedingLabel, "Seeding method");
  EXPECT_EQ(settings.seeding, "cross-pool");
  ASSERT_EQ(settings.seedingOptions.size(), 2u);
  EXPECT_EQ(settings.seedingOptions[0].value, "cross-pool");
  EXPECT_EQ(settings.seedingOptions[0].label, "Cross-pool");
  EXPECT_EQ(settings.seedingOptions[1].value, "overall");
  EXPECT_EQ(settings.seedingOptions[1].label, "Overall");

  // The division without pools: no header at all.
  const PlayoffsView unpooled = playoffsView(t, {"division-2"}, false, {});
  EXPECT_FALSE(unpooled.showHeader);
  EXPECT_FALSE(unpooled.heading);
  EXPECT_EQ(only(unpooled).settings.seeding, "overall");
  EXPECT_EQ(only(unpooled).settings.teams, 6);
  EXPECT_EQ(only(unpooled).panel->heading, "Set up pool play first");

  // All divisions: named sections in start order, no header.
  const PlayoffsView all = playoffsView(t, {kDivision, "division-2"}, true, {});
  EXPECT_FALSE(all.showHeader);
  ASSERT_EQ(all.sections.size(), 2u);
  EXPECT_EQ(all.sections[0].name, "Mixed");
  EXPECT_TRUE(all.sections[0].panel);
  EXPECT_EQ(all.sections[1].name, "Open 3.5");
  EXPECT_FALSE(all.sections[1].columns.empty());
}

TEST(PlayoffsView, CardSlotsFieldsAndActions) {
  Tournament t = withBracket(8);
  // A pair name with a slash and extra spaces: card lines split it at the slash and trim each
  // part, while field labels keep the raw name.
  t.teams[0].name = "Ann Lee /  Bo Park ";  // T1
  // Only quarterfinal 1 is played, so the rest of the bracket stays open.
  t = saved(t, kQ1, "11", "4");             // T1 beats T8

  // A scheduled match with both teams: fields with empty texts, "Save result".
  const PlayoffCard open = card(t, kQ2);
  ASSERT_TRUE(open.slotA.field && open.slotB.field);
  EXPECT_EQ(open.slotA.field->label, "T2 score");
  EXPECT_EQ(open.slotA.field->text, "");
  EXPECT_EQ(open.slotB.field->label, "T7 score");
  EXPECT_EQ(open.action->label, "Save result");
  EXPECT_EQ(open.action->kind, "save");
  EXPECT_FALSE(open.completed);
  EXPECT_FALSE(open.byeText);

  // A completed match: no fields, stored scores, the winner marked, and
  // "Update result" that starts an entry from the stored scores.
  const PlayoffCard done = card(t, kQ1);
  EXPECT_TRUE(done.completed);
  EXPECT_FALSE(done.slotA.field);
  EXPECT_EQ(done.slotA.lines, (std::vector<std::string>{"Ann Lee", "Bo Park"}));
  // The stored scores show in the slots, with T1 marked as winner.
  EXPECT_EQ(done.slotA.score, 11);
  EXPECT_EQ(done.slotB.score, 4);
  EXPECT_TRUE(done.slotA.winner);
  EXPECT_FALSE(done.slotB.winner);
  ASSERT_TRUE(done.action);
  EXPECT_EQ(done.action->label, "Update result");
  EXPECT_EQ(done.action->kind, "edit");
  // The edit action carries the stored scores as text, ready to prefill an entry.
  EXPECT_EQ(done.action->entry->a, "11");
  EXPECT_EQ(done.action->entry->b, "4");

  // With an unsaved entry the fields come back, showing the typed texts.
  const PlayoffCard editing = card(t, kQ1, {{t.playoffMatches[kQ1].id, {"11", "1"}}});
  ASSERT_TRUE(editing.slotA.field);
  // The label is the raw name, spaces and slash included, followed by " score".
  EXPECT_EQ(editing.slotA.field->label, "Ann Lee /  Bo Park  score");
  EXPECT_EQ(editing.slotA.field->text, "11");
  EXPECT_EQ(editing.slotB.field->text, "1");
  EXPECT_FALSE(editing.slotA.score);
  EXPECT_EQ(editing.action->label, "Update result");
  EXPECT_EQ(editing.action->kind, "save");
  EXPECT_TRUE(editing.slotA.winner);

  // A semifinal waiting for one team: the winner's name and a placeholder,
  // no fields and no action.
  const PlayoffCard waiting = card(t, kSemi1);
  EXPECT_EQ(waiting.slotA.lines, (std::vector<std::string>{"Ann Lee", "Bo Park"}));
  EXPECT_EQ(waiting.slotB.lines, (std::vector<std::string>{"Winner of Quarterfinals 2"}));
  EXPECT_FALSE(waiting.slotA.field);
  EXPECT_FALSE(waiting.action);
  EXPECT_FALSE(waiting.slotA.winner);

  // A slot with neither a team nor a placeholder reads "TBD"; a team that is
  // gone reads "TBD" too.
  t.playoffMatches[kFinal].placeholderB.clear();
  t.playoffMatches[kQ3].teamAId = "gone";
  EXPECT_EQ(card(t, kFinal).slotB.lines, (std::vector<std::string>{"TBD"}));
  EXPECT_EQ(card(t, kQ3).slotA.lines, (std::vector<std::string>{"TBD"}));
  // The open match still gets a field for that slot, labelled from the shown text.
  EXPECT_EQ(card(t, kQ3).slotA.field->label, "TBD score");
}

TEST(PlayoffsView, ByesAdvanceWithoutFields) {
  // Five teams in eight places: T1, T2 and T3 have byes.
  const Tournament five = withBracket(5);
  // Card 0 is T1's bye: completed, T1 marked winner and slot B reading "BYE", but no field, no
  // action and no bye text.
  const PlayoffCard bye = card(five, 0);
  EXPECT_TRUE(bye.completed);
  EXPECT_FALSE(bye.byeText);
  EXPECT_FALSE(bye.slotA.field);
  EXPECT_FALSE(bye.action);  // a bye has no scores to update
  EXPECT_TRUE(bye.slotA.winner);
  EXPECT_EQ(bye.slotB.lines, (std::vector<std::string>{"BYE"}));

  // A bye nobody reaches stays scheduled and says so.
  Tournament three = withBracket(3);
  // Clearing the team, the winner and the completed status leaves a bye that nobody has reached.
  three.playoffMatches[0].teamAId.reset();
  three.playoffMatches[0].winnerId.reset();
  three.playoffMatches[0].status = "scheduled";
  const PlayoffCard empty = card(three, 0);
  EXPECT_EQ(empty.byeText, "BYE advances automatically");
  EXPECT_FALSE(empty.slotA.field);
  EXPECT_FALSE(empty.action);
}

TEST(PlayoffResultAction, RefusesPairsThatAreNotTwoDifferentWholeNumbers) {
  const Tournament t = withBracket(8);
  const std::string id = t.playoffMatches[kQ1].id;
  struct Case {
    std::string a, b;
    std::optional<std::string> error;  // none: nothing happens
  };
  const std::string invalid = "Enter two different non-negative whole-number scores.";
  // A blank field is an incomplete entry, giving no error and no save. Equal, fractional,
  // negative, non-numeric and over-large texts all give one sentence; "2147483648" is one past the
  // 32-bit signed maximum.
  const std::vector<Case> cases = {
      {"", "5", std::nullopt}, {"5", "", std::nullopt}, {"", "", std::nullopt},
      {"7", "7", invalid},     {"1.5", "3", invalid},   {"-1", "3", invalid},
      {"abc", "3", invalid},   {"11", "4x", invalid},   {"2147483648", "3", invalid},
  };
  for (const auto& c : cases) {
    // Invalid or incomplete input never returns a tournament, notice or question.
    const PlayoffActionRun run = runPlayoffResult(t, id, c.a, c.b, true);
    EXPECT_EQ(run.error, c.error) << c.a << "-" << c.b;
    EXPECT_FALSE(run.tournament) << c.a << "-" << c.b;
    EXPECT_FALSE(run.notice);
    EXPECT_FALSE(run.question);
  }
  // The engine's sentence for a match that cannot take a result.
  EXPECT_EQ(runPlayoffResult(t, t.playoffMatches[kFinal].id, "11", "4", true).error,
            "This playoff match is not ready for a result.");
  EXPECT_EQ(runPlayoffResult(t, "no-such-match", "11", "4", true).error,
            "This playoff match is not ready for a result.");
}

TEST(PlayoffResultAction, SavesAndAdvances) {
  const Tournament t = withBracket(8);
  // The call is unconfirmed, but nothing later has been played, so no question is asked and the
  // save goes through.
  const PlayoffActionRun run = runPlayoffResult(t, t.playoffMatches[kQ2].id, "3", "11", false);
  EXPECT_FALSE(run.question);
  EXPECT_EQ(run.notice, "Playoff result saved and bracket advanced.");
  ASSERT_TRUE(run.tournament);
  const auto& matches = run.tournament->playoffMatches;
  // Team B (T7) wins 3-11 and moves into semifinal 1 slot B.
  EXPECT_EQ(matches[kQ2].winnerId, "T7");
  EXPECT_EQ(matches[kQ2].scoreA, 3);
  EXPECT_EQ(matches[kSemi1].teamBId, "T7");
  // Only the playoff matches change.
  Tournament rest = *run.tournament;
  rest.playoffMatches = t.playoffMatches;
  EXPECT_EQ(rest, t);
}

TEST(PlayoffResultAction, AsksBeforeClearingLaterResults) {
  Tournament t = withBracket(8);
  // Team A wins each quarterfinal, so T1 to T4 advance, and slot A then wins both semifinals.
  for (size_t q : {kQ1, kQ2, kQ3, kQ4}) t = saved(t, q, "11", "4");
  t = saved(t, kSemi1, "11", "6");  // T1 beats T2
  t = saved(t, kSemi2, "11", "6");

  struct Case {
    std::string name;
    size_t changed;
    std::string a, b;
    std::optional<std::string> question;
  };
  // Keeping the same winner clears nothing and saves without asking. Changing quarterfinal 2's
  // winner while the final is unplayed clears only semifinal 1, hence the singular wording.
  const std::vector<Case> cases = {
      {"same winner", kQ1, "11", "2", std::nullopt},
      {"the final not played yet: only the semifinal goes", kQ2, "4", "11",
       "Changing this result clears the result of Semifinals 1. Continue?"},
  };
  for (const auto& c : cases) {
    const std::string id = t.playoffMatches[c.changed].id;
    const PlayoffActionRun asked = runPlayoffResult(t, id, c.a, c.b, false);
    EXPECT_EQ(asked.question, c.question) << c.name;
    // Unconfirmed, a tournament comes back only when no question was asked.
    EXPECT_EQ(asked.tournament.has_value(), !c.question) << c.name;
    // Confirmed, the save goes through with the usual notice.
    const PlayoffActionRun confirmed = runPlayoffResult(t, id, c.a, c.b, true);
    EXPECT_FALSE(confirmed.question) << c.name;
    ASSERT_TRUE(confirmed.tournament) << c.name;
    EXPECT_EQ(confirmed.notice, "Playoff result saved and bracket advanced.");
  }

  t = saved(t, kFinal, "11", "9");
  t = saved(t, kThird, "11", "9");
  const std::string q1 = t.playoffMatches[kQ1].id;
  // With the medal matches played, changing quarterfinal 1 reaches three results, listed as
  // "results of A, B and C".
  const PlayoffActionRun asked = runPlayoffResult(t, q1, "4", "11", false);
  EXPECT_EQ(asked.question,
            "Changing this result clears the results of Semifinals 1, Finals and Bronze. "
            "Continue?");
  EXPECT_FALSE(asked.tournament);
  EXPECT_FALSE(asked.notice);
  const PlayoffActionRun confirmed = runPlayoffResult(t, q1, "4", "11", true);
  ASSERT_TRUE(confirmed.tournament);
  const auto& after = confirmed.tournament->playoffMatches;
  // T8 now holds semifinal 1 slot A, and semifinal 2 keeps its score of 11.
  EXPECT_EQ(after[kSemi1].teamAId, "T8");
  for (size_t cleared : {kSemi1, kFinal, kThird}) {
    EXPECT_EQ(after[cleared].status, "scheduled");
    EXPECT_FALSE(after[cleared].scoreA);
  }
  EXPECT_EQ(after[kSemi2].scoreA, 11);
  // A new semifinal winner and loser: both medal matches lose their results.
  const PlayoffActionRun semi = runPlayoffResult(t, t.playoffMatches[kSemi2].id, "6", "11", false);
  EXPECT_EQ(semi.question,
            "Changing this result clears the results of Finals and Bronze. Continue?");
}

TEST(PlayoffsView, EntryTextKeepsOnlyDigits) {
  // Only the ASCII digits of the typed text remain, in order. Signs, points, exponent letters,
  // spaces and other scripts' digits are dropped, so "1e3" keeps "13".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1.5", "15"}, {"-3", "3"}, {"", ""}, {"1e3", "13"}, {" 0 7", "07"}, {"١٢", ""}, {"abc", ""}};
  for (const auto& [typed, kept] : cases) EXPECT_EQ(playoffEntryText(typed), kept) << typed;
}

TEST(CreateBracketAction, CreatesOrSaysWhy) {
  Tournament t = divisionWithPools({{"A", {"T1", "T2", "T3", "T4"}}});
  // Two results in the single pool are enough to build a four-team bracket.
  t.matches = {played("A", "T1", "T2", 11, 4), played("A", "T3", "T4", 11, 4)};
  t.divisions[0].playoffTeamCount = 4;
  const PlayoffActionRun run = runCreateBracket(t, kDivision, keepOrder());
  EXPECT_EQ(run.notice, "Playoff bracket created.");
  EXPECT_FALSE(run.error);
  ASSERT_TRUE(run.tournament);
  // Four teams give four playoff matches.
  EXPECT_EQ(run.tournament->playoffMatches.size(), 4u);

  Tournament tooFew = t;
  tooFew.divisions[0].playoffTeamCount = 1;
  Tournament unpooled = t;
  unpooled.pools.clear();
  struct Case {
    std::string name;
    Tournament t;
    std::string divisionId;
    std::string error;
  };
  // An unknown division, which createBracket itself answers with an unchanged tournament, becomes
  // the generic "Could not create the bracket." here. Every failure returns no tournament and no
  // notice.
  const std::vector<Case> cases = {
      {"too few teams", tooFew, kDivision, "At least two teams are needed to create playoffs."},
      {"no pools", unpooled, kDivision, "Generate pools and matches for Open 3.5 first."},
      {"unknown division", t, "no-such-division", "Could not create the bracket."},
      {"no division", t, "", "Select a division before creating a playoff bracket."},
  };
  for (const auto& c : cases) {
    const PlayoffActionRun failed = runCreateBracket(c.t, c.divisionId, keepOrder());
    EXPECT_EQ(failed.error, c.error) << c.name;
    EXPECT_FALSE(failed.tournament) << c.name;
    EXPECT_FALSE(failed.notice) << c.name;
  }
}

}  // namespace
}  // namespace courtlark
