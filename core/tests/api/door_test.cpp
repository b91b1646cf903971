/*
 * Drives the registry's text door with raw argument strings. It checks that each failure comes
 * back as an answer with ok false and a sentence, and that the records and documents operations
 * return the expected values.
 */
#include <gtest/gtest.h>

#include "api/registry.hpp"
#include "model/record_json.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

Json call(const std::string& op, const std::string& args) {
  return Json::parse(coreRegistry().invoke(op, args));
}

TEST(Door, EveryFailureIsAnAnswer) {
  struct Case {
    std::string op;
    std::string args;
    std::string error;
  };
  // Cases go from the outside in: an unknown operation, text that is not JSON, JSON that is not an
  // object, a missing or mistyped argument, then refusals raised by the operations themselves
  // after their arguments read well.
  const std::vector<Case> cases = {
      {"noSuchOperation", "{}", "Unknown operation: noSuchOperation."},
      {"makeId", "{\"prefix\":", "The arguments are not valid JSON."},
      {"makeId", "", "The arguments are not valid JSON."},
      {"makeId", "[\"team\"]", "The arguments must be a JSON object."},
      {"makeId", "{}", "The argument prefix is missing."},
      {"makeId", "{\"prefix\":3}", "The argument prefix must be a string."},
      {"parseTournamentExport", "{\"text\":null}", "The argument text must be a string."},
      {"divisionsInStartOrder", "{\"divisions\":{}}", "The argument divisions must be an array."},
      {"todayLocalDate", "{\"now\":\"yesterday\"}", "That time is not a valid ISO 8601 instant."},
      {"defaultDivisionStartTime", "{\"date\":\"\",\"today\":\"05/03/2025\"}",
       "The argument today must be a date written YYYY-MM-DD."},
      {"validateTournament", "{\"value\":[]}",
       "Tournament export must contain a tournament object."},
      {"parseTournamentExport", "{\"text\":\"[]\"}",
       "That file is not a valid Courtlark tournament export."},
      {"serializeLocalTournamentsDocument", "{\"tournaments\":[{}]}",
       "Tournament export is missing an id."},
  };
  for (const auto& c : cases) {
    const Json answer = call(c.op, c.args);
    EXPECT_EQ(answer["ok"], false) << c.op << " " << c.args;
    EXPECT_EQ(answer["error"], c.error) << c.op << " " << c.args;
  }
}

TEST(Door, OffersTheRecordsAndDocumentsOperations) {
  const Json tournament = toJson(testing::emptyTournament("Club Night: Mixed 3.5"));
  const std::string t = tournament.dump();
  struct Case {
    std::string op;
    std::string args;
    Json value;
  };
  // The slug lowercases the name and turns ": " and "." into single dashes. The null expected
  // value for todayLocalDate means only its ok is checked.
  const std::vector<Case> cases = {
      {"validateTournament", "{\"value\":" + t + "}", tournament},
      {"tournamentFileSlug", "{\"tournament\":" + t + "}", "club-night-mixed-3-5"},
      {"defaultDivisionStartTime", "{\"date\":\"2025-03-05\"}", "2025-03-05T09:00"},
      {"todayLocalDate", "{\"now\":\"2025-03-05T12:00:00.000Z\"}", nullptr},
      {"serializeExportCompact",
       "{\"tournament\":" + t + ",\"exportedAt\":\"2025-03-05T12:00:00.000Z\"}",
       R"({"format":"courtlark","schemaVersion":1,"exportedAt":"2025-03-05T12:00:00.000Z","tournament":)" +
           t + "}"},
      {"makeExportDocument",
       "{\"tournament\":" + t + ",\"exportedAt\":\"2025-03-05T12:00:00.000Z\"}",
       Json{{"format", "courtlark"},
            {"schemaVersion", 1},
            {"exportedAt", "2025-03-05T12:00:00.000Z"},
            {"tournament", tournament}}},
  };
  for (const auto& c : cases) {
    const Json answer = call(c.op, c.args);
    ASSERT_EQ(answer["ok"], true) << c.op << ": " << answer.dump();
    // A null expected value skips the comparison.
    if (!c.value.is_null()) EXPECT_EQ(answer["value"], c.value) << c.op;
  }
  // Round trip: the pretty export text, parsed back as an export, must give the same tournament.
  const Json parsed = call("parseTournamentExport",
                           Json{{"text", call("serializeExportPretty",
                                              "{\"tournament\":" + t + "}")["value"]}}
                               .dump());
  EXPECT_EQ(parsed["value"], tournament);
}

}  // namespace
}  // namespace courtlark
