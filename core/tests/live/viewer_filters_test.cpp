/*
 * Tests how the live viewer picks, orders and searches matches. MatchFilter is built once from the
 * division, status and query filters and then asked about each match. cleanLiveViewerFilters
 * resets any filter value that the snapshot or the viewer does not offer. orderViewerMatches sorts
 * match pointers by start instant and then by court number. The text helpers trim, lower-case and
 * search names, and the filter is expected to behave the same way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "live/viewer_filters.hpp"
#include "live/viewer_text.hpp"

namespace courtlark {
namespace {

// Builds a match with only an id, two team names and a status, so each case sets just the fields
// it tests. The status defaults to "scheduled".
ViewerMatch named(const std::string& id, const std::string& a, const std::string& b,
                  const std::string& status = "scheduled") {
  ViewerMatch match;
  match.id = id;
  match.teamAName = a;
  match.teamBName = b;
  match.status = status;
  return match;
}

// Returns the ids of the matches that pass, in input order. One MatchFilter serves the whole list,
// so the query is prepared once per call and not once per match.
std::vector<std::string> passing(const std::vector<ViewerMatch>& matches,
                                 const LiveViewerFilters& filters) {
  const MatchFilter filter(filters);
  std::vector<std::string> ids;
  for (const auto& match : matches) {
    if (filter.passes(match)) ids.push_back(match.id);
  }
  return ids;
}

using Ids = std::vector<std::string>;

// The status filter "scheduled" keeps every match whose status is not "complete", including an
// in-progress match and one with an empty status. "completed" keeps only "complete", and "all"
// keeps everything.
TEST(LiveViewerFilter, ScheduledKeepsEveryMatchNotYetComplete) {
  const std::vector<ViewerMatch> matches = {
      named("done", "A", "B", "complete"), named("later", "C", "D", "scheduled"),
      named("playing", "E", "F", "in-progress"), named("odd", "G", "H", "")};
  const std::vector<std::pair<std::string, Ids>> cases = {
      {"all", {"done", "later", "playing", "odd"}},
      {"scheduled", {"later", "playing", "odd"}},
      {"completed", {"done"}},
  };
  // The filters are given as {divisionId, status, query}. Here the division and query are left
  // open so that only the status decides.
  for (const auto& [status, ids] : cases) {
    EXPECT_EQ(passing(matches, {"all", status, ""}), ids) << status;
  }
}

TEST(LiveViewerFilter, QueryMatchesTeamNamesOnlyAnywhereInAnyCase) {
  std::vector<ViewerMatch> matches = {
      named("m1", "Ann Lee / Bo Park", "Cy Dunn / Di Eng"),
      named("m2", "Court Jesters", "Pool Sharks"),
      named("m3", "\u00c9LODIE DURAND", "\u0414\u041c\u0418\u0422\u0420\u0418\u0419 \u0418."),
      named("m4", "Zed", "Joanna Banner"),
  };
  // Words that appear only in the details of a match find nothing.
  matches[0].court = "Court 2";
  matches[0].poolName = "Pool A";
  matches[0].round = "Round 3";
  // Expected results: an empty or blank query keeps all four matches, and case and surrounding
  // spaces are ignored. Text may start anywhere, so "n lee" hits a name from its middle and "ann"
  // hits m4 inside both of its names. Only team names are searched, so "court 2", "pool a" and
  // "round" miss m1's details, while "court" finds m2 through a team name.
  const std::vector<std::pair<std::string, Ids>> cases = {
      {"", {"m1", "m2", "m3", "m4"}},
      {"   ", {"m1", "m2", "m3", "m4"}},
      {"ann", {"m1", "m4"}},
      {"  ANN  ", {"m1", "m4"}},
      {"n lee", {"m1"}},
      {"di eng", {"m1"}},
      {"court 2", {}},
      {"pool a", {}},
      {"round", {}},
      {"court", {"m2"}},
      {"\u00e9lodie", {"m3"}},
      {"\u0434\u043c\u0438\u0442", {"m3"}},
      {"annx", {}},
  };
  for (const auto& [query, ids] : cases) {
    EXPECT_EQ(passing(matches, {"all", "all", query}), ids) << "query \"" << query << "\"";
  }
  // All filters must pass together: "ann" matches m1 and m4 by name, but both are still scheduled,
  // so "completed" removes them.
  EXPECT_EQ(passing(matches, {"all", "completed", "ann"}), Ids{});
}

TEST(LiveViewerFilter, CleaningKeepsOnlyWhatTheSnapshotAndTheViewerOffer) {
  ViewerSnapshot snapshot;
  snapshot.divisions.push_back({"div-open", "Open", {}, {}, {}});
  // Each case pairs a given filter set with the set expected after cleaning. A division id unknown
  // to the snapshot, or a status other than exactly "all", "scheduled" or "completed", becomes
  // "all". An empty value also becomes "all". The query comes back untouched, surrounding spaces
  // included.
  const struct Case {
    LiveViewerFilters given;
    LiveViewerFilters cleaned;
  } cases[] = {
      {{"div-open", "completed", " Ann "}, {"div-open", "completed", " Ann "}},
      {{"div-gone", "scheduled", ""}, {"all", "scheduled", ""}},
      {{"all", "all", "x"}, {"all", "all", "x"}},
      {{"div-open", "in-progress", ""}, {"div-open", "all", ""}},
      {{"div-open", "Completed", ""}, {"div-open", "all", ""}},
      {{"", "", ""}, {"all", "all", ""}},
  };
  for (const auto& c : cases) {
    const LiveViewerFilters cleaned = cleanLiveViewerFilters(c.given, snapshot);
    EXPECT_EQ(cleaned.divisionId, c.cleaned.divisionId) << c.given.divisionId;
    EXPECT_EQ(cleaned.status, c.cleaned.status) << c.given.status;
    EXPECT_EQ(cleaned.query, c.cleaned.query);
  }
}

// Fixes the process time zone before each ordering test, so that a start time written without an
// offset is read at a known offset.
class LiveViewerOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "America/New_York", 1);
    tzset();
  }
};

// Builds a match with a given start-time string and court label. Either may be absent, to test how
// ordering treats missing values.
ViewerMatch at(const std::string& id, std::optional<std::string> time,
               std::optional<std::string> court) {
  ViewerMatch match = named(id, "A", "B");
  match.scheduledStartTime = std::move(time);
  match.court = std::move(court);
  return match;
}

// orderViewerMatches sorts a vector of pointers in place. The pointers refer into matches, so the
// vector must outlive this call, and the result is read back as ids.
Ids ordered(const std::vector<ViewerMatch>& matches) {
  std::vector<const ViewerMatch*> pointers;
  for (const auto& match : matches) pointers.push_back(&match);
  orderViewerMatches(pointers);
  Ids ids;
  for (const ViewerMatch* match : pointers) ids.push_back(match->id);
  return ids;
}

TEST_F(LiveViewerOrder, ByStartThenCourtNumberElseAsPublished) {
  // Two starts one hour apart, both written in UTC with a trailing Z.
  const std::string nine = "2025-05-01T13:00:00.000Z";
  const std::string ten = "2025-05-01T14:00:00.000Z";
  const struct Case {
    const char* why;
    std::vector<ViewerMatch> matches;
    Ids order;
  } cases[] = {
      {"Court 2 before Court 10 at the same time",
       {at("c10", nine, "Court 10"), at("c2", nine, "Court 2")},
       {"c2", "c10"}},
      {"the earlier start first whatever the court",
       {at("late", ten, "Court 1"), at("early", nine, "Court 9")},
       {"early", "late"}},
      {"instants compared across zones",
       {at("utc", "2025-05-01T13:30:00.000Z", "Court 1"),
        at("offset", "2025-05-01T09:15:00.000-04:00", "Court 5")},
       {"offset", "utc"}},
      {"a local time read in the viewer's zone",
       {at("utc", "2025-05-01T13:30:00.000Z", "Court 1"),
        at("local", "2025-05-01T09:15", "Court 5")},
       {"local", "utc"}},
      {"timed matches before untimed and unparsed ones, which keep their order",
       {at("none", std::nullopt, "Court 1"), at("junk", "soon", "Court 1"),
        at("timed", ten, "Court 3"), at("blank", "", std::nullopt)},
       {"timed", "none", "junk", "blank"}},
      {"no court number after a court number at the same time",
       {at("tbd", nine, std::nullopt), at("centre", nine, "Centre court"),
        at("c3", nine, "Court 3")},
       {"c3", "tbd", "centre"}},
      {"equal court numbers keep their order",
       {at("first", nine, "Court 007"), at("second", nine, "Court 7"),
        at("third", nine, "Court 7b")},
       {"first", "second", "third"}},
      {"the first run of digits counts",
       {at("c12", nine, "Court 12 (annex 1)"), at("c4", nine, "Court 4 (annex 30)")},
       {"c4", "c12"}},
      {"court numbers longer than any integer",
       {at("long", nine, "Court 100000000000000000000001"),
        at("longer", nine, "Court 99999999999999999999999999"), at("short", nine, "Court 5")},
       {"short", "long", "longer"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ordered(c.matches), c.order) << c.why;
}

// The trim set includes non-breaking, wide, byte-order-mark and line or paragraph separator
// characters but not a zero-width space. Lowering handles non-ASCII scripts and full-width
// letters, and leaves symbols and characters without case unchanged.
TEST(LiveViewerText, TrimsAndLowerCasesAsThePageDoes) {
  const std::vector<std::pair<std::string, std::string>> trims = {
      {"  Ann \t", "Ann"},
      {"\u00a0Ann\u3000", "Ann"},
      {"\ufeff\u2028Ann B\u2029", "Ann B"},
      {"\u200bAnn", "\u200bAnn"},  // a zero-width space is not white space
      {"   ", ""},
  };
  for (const auto& [text, trimmed] : trims) EXPECT_EQ(trimViewerText(text), trimmed) << text;

  const std::vector<std::pair<std::string, std::string>> lowers = {
      {"ANN LEE", "ann lee"},
      {"\u00c9LODIE \u00d8STER", "\u00e9lodie \u00f8ster"},
      {"\u0141UKASZ \u017bAK", "\u0142ukasz \u017cak"},
      {"\u0218TEFAN \u021aEPE\u0218", "\u0219tefan \u021bepe\u0219"},
      {"\u0394\u0397\u039c\u0397\u03a4\u03a1\u0397\u03a3 \u03a3\u0391\u03a3",
       "\u03b4\u03b7\u03bc\u03b7\u03c4\u03c1\u03b7\u03c2 \u03c3\u03b1\u03c2"},
      {"\u0401\u0416\u0418\u041a", "\u0451\u0436\u0438\u043a"},
      {"NGUY\u1ec4N", "nguy\u1ec5n"},
      {"\u0130ST", "i\u0307st"},
      {"\uff21\uff22", "\uff41\uff42"},
      {"\u00d7\u00df\u4e2d", "\u00d7\u00df\u4e2d"},
      {"bad \xff byte", "bad \ufffd byte"},
  };
  for (const auto& [text, lower] : lowers) EXPECT_EQ(lowerViewerText(text), lower) << text;
}

TEST(LiveViewerText, SearchesHostileNamesInLinearTime) {
  // Trying each position afresh would compare about 10^10 bytes here.
  const std::string query = std::string(100000, 'a') + "b";
  // The text is twice the query length and made of the query's repeated prefix, which is the worst
  // case for a restart-at-each-position search.
  const std::string near = std::string(200000, 'a');
  const NameSearch search(query);
  EXPECT_FALSE(search.matches(near));
  EXPECT_TRUE(search.matches(near + "b"));
  EXPECT_TRUE(search.matches("x" + query + "x"));
  // A text shorter than the query (50001 bytes against 100001) can never match.
  EXPECT_FALSE(search.matches(std::string(50000, 'a') + "b"));
}

TEST(LiveViewerText, SearchFoldsTheQueryOnce) {
  const NameSearch search("  \u0130Stanbul Eagles ");
  // trimmedQuery keeps the original case. Only the copy used for matching is lowered.
  EXPECT_EQ(search.trimmedQuery(), "\u0130Stanbul Eagles");
  EXPECT_FALSE(search.empty());
  EXPECT_TRUE(search.matches("THE \u0130STANBUL EAGLES"));
  // The lowers table shows this capital lowering to two code points, an i followed by a combining
  // dot, so a plain "istanbul" does not contain the folded query.
  EXPECT_FALSE(search.matches("istanbul eagles"));  // as JavaScript keeps the dot
  EXPECT_TRUE(NameSearch(" \t ").empty());
  // An empty query matches any text, the empty text included.
  EXPECT_TRUE(NameSearch("").matches(""));
}

}  // namespace
}  // namespace courtlark
