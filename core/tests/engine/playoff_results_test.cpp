/*
 * Tests how results move through a tournament. recordPlayoffResult fills winners and losers into
 * later bracket slots and clears results that a changed winner no longer supports.
 * recordPoolResult stores or ignores pool scores and rebuilds a bracket that has no playoff result
 * yet. scoreEntryError judges typed score pairs, and createBracket refuses, or builds a bracket
 * and stores its draws and baseline. Bracket cases use eightTeamBracket and the record helper,
 * which runs advanceByes after every result; each call returns a new match list or tournament
 * rather than changing its input.
 */
#include "engine/playoff_results.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "common/failure.hpp"
#include "engine/bracket.hpp"
#include "engine/pool_results.hpp"
#include "pool_schedule_fixtures.hpp"
#include "results_fixtures.hpp"

namespace courtlark {
namespace {

using fixtures::failureOf;

using namespace results_fixtures;

// An eight-team bracket from one pool ranked T1..T8 (no byes).
std::vector<PlayoffMatch> eightTeamBracket() {
  // Ranks 1 to 8 make quarterfinal 1 pair T1 with T8 and quarterfinal 2 pair T2 with T7, as the
  // tests below expect.
  PoolStandings pool{"pool-A", "Pool A", {}};
  for (int rank = 1; rank <= 8; ++rank) {
    StandingsRow row;
    row.teamId = "T" + std::to_string(rank);
    row.poolId = "pool-A";
    row.poolName = "Pool A";
    row.rank = rank;
    pool.rows.push_back(row);
  }
  Division division;
  division.id = kDivision;
  // All eight teams qualify, so every place is filled and no bye is built.
  division.playoffTeamCount = 8;
  return buildBracket(division, {pool});
}

// Positions in the eight-team list: quarterfinals 0-3, semifinals 4-5,
// final 6, third place 7.
enum : size_t { kQ1, kQ2, kQ3, kQ4, kSemi1, kSemi2, kFinal, kThird };

// The id is copied before matches is moved into recordPlayoffResult; advanceByes then runs on the
// result, so any bye the change unblocks also moves on.
std::vector<PlayoffMatch> record(std::vector<PlayoffMatch> matches, size_t index, int a, int b) {
  const std::string id = matches[index].id;
  return advanceByes(recordPlayoffResult(std::move(matches), id, a, b));
}

TEST(PlayoffResult, MovesWinnersAndSemifinalLosersOn) {
  auto m = eightTeamBracket();
  // Scores are team A then team B: 11-4 makes team A (T1) the winner, and 3-11 in the next call
  // makes team B (T7) the winner.
  m = record(m, kQ1, 11, 4);  // T1 beats T8
  m = record(m, kQ2, 3, 11);  // T7 beats T2
  EXPECT_EQ(m[kQ1].status, "completed");
  EXPECT_EQ(m[kQ1].winnerId, "T1");
  EXPECT_EQ(m[kQ1].scoreA, 11);
  EXPECT_EQ(m[kQ2].winnerId, "T7");
  // Quarterfinal 1 feeds semifinal slot A and quarterfinal 2 feeds slot B.
  EXPECT_EQ(m[kSemi1].teamAId, "T1");
  EXPECT_EQ(m[kSemi1].teamBId, "T7");
  m = record(m, kQ3, 11, 9);
  m = record(m, kQ4, 11, 9);
  // T7 wins semifinal 1 8-11: the winner takes final slot A and the loser, T1, takes third-place
  // slot A.
  m = record(m, kSemi1, 8, 11);
  EXPECT_EQ(m[kFinal].teamAId, "T7");
  EXPECT_EQ(m[kThird].teamAId, "T1");
  // Changed before the final is played: the new winner and loser take the
  // slots.
  m = record(m, kSemi1, 11, 8);
  // Recording again replaces both occupants instead of leaving the old ones.
  EXPECT_EQ(m[kFinal].teamAId, "T1");
  EXPECT_EQ(m[kThird].teamAId, "T7");
  EXPECT_EQ(m[kSemi1].winnerId, "T1");
}

TEST(PlayoffResult, RefusesTiesAndMatchesWithoutTwoTeams) {
  const auto m = eightTeamBracket();
  struct Case {
    std::string matchId;
    int a, b;
    std::string sentence;
  };
  // The score check comes before the match lookup. An unknown id with a tie still reports the tie,
  // while an unknown id with valid scores reports "not ready", as does a semifinal with empty
  // slots.
  const std::vector<Case> cases = {
      {m[kQ1].id, 11, 11, "Playoff scores cannot be tied."},
      {"no-such-match", 11, 11, "Playoff scores cannot be tied."},
      {"no-such-match", 11, 5, "This playoff match is not ready for a result."},
      {m[kSemi1].id, 11, 5, "This playoff match is not ready for a result."},
      {m[kQ1].id, -1, 5, "Enter two different non-negative whole-number scores."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureOf([&] { recordPlayoffResult(m, c.matchId, c.a, c.b); }), c.sentence)
        << c.matchId << " " << c.a << "-" << c.b;
  }
  // The third-place slot fed by a bye's "loser" never fills.
  Division division;
  division.id = kDivision;
  // Three places: index 1 holds T2 against T3, and index 3 is the third-place match, whose slot A
  // would take a bye's loser.
  division.playoffTeamCount = 3;
  PoolStandings pool{"pool-A", "Pool A", {}};
  for (int rank = 1; rank <= 3; ++rank) {
    StandingsRow row;
    row.teamId = "T" + std::to_string(rank);
    // Only id and rank are set here; pool id and name stay empty.
    row.rank = rank;
    pool.rows.push_back(row);
  }
  auto three = buildBracket(division, {pool});
  // T2 beats T3 11-5, so T3 drops into third-place slot B while slot A stays empty and the match
  // cannot take a score.
  three = record(three, 1, 11, 5);  // T2 beats T3
  EXPECT_EQ(three[3].teamBId, "T3");
  EXPECT_FALSE(three[3].teamAId.has_value());
  EXPECT_EQ(failureOf([&] { recordPlayoffResult(three, three[3].id, 11, 5); }),
            "This playoff match is not ready for a result.");
}

TEST(PlayoffResult, AChangedWinnerClearsTheResultsItNoLongerSupports) {
  auto played = eightTeamBracket();
  played = record(played, kQ1, 11, 4);     // T1
  played = record(played, kQ2, 11, 4);     // T2
  played = record(played, kQ3, 11, 4);     // T3
  played = record(played, kQ4, 11, 4);     // T4
  played = record(played, kSemi1, 11, 6);  // T1 beats T2
  played = record(played, kSemi2, 11, 6);  // T3 beats T4
  played = record(played, kFinal, 11, 9);  // T1 champion
  played = record(played, kThird, 11, 9);  // T2 third

  struct Case {
    std::string name;
    size_t changed;
    int a, b;
    std::vector<size_t> cleared;  // matches back to scheduled without a result
    std::vector<size_t> kept;     // matches that keep their result
  };
  const std::vector<Case> cases = {
      {"same winner, new score: nothing downstream changes", kSemi1, 11, 3, {}, {kFinal, kThird}},
      {"semifinal winner changed: final and third place no longer stand",
       kSemi1,
       6,
       11,
       {kFinal, kThird},
       {kSemi2, kQ1}},
      {"quarterfinal winner changed: the semifinal, final and third place go",
       kQ1,
       4,
       11,
       {kSemi1, kFinal, kThird},
       {kSemi2, kQ2}},
  };
  // Each case changes the same fully played bracket, so the cases do not build on one another.
  for (const auto& c : cases) {
    const auto after = record(played, c.changed, c.a, c.b);
    for (size_t i : c.cleared) {
      EXPECT_EQ(after[i].status, "scheduled") << c.name << " #" << i;
      EXPECT_FALSE(after[i].scoreA.has_value()) << c.name << " #" << i;
      EXPECT_FALSE(after[i].winnerId.has_value()) << c.name << " #" << i;
    }
    // Kept matches must equal the originals field for field, teams and result included.
    for (size_t i : c.kept) EXPECT_EQ(after[i], played[i]) << c.name << " #" << i;
  }

  // The quarterfinal case in detail: T8 takes T1's semifinal slot, and the
  // teams that came out of that semifinal leave the final and third place.
  const auto after = record(played, kQ1, 4, 11);
  // T8's win puts it in T1's old slot A; slot B keeps T2 from quarterfinal 2.
  EXPECT_EQ(after[kSemi1].teamAId, "T8");
  EXPECT_EQ(after[kSemi1].teamBId, "T2");
  // Final and third-place slot A held semifinal 1's winner and loser and are emptied; slot B in
  // each, fed by semifinal 2, keeps T3 and T4.
  EXPECT_FALSE(after[kFinal].teamAId.has_value());
  EXPECT_EQ(after[kFinal].teamBId, "T3");
  EXPECT_FALSE(after[kThird].teamAId.has_value());
  EXPECT_EQ(after[kThird].teamBId, "T4");
  // The cleared semifinal can be played again and fills the slots anew.
  const auto replayed = record(after, kSemi1, 11, 2);
  // T8 wins 11-2, so T8 takes final slot A and T2 takes third-place slot A.
  EXPECT_EQ(replayed[kFinal].teamAId, "T8");
  EXPECT_EQ(replayed[kThird].teamAId, "T2");
}

// A division with two pools of three, every pool match scheduled.
Tournament poolPlay() {
  // Two pools of three give three round-robin matches each, six in all, with ids such as
  // "match-A1-A2" used below.
  Tournament t = divisionWithPools({{"A", {"A1", "A2", "A3"}}, {"B", {"B1", "B2", "B3"}}});
  for (const auto& [pool, a, b] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"A", "A1", "A2"},
                                                                      {"A", "A1", "A3"},
                                                                      {"A", "A2", "A3"},
                                                                      {"B", "B1", "B2"},
                                                                      {"B", "B1", "B3"},
                                                                      {"B", "B2", "B3"}}) {
    t.matches.push_back(poolMatch(pool, a, b));
  }
  // Four playoff teams give two semifinals, a final and a third-place match.
  t.divisions[0].playoffTeamCount = 4;
  return t;
}

TEST(PoolResult, RecordsNewResultsAndIgnoresRepeats) {
  const Tournament t = poolPlay();
  const RandomSource random = sequenceRandomSource({0.5});
  const Tournament once = recordPoolResult(t, "match-A1-A2", 11, 7, random);
  EXPECT_EQ(once.matches[0].status, "completed");
  EXPECT_EQ(once.matches[0].scoreA, 11);
  EXPECT_EQ(once.matches[0].scoreB, 7);
  // The input stays scheduled because recordPoolResult returns a changed copy.
  EXPECT_EQ(t.matches[0].status, "scheduled");

  // Repeating the same score, or naming an unknown match, returns the tournament unchanged with no
  // failure.
  EXPECT_EQ(recordPoolResult(once, "match-A1-A2", 11, 7, random), once);
  EXPECT_EQ(recordPoolResult(once, "no-such-match", 11, 7, random), once);
  // A different score replaces the stored one, and the match stays completed.
  const Tournament changed = recordPoolResult(once, "match-A1-A2", 9, 11, random);
  EXPECT_EQ(changed.matches[0].scoreA, 9);
  EXPECT_EQ(changed.matches[0].status, "completed");

  // A tie, a negative score and a score too large to store each fail with a sentence instead of
  // being saved.
  for (const auto& [a, b, sentence] : std::vector<std::tuple<int64_t, int64_t, std::string>>{
           {11, 11, "A match must have one final winner."},
           {-1, 11, "Enter two non-negative whole-number scores."},
           {11, 4294967296LL, "Enter two non-negative whole-number scores."}}) {
    EXPECT_EQ(failureOf([&] { recordPoolResult(once, "match-A1-A2", a, b, random); }), sentence);
  }
}

TEST(PoolResult, ScoreEntryErrors) {
  // An empty expected text means no error. Blank fields count as incomplete rather than wrong,
  // spaces around digits pass, and whole values written as "11.0" or "1e1" pass. Values are
  // compared as numbers, so "11" against "11.0" and "-0" against "0" are ties.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"", "", ""},
      {"11", "", ""},
      {"", "1.5", ""},
      {"11", "9", ""},
      {"0", "11", ""},
      {" 11 ", "9", ""},
      {"11.0", "9", ""},
      {"1e1", "9", ""},
      {"11", "11", "A match must have one final winner."},
      {"11", "11.0", "A match must have one final winner."},
      {"1.5", "11", "Enter two non-negative whole-number scores."},
      {"11", "-3", "Enter two non-negative whole-number scores."},
      {"eleven", "9", "Enter two non-negative whole-number scores."},
      {"11", "9x", "Enter two non-negative whole-number scores."},
      {".", "9", "Enter two non-negative whole-number scores."},
      {"1e", "9", "Enter two non-negative whole-number scores."},
      {"-", "9", "Enter two non-negative whole-number scores."},
      {"99999999999", "9", "Enter two non-negative whole-number scores."},
      {"-0", "0", "A match must have one final winner."},
  };
  for (const auto& [a, b, message] : cases) {
    EXPECT_EQ(scoreEntryError(a, b), message) << "'" << a << "' '" << b << "'";
  }
}

TEST(PoolResult, AnUntouchedBracketFollowsTheStandings) {
  Tournament t = poolPlay();
  // A1 beats A2 11-2 before the bracket exists, so the seeds come from standings holding one
  // result.
  t.matches[0] = played("A", "A1", "A2", 11, 2);
  const RandomSource random = sequenceRandomSource({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7});
  const BracketCreation created = createBracket(t, kDivision, random);
  const Tournament& withBracket = created.tournament;
  // Four teams give four playoff matches.
  ASSERT_EQ(withBracket.playoffMatches.size(), 4u);

  // A pool result rebuilds the bracket: new ids, seeds from the new standings.
  const Tournament rebuilt = recordPoolResult(withBracket, "match-A2-A3", 11, 0, random);
  ASSERT_EQ(rebuilt.playoffMatches.size(), 4u);
  EXPECT_NE(rebuilt.playoffMatches[0].id, withBracket.playoffMatches[0].id);
  EXPECT_EQ(rebuilt.playoffMatches[0].teamAId, "A1");
  EXPECT_EQ(rebuilt.playoffMatches[1].teamBId, "A2");
  // The rebuild leaves the stored playoff baseline as it was.
  EXPECT_EQ(rebuilt.generation.playoffs, withBracket.generation.playoffs);

  // After the first playoff score it stays as it is.
  Tournament scored = rebuilt;
  // Scoring playoff match 0 gives the bracket its first playoff result.
  scored.playoffMatches =
      recordPlayoffResult(scored.playoffMatches, scored.playoffMatches[0].id, 11, 3);
  const Tournament kept = recordPoolResult(scored, "match-B1-B2", 11, 0, random);
  // From then on a pool result is still saved (index 3 is B1 against B2), but the bracket is left
  // as it was.
  EXPECT_EQ(kept.playoffMatches, scored.playoffMatches);
  EXPECT_EQ(kept.matches[3].status, "completed");
}

TEST(CreateBracket, FailuresAndUnknownDivisions) {
  const Tournament t = poolPlay();
  const RandomSource random = sequenceRandomSource({0.5});
  // Each copy below removes one thing bracket creation needs.
  Tournament noMatches = t;
  noMatches.matches.clear();
  Tournament noPools = t;
  noPools.pools.clear();
  Tournament tooFew = t;
  tooFew.divisions[0].playoffTeamCount = 1;
  // "Open 3.5" is the division name the fixture gives when none is passed.
  const std::vector<std::tuple<std::string, Tournament, std::string, std::string>> cases = {
      {"no division chosen", t, "", "Select a division before creating a playoff bracket."},
      {"no pool matches", noMatches, kDivision, "Generate pools and matches for Open 3.5 first."},
      {"no pools", noPools, kDivision, "Generate pools and matches for Open 3.5 first."},
      {"one playoff team", tooFew, kDivision, "At least two teams are needed to create playoffs."},
  };
  for (const auto& [name, tournament, divisionId, sentence] : cases) {
    EXPECT_EQ(failureOf([&] { createBracket(tournament, divisionId, random); }), sentence) << name;
  }
  // An unknown division is not a failure: the tournament comes back unchanged and no standings
  // tournament is produced.
  const BracketCreation unknown = createBracket(t, "division-9", random);
  EXPECT_EQ(unknown.tournament, t);
  EXPECT_FALSE(unknown.standingsTournament.has_value());
}

TEST(CreateBracket, StoresDrawsBaselineAndKeepsOtherBrackets) {
  Tournament t = poolPlay();
  // A bracket match of another division, stored first, must survive bracket creation in place.
  PlayoffMatch foreign;
  foreign.id = "other-division-final";
  foreign.divisionId = "division-2";
  t.playoffMatches.push_back(foreign);
  // With no seeding method set, the stored baseline records "cross-pool".
  t.divisions[0].playoffSeedingMethod.reset();
  const RandomSource random = sequenceRandomSource({0.9, 0.1, 0.5, 0.3});

  // Nothing played: the standings draw both pools, so the draws change.
  const BracketCreation first = createBracket(t, kDivision, random);
  ASSERT_TRUE(first.standingsTournament.has_value());
  EXPECT_EQ(first.standingsTournament->playoffMatches, t.playoffMatches);
  EXPECT_EQ(first.standingsTournament->standingsDraws.size(), 8u);
  EXPECT_EQ(first.tournament.standingsDraws, first.standingsTournament->standingsDraws);
  // One foreign match plus four new ones, with the foreign one still at index 0.
  ASSERT_EQ(first.tournament.playoffMatches.size(), 5u);
  EXPECT_EQ(first.tournament.playoffMatches[0].id, "other-division-final");
  ASSERT_TRUE(first.tournament.generation.playoffs.has_value());
  const PlayoffBaseline* baseline = first.tournament.generation.playoffs->find(kDivision);
  ASSERT_NE(baseline, nullptr);
  EXPECT_EQ(baseline->playoffTeamCount, 4);
  EXPECT_EQ(baseline->playoffSeedingMethod, "cross-pool");

  // Again with the stored draws: nothing new is drawn, the seeds are the same.
  const BracketCreation second = createBracket(first.tournament, kDivision, random);
  EXPECT_FALSE(second.standingsTournament.has_value());
  ASSERT_EQ(second.tournament.playoffMatches.size(), 5u);
  // Index 0 is the foreign match, so the comparison starts at 1.
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(second.tournament.playoffMatches[i].teamAId,
              first.tournament.playoffMatches[i].teamAId);
    EXPECT_EQ(second.tournament.playoffMatches[i].teamBId,
              first.tournament.playoffMatches[i].teamBId);
  }
}

}  // namespace
}  // namespace courtlark
