/*
 * Tests file-name slugs built from tournament names, division ordering by start time, a division's
 * default start time, today's local date, and id generation. Tests that depend on local time set
 * TZ and call tzset first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

#include "model/division_defaults.hpp"
#include "model/division_order.hpp"
#include "model/file_slug.hpp"
#include "model/ids.hpp"

namespace courtlark {
namespace {

// Letters are lowercased, each run of other characters becomes one hyphen, and leading and
// trailing hyphens are cut. Non-ASCII letters count as separators, so "Été" keeps only its t. An
// empty result, or a name that is not text, falls back to "tournament".
TEST(TournamentFileSlug, KeepsAsciiLettersAndDigits) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Spring Open 2025", "spring-open-2025"},
      {"Club Night: Mixed 3.5", "club-night-mixed-3-5"},
      {"  - - -  ", "tournament"},
      {"", "tournament"},
      {"Été", "t"},
      {"Zoë's Cup", "zo-s-cup"},
      {"日本語", "tournament"},
      {"--Already-Slugged--", "already-slugged"},
  };
  for (const auto& [name, slug] : cases) {
    EXPECT_EQ(tournamentFileSlug(Json{{"name", name}}), slug) << name;
  }
  EXPECT_EQ(tournamentFileSlug(Json{{"name", 5}}), "tournament");
}

TEST(DivisionsInStartOrder, EarliestFirstUnreadableLastStable) {
  setenv("TZ", "America/Chicago", 1);
  tzset();
  auto division = [](const char* id, Json startTime) {
    return Json{{"id", id}, {"startTime", std::move(startTime)}};
  };
  // Readable times are sorted earliest first, and ties keep their stored order (ten before
  // ten-again). Empty, garbled, impossible-day and non-text times all go last, in stored order.
  const Json stored = Json::array({
      division("ten", "2025-03-05T10:00"),
      division("empty", ""),
      division("eight", "2025-03-05T08:00"),
      division("garbled", "10 o'clock"),
      division("ten-again", "2025-03-05T10:00"),
      division("no-day", "2025-02-30T08:00"),
      division("not-text", 800),
      division("day-before", "2025-03-04T23:30"),
  });
  const Json copy = stored;
  const Json ordered = divisionsInStartOrder(stored);
  std::vector<std::string> ids;
  for (const auto& d : ordered) ids.push_back(d["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"day-before", "eight", "ten", "ten-again", "empty",
                                           "garbled", "no-day", "not-text"}));
  // The input array is left as it was; a new ordered array is returned.
  EXPECT_EQ(stored, copy);
  EXPECT_EQ(divisionsInStartOrder(Json::array()), Json::array());
}

TEST(DivisionDefaults, StartTimeAndToday) {
  // A given date gets a 09:00 start. An empty date falls back to the second argument.
  EXPECT_EQ(defaultDivisionStartTime("2025-03-05", "2024-01-01"), "2025-03-05T09:00");
  EXPECT_EQ(defaultDivisionStartTime("", "2024-01-01"), "2024-01-01T09:00");
  setenv("TZ", "America/Los_Angeles", 1);
  tzset();
  // 2025-03-05T05:00Z is still the evening of the 4th in Los Angeles.
  EXPECT_EQ(todayLocalDate(1741150800000), "2025-03-04");
  setenv("TZ", "UTC", 1);
  tzset();
  // The same instant gives a different local date once the zone changes.
  EXPECT_EQ(todayLocalDate(1741150800000), "2025-03-05");
}

TEST(MakeId, RandomVersionFourUuids) {
  // The pattern requires version digit 4 and a variant digit of 8, 9, a or b. The "team" argument
  // does not appear in the id, and all 1000 ids must differ.
  const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = makeId("team");
    EXPECT_TRUE(std::regex_match(id, uuid)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace courtlark
