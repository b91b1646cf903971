/*
 * Tests buildLiveSnapshot and serializeLiveSnapshot, which turn a Tournament into the public live
 * document. That document holds a schema version, a tournament header, the divisions in start-time
 * order with their teams, matches and pool standings, and a publishedAt time. The fixture pins TZ
 * to New York so zone-less times convert the same on every machine. harborCup mixes completed,
 * unreadable, stray and empty matches with an open bracket. The tests check the exact JSON text,
 * that the input tournament is left unchanged, and that stored standings draws make the output
 * independent of the random source passed in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "common/failure.hpp"
#include "common/time.hpp"
#include "engine/standings.hpp"
#include "live/live_snapshot.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

class LiveSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Zone-less times below are read as New York local time: on 5 March, 09:30 local becomes
    // 14:30Z, as match m3 shows.
    setenv("TZ", "America/New_York", 1);
    tzset();
  }
};

Division division(const std::string& id, const std::string& name, const std::string& startTime) {
  Division d;
  d.id = id;
  d.tournamentId = "tournament-1";
  d.name = name;
  d.startTime = startTime;
  return d;
}

Team team(const std::string& id, const std::string& divisionId, const std::string& name) {
  Team t;
  t.id = id;
  t.divisionId = divisionId;
  t.name = name;
  return t;
}

Match poolMatch(const std::string& id, const std::string& poolId, int round, const std::string& a,
                const std::string& b) {
  // Every match made here belongs to division "early"; only the pool, round and two team ids vary.
  Match m;
  m.id = id;
  m.divisionId = "early";
  m.poolId = poolId;
  m.roundNumber = round;
  m.teamAId = a;
  m.teamBId = b;
  return m;
}

// Three divisions out of start order; the early one has a pool of three
// teams, pool matches in every state and an open playoff bracket.
Tournament harborCup() {
  Tournament t = testing::emptyTournament("Harbor Cup");
  // An empty location is left out of the published header, which holds only title and date.
  t.location = "";
  // With no explicit publish time, updatedAt becomes publishedAt and the now argument of 0 is not
  // used.
  t.updatedAt = "2025-03-05T15:00:00.000Z";
  // The divisions are listed out of start order so the snapshot's sorting can be seen; "untimed"
  // has no start time and goes last.
  t.divisions = {division("late", "Open", "2025-03-05T11:00"),
                 division("untimed", "Seniors", ""),
                 division("early", "Mixed", "2025-03-05T09:00")};
  t.teams = {team("t1", "early", "Ana / Bo"), team("t9", "late", "Ian / Jo"),
             team("t2", "early", "Cy / Di"), team("t3", "early", "Ed / Flo")};
  Pool pool;
  pool.id = "pA";
  pool.divisionId = "early";
  pool.name = "Pool A";
  t.pools = {pool};
  for (const char* id : {"t1", "t2", "t3"}) t.poolMemberships.push_back({"pA", id, Json::object()});

  Match played = poolMatch("m1", "pA", 1, "t1", "t2");
  played.courtNumber = 2;
  played.scheduledStartTime = "2025-03-05T14:00:00Z";
  played.status = "completed";
  played.scoreA = 11;
  played.scoreB = 7;
  // m2's time cannot be read, so its published match has no scheduledStartTime; it also has no
  // court.
  Match unparseable = poolMatch("m2", "pA", 2, "t2", "t3");
  unparseable.scheduledStartTime = "after lunch";
  // m3 points to a pool and a team the tournament lacks. It keeps its poolId but gets no poolName,
  // and the missing team is named "TBD".
  Match strayPool = poolMatch("m3", "p-gone", 3, "t1", "t-deleted");
  strayPool.scheduledStartTime = "2025-03-05T09:30";  // local time, no zone
  // m4 has an empty pool and an empty team A, so both ids are left out and team A shows as "TBD".
  Match noPool = poolMatch("m4", "", 1, "", "t3");
  t.matches = {played, unparseable, strayPool, noPool};

  PlayoffMatch final;
  final.id = "f1";
  final.divisionId = "early";
  final.stage = "Final";
  final.teamAId = "t1";
  // With no team B, the final publishes this placeholder text as teamBName.
  final.placeholderB = "Winner of Semifinal 2";
  PlayoffMatch semi;
  semi.id = "s2";
  semi.divisionId = "early";
  semi.stage = "Semifinal 2";
  semi.teamAId = "t-deleted";
  t.playoffMatches = {final, semi};
  return t;
}

std::string matchesText(const Json& division) { return dumpCompact(division.at("matches")); }

TEST_F(LiveSnapshot, MatchesCarryNamesAndLeaveOutWhatIsMissing) {
  const Tournament t = harborCup();
  const Json snapshot = buildLiveSnapshot(t, std::nullopt, 0, sequenceRandomSource({0.5}));
  const Json& early = snapshot.at("divisions").at(0);
  ASSERT_EQ(early.at("id"), "early");
  // The stored status "completed" is published as "complete", the court number becomes "Court 2"
  // and the round becomes "Round N". Playoff matches follow the pool matches and carry a stage
  // instead of a pool and round.
  EXPECT_EQ(matchesText(early),
            R"([{"id":"m1","type":"pool","poolId":"pA","poolName":"Pool A","round":"Round 1",)"
            R"("court":"Court 2","scheduledStartTime":"2025-03-05T14:00:00.000Z","teamAId":"t1",)"
            R"("teamBId":"t2","teamAName":"Ana / Bo","teamBName":"Cy / Di","scoreA":11,"scoreB":7,)"
            R"("status":"complete"},)"
            R"({"id":"m2","type":"pool","poolId":"pA","poolName":"Pool A","round":"Round 2",)"
            R"("teamAId":"t2","teamBId":"t3","teamAName":"Cy / Di","teamBName":"Ed / Flo",)"
            R"("status":"scheduled"},)"
            R"({"id":"m3","type":"pool","poolId":"p-gone","round":"Round 3",)"
            R"("scheduledStartTime":"2025-03-05T14:30:00.000Z","teamAId":"t1",)"
            R"("teamBId":"t-deleted","teamAName":"Ana / Bo","teamBName":"TBD","status":"scheduled"},)"
            R"({"id":"m4","type":"pool","round":"Round 1","teamBId":"t3","teamAName":"TBD",)"
            R"("teamBName":"Ed / Flo","status":"scheduled"},)"
            R"({"id":"f1","type":"playoff","stage":"Final","teamAId":"t1","teamAName":"Ana / Bo",)"
            R"("teamBName":"Winner of Semifinal 2","status":"scheduled"},)"
            R"({"id":"s2","type":"playoff","stage":"Semifinal 2","teamAId":"t-deleted",)"
            R"("teamAName":"TBD","teamBName":"TBD","status":"scheduled"}])");
}

TEST_F(LiveSnapshot, DocumentDivisionsTeamsAndStandings) {
  const Tournament t = harborCup();
  // The copy lets the test show that building a snapshot changes nothing in the tournament,
  // including its draws.
  const Tournament before = t;
  const Json snapshot = buildLiveSnapshot(t, std::nullopt, 0, sequenceRandomSource({0.5}));
  EXPECT_EQ(t, before);

  std::vector<std::string> keys;
  // Member order is checked, not just which members exist, because the published text follows it.
  for (const auto& item : snapshot.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"schemaVersion", "tournament", "divisions",
                                            "publishedAt"}));
  EXPECT_EQ(snapshot.at("schemaVersion"), 1);
  EXPECT_EQ(dumpCompact(snapshot.at("tournament")), R"({"title":"Harbor Cup","date":"2025-03-05"})");
  EXPECT_EQ(snapshot.at("publishedAt"), "2025-03-05T15:00:00.000Z");

  // Start order: early, late, then the division without a start time.
  std::vector<std::string> order;
  for (const Json& d : snapshot.at("divisions")) order.push_back(d.at("id").get<std::string>());
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "untimed"}));

  const Json& early = snapshot.at("divisions").at(0);
  keys.clear();
  for (const auto& item : early.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "teams", "matches", "standings"}));
  EXPECT_EQ(dumpCompact(early.at("teams")),
            R"([{"id":"t1","name":"Ana / Bo"},{"id":"t2","name":"Cy / Di"},)"
            R"({"id":"t3","name":"Ed / Flo"}])");
  EXPECT_EQ(dumpCompact(snapshot.at("divisions").at(2)),
            R"({"id":"untimed","name":"Seniors","teams":[],"matches":[],"standings":[]})");

  // The standings are the engine's, reduced to the published members.
  const StandingsResult expected =
      computeStandings(t.pools, t.poolMemberships, {t.teams[0], t.teams[2], t.teams[3]},
                       {t.matches[0], t.matches[1], t.matches[2], t.matches[3]}, t.standingsDraws,
                       sequenceRandomSource({0.5}));
  ASSERT_EQ(expected.standings.size(), 1u);
  const Json& pool = early.at("standings").at(0);
  EXPECT_EQ(pool.at("poolId"), "pA");
  EXPECT_EQ(pool.at("poolName"), "Pool A");
  ASSERT_EQ(pool.at("rows").size(), expected.standings[0].rows.size());
  // Each published row keeps only seven members of StandingsRow, in this order.
  for (size_t i = 0; i < expected.standings[0].rows.size(); ++i) {
    const StandingsRow& row = expected.standings[0].rows[i];
    Json published = Json::object();
    published["teamId"] = row.teamId;
    published["rank"] = row.rank;
    published["wins"] = row.wins;
    published["losses"] = row.losses;
    published["pointsFor"] = row.pointsFor;
    published["pointsAgainst"] = row.pointsAgainst;
    published["differential"] = row.differential;
    EXPECT_EQ(pool.at("rows").at(i), published) << "row " << i;
  }
}

TEST_F(LiveSnapshot, EmptyTournamentAndPublishedAt) {
  Tournament t = testing::emptyTournament("Club Night");
  // An empty date is left out like the location, leaving only the title in the header.
  t.date = "";
  t.location = "";
  const int64_t now = *parseInstant("2025-04-01T08:30:00.000Z");
  EXPECT_EQ(serializeLiveSnapshot(t, std::nullopt, now, sequenceRandomSource({0.5})),
            R"({"schemaVersion":1,"tournament":{"title":"Club Night"},"divisions":[],)"
            R"("publishedAt":"2025-03-01T12:00:00.000Z"})");
  // Once updatedAt is cleared, publishedAt falls back to now. An explicit publish time given as
  // the second argument wins over now.
  t.updatedAt = "";
  EXPECT_EQ(buildLiveSnapshot(t, std::nullopt, now, sequenceRandomSource({0.5})).at("publishedAt"),
            "2025-04-01T08:30:00.000Z");
  EXPECT_EQ(buildLiveSnapshot(t, std::string("2025-05-01T00:00:00.000Z"), now,
                              sequenceRandomSource({0.5}))
                .at("publishedAt"),
            "2025-05-01T00:00:00.000Z");
}

TEST_F(LiveSnapshot, StoredDrawsMakeRebuildsByteIdentical) {
  // Two pools where every team is level: only draws can order them.
  Tournament t = testing::registeredTournament(1, 4);
  // Two pools of two teams each; with no matches every team is level.
  for (int p = 0; p < 2; ++p) {
    Pool pool;
    pool.id = "pool-" + std::to_string(p);
    pool.divisionId = "division-0";
    pool.name = std::string("Pool ") + char('A' + p);
    pool.sortOrder = p;
    t.pools.push_back(pool);
  }
  for (int i = 0; i < 4; ++i) {
    // Teams alternate between the pools: indices 0 and 2 go to pool-0, indices 1 and 3 to pool-1.
    t.poolMemberships.push_back({"pool-" + std::to_string(i % 2), t.teams[i].id, Json::object()});
  }
  // refreshStandings draws the ties with its own source and stores the draws in the returned
  // tournament.
  const StandingsRefresh settled =
      refreshStandings(t, std::optional<std::string>("division-0"), sequenceRandomSource({0.3, 0.8}));
  const Tournament drawn = settled.tournament;
  const Tournament before = drawn;

  const std::string first = serializeLiveSnapshot(drawn, std::nullopt, 0, sequenceRandomSource({0.1}));
  // A different random source still gives identical text, so the stored draws alone decide the
  // ties.
  const std::string second =
      serializeLiveSnapshot(drawn, std::nullopt, 0, sequenceRandomSource({0.9, 0.2}));
  EXPECT_EQ(first, second);
  EXPECT_EQ(drawn, before);

  // Without stored draws the snapshot draws for itself and stores nothing.
  const Tournament undrawn = t;
  // Even when the snapshot must draw for itself, the const copy keeps no draws, and serializing
  // leaves it equal to t.
  serializeLiveSnapshot(undrawn, std::nullopt, 0, sequenceRandomSource({0.7}));
  EXPECT_EQ(undrawn.standingsDraws.size(), 0u);
  EXPECT_EQ(undrawn, t);
}

TEST_F(LiveSnapshot, StartTimesAreWrittenAgainInUtc) {
  const struct {
    const char* stored;
    const char* published;  // empty: left out
  } cases[] = {
      {"2025-03-05T14:00:00.000Z", "2025-03-05T14:00:00.000Z"},
      {"2025-03-05T14:00Z", "2025-03-05T14:00:00.000Z"},
      {"2025-03-05T09:00:00-05:00", "2025-03-05T14:00:00.000Z"},
      {"2025-07-05T09:00", "2025-07-05T13:00:00.000Z"},  // summer time in New York
      {"2025-02-30T09:00", ""},
      {"9 AM", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const auto normalised = normalisedStartTime(c.stored);
    // value_or("") maps an unreadable time to the empty text the cases use for "left out".
    EXPECT_EQ(normalised.value_or(""), c.published) << c.stored;
  }
}

TEST_F(LiveSnapshot, UnknownDivisionFails) {
  const Tournament t = harborCup();
  // The caller builds the team lookup with teamsById; a division id absent from the tournament
  // throws Failure rather than giving an empty division.
  EXPECT_THROW(buildLiveDivision(t, "nope", teamsById(t), sequenceRandomSource({0.5})), Failure);
}

}  // namespace
}  // namespace courtlark
