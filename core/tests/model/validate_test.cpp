/*
 * Tests validateTournament by turning a freshly built empty tournament into JSON, applying one
 * change per case and comparing the message of the Failure it throws, or an empty string when
 * nothing is thrown. The cases show which members are checked and how: blank text fails like
 * absent text, 3.0 passes as a court count while 2.5 and 0 fail, and the elements of the lists are
 * not examined. Further tests show that only the first failing check is reported and that any
 * value other than an object is refused with one sentence.
 */
#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "model/record_json.hpp"
#include "model/validate.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

// Every case starts from this export of an empty tournament, which validates cleanly, so a case's
// change is the only reason it can fail.
Json validTournament() { return toJson(testing::emptyTournament()); }

// Gives the text of the Failure thrown, or an empty string when validation passes; that empty
// string is what a Case's message uses to mean "still valid".
std::string failureOf(const Json& value) {
  try {
    validateTournament(value);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

// A case names one change made to a fresh valid tournament and the single sentence the validator
// should report for it.
struct Case {
  const char* what;
  std::function<void(Json&)> change;
  const char* message;  // empty: the tournament stays valid
};

TEST(ValidateTournament, EachCheckHasItsSentence) {
  const std::vector<Case> cases = {
      {"valid as created", [](Json&) {}, ""},
      {"id absent", [](Json& t) { t.erase("id"); }, "Tournament export is missing an id."},
      {"id blank", [](Json& t) { t["id"] = " \t"; }, "Tournament export is missing an id."},
      {"id a number", [](Json& t) { t["id"] = 7; }, "Tournament export is missing an id."},
      {"name only spaces", [](Json& t) { t["name"] = "   "; },
       "Tournament export is missing a name."},
      {"name only no-break spaces", [](Json& t) { t["name"] = "\xC2\xA0\xE3\x80\x80"; },
       "Tournament export is missing a name."},
      {"date absent", [](Json& t) { t.erase("date"); }, "Tournament export is missing a date."},
      {"date in any form", [](Json& t) { t["date"] = "next Saturday"; }, ""},
      {"location empty", [](Json& t) { t["location"] = ""; }, ""},
      {"location absent", [](Json& t) { t.erase("location"); },
       "Tournament export has invalid location."},
      {"location null", [](Json& t) { t["location"] = nullptr; },
       "Tournament export has invalid location."},
      {"court count 2.5", [](Json& t) { t["courtCount"] = 2.5; },
       "Tournament export has invalid court count."},
      {"court count 0", [](Json& t) { t["courtCount"] = 0; },
       "Tournament export has invalid court count."},
      {"court count text", [](Json& t) { t["courtCount"] = "4"; },
       "Tournament export has invalid court count."},
      {"court count 3.0", [](Json& t) { t["courtCount"] = 3.0; }, ""},
      {"createdAt absent", [](Json& t) { t.erase("createdAt"); },
       "Tournament export is missing createdAt."},
      {"updatedAt empty", [](Json& t) { t["updatedAt"] = ""; },
       "Tournament export is missing updatedAt."},
      {"divisions object", [](Json& t) { t["divisions"] = Json::object(); },
       "Tournament export has invalid divisions."},
      {"teams absent", [](Json& t) { t.erase("teams"); }, "Tournament export has invalid teams."},
      {"pools null", [](Json& t) { t["pools"] = nullptr; }, "Tournament export has invalid pools."},
      {"memberships text", [](Json& t) { t["poolMemberships"] = "x"; },
       "Tournament export has invalid pool memberships."},
      {"matches absent", [](Json& t) { t.erase("matches"); },
       "Tournament export has invalid matches."},
      {"playoff matches object", [](Json& t) { t["playoffMatches"] = Json::object(); },
       "Tournament export has invalid playoff matches."},
      {"draws an array", [](Json& t) { t["standingsDraws"] = Json::array(); },
       "Tournament export has invalid standings draws."},
      {"generation absent", [](Json& t) { t.erase("generation"); },
       "Tournament export has invalid generation state."},
      {"generation pools an array", [](Json& t) { t["generation"]["pools"] = Json::array(); },
       "Tournament export has invalid generation state."},
      {"generation without schedule and playoffs",
       [](Json& t) { t["generation"] = Json{{"pools", Json::object()}}; }, ""},
      {"elements are not examined",
       [](Json& t) { t["teams"] = Json::array({1, "two", nullptr}); }, ""},
  };
  for (const auto& c : cases) {
    // Rebuilt for each case, so one case's change never leaks into the next.
    Json tournament = validTournament();
    c.change(tournament);
    EXPECT_EQ(failureOf(tournament), c.message) << c.what;
  }
}

TEST(ValidateTournament, TheFirstFailingCheckDecides) {
  // Three checks are broken at once: the name, the court count and the teams list.
  Json tournament = validTournament();
  tournament["name"] = "";
  tournament["courtCount"] = 0;
  tournament["teams"] = nullptr;
  // Only the name's sentence appears, so the name is checked before the court count and the teams.
  EXPECT_EQ(failureOf(tournament), "Tournament export is missing a name.");
  // Once the name is repaired, the court count is the next check that fails, before the null teams
  // are reached.
  tournament["name"] = "Open";
  EXPECT_EQ(failureOf(tournament), "Tournament export has invalid court count.");
}

TEST(ValidateTournament, OnlyObjectsAreTournaments) {
  // Null, an array, a string and a number all get the same sentence, whatever their type.
  for (const Json& value : {Json(nullptr), Json::array(), Json("tournament"), Json(3)}) {
    EXPECT_EQ(failureOf(value), "Tournament export must contain a tournament object.")
        << value.dump();
  }
}

}  // namespace
}  // namespace courtlark
