/*
 * Tests handling of the tournament form. trimTyped and typedNumber read typed text,
 * defaultTournamentForm fills the form's initial fields, createTournament returns either a new
 * empty tournament or the sentences explaining why none was made, and formatTournamentDate shows a
 * stored date.
 */
#include "model/tournament_form.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../engine/pool_schedule_fixtures.hpp"
#include "common/time.hpp"
#include "model/record_json.hpp"
#include "model/tournament_date_text.hpp"
#include "model/typed_text.hpp"
#include "model/validate.hpp"

namespace courtlark {
namespace {

// The milliseconds in this instant must reach createdAt unchanged.
const int64_t kNow = *parseInstant("2025-03-05T15:30:00.250Z");

// Spaces of many kinds are cut from both ends, but inner spaces are kept.
TEST(TypedText, TrimsEverySpaceThePageTrims) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  Spring Open \t", "Spring Open"},
      {"\xC2\xA0Open\xE3\x80\x80", "Open"},           // no-break and ideographic spaces
      {"\xEF\xBB\xBF\xE2\x80\x83Open\xE2\x80\xA8", "Open"},  // BOM, em space, line separator
      {"a \xE2\x80\xAF b", "a \xE2\x80\xAF b"},       // inner spaces stay
      {" \n\r\f\v ", ""},
      {"\xE2\x80\x8B", "\xE2\x80\x8B"},  // a zero-width space is no white space
      {"Zoë", "Zoë"},
  };
  for (const auto& [typed, trimmed] : cases) EXPECT_EQ(trimTyped(typed), trimmed) << typed;
}

TEST(TypedText, ReadsNumberFieldsAsThePageDoes) {
  const double infinity = std::numeric_limits<double>::infinity();
  // Accepted: an optional sign, a leading or trailing dot, an exponent, overflow to infinity, and
  // the capitalised word Infinity. Empty text, anything after the number, a lone dot or e, a
  // doubled sign, a comma and lowercase infinity all give nullopt.
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"4", 4.0},
      {" 12 ", 12.0},
      {"2.5", 2.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"-3", -3.0},
      {"+7", 7.0},
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"1e400", infinity},
      {"-Infinity", -infinity},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"4 courts", std::nullopt},
      {"1e", std::nullopt},
      {".", std::nullopt},
      {"--1", std::nullopt},
      {"1,5", std::nullopt},
      {"infinity", std::nullopt},
  };
  for (const auto& [typed, number] : cases) EXPECT_EQ(typedNumber(typed), number) << typed;
}

TEST(TournamentForm, StartsWithTodayAndTheRecordsCourtCount) {
  fixtures::ScopedTimeZone zone("America/New_York");
  // 03:00 UTC is still the evening before in New York.
  const TournamentForm form = defaultTournamentForm(*parseInstant("2025-03-05T03:00:00.000Z"));
  // The fields are name, date, location and courts. The date is the local one in the scoped zone,
  // and courts defaults to "4".
  EXPECT_EQ(form, (TournamentForm{"", "2025-03-04", "", "4"}));
}

TEST(CreateTournament, BuildsAnEmptyTournamentFromTheTypedForm) {
  // Every field is trimmed before use, so " 6 " becomes 6 courts.
  const CreatedTournament created =
      createTournament({"  Spring Open ", "2025-04-12", " Riverside Courts\t", " 6 "}, kNow);
  ASSERT_TRUE(created.tournament);
  EXPECT_TRUE(created.errors.empty());
  const Tournament& t = *created.tournament;
  EXPECT_FALSE(t.id.empty());
  EXPECT_EQ(t.name, "Spring Open");
  EXPECT_EQ(t.date, "2025-04-12");
  EXPECT_EQ(t.location, "Riverside Courts");
  EXPECT_EQ(t.courtCount, 6);
  EXPECT_EQ(t.createdAt, "2025-03-05T15:30:00.250Z");
  EXPECT_EQ(t.updatedAt, t.createdAt);
  // The new record is exactly what a save accepts, with nothing in it yet.
  const Json stored = toJson(t);
  EXPECT_NO_THROW(validateTournament(stored));
  EXPECT_EQ(stored["generation"], Json::parse(R"({"pools":{}})"));
  EXPECT_EQ(stored["standingsDraws"], Json::object());
  for (const char* list : {"divisions", "teams", "pools", "poolMemberships", "matches",
                           "playoffMatches"}) {
    EXPECT_EQ(stored[list], Json::array()) << list;
  }
  // Each call makes a new id.
  EXPECT_NE(createTournament({"Open", "2025-04-12", "", "4"}, kNow).tournament->id, t.id);
}

TEST(CreateTournament, AnIncompleteFormDoesNothingAndAnInvalidOneSaysWhy) {
  const char* const missingDate = "Tournament export is missing a date.";
  const char* const invalidCourts = "Tournament export has invalid court count.";
  struct Case {
    TournamentForm form;
    bool made;
    std::vector<std::string> errors;
  };
  // With no tournament made, errors appear only when the date is blank or the court count is a
  // non-integer or too large, listed date first. A blank name suppresses all errors, even with bad
  // courts. Courts that are empty, zero, below one, negative or not a number also stay silent, yet
  // 2.5 is an error. The date is only checked for being filled, and 3.0 counts as 3.
  const std::vector<Case> cases = {
      {{"Open", "", "", "4"}, false, {missingDate}},
      {{"Open", "   ", "", "4"}, false, {missingDate}},
      {{"Open", "2025-04-12", "", "2.5"}, false, {invalidCourts}},
      {{"Open", "2025-04-12", "", "Infinity"}, false, {invalidCourts}},
      {{"Open", "2025-04-12", "", "1e12"}, false, {invalidCourts}},
      {{"Open", "", "", "1.5"}, false, {missingDate, invalidCourts}},
      // Incomplete: the dialog stays open and says nothing.
      {{"   ", "2025-04-12", "", "4"}, false, {}},
      {{"\xC2\xA0", "", "", "2.5"}, false, {}},
      {{"Open", "2025-04-12", "", ""}, false, {}},
      {{"Open", "2025-04-12", "", "0"}, false, {}},
      {{"Open", "2025-04-12", "", "0.5"}, false, {}},
      {{"Open", "2025-04-12", "", "-2"}, false, {}},
      {{"Open", "2025-04-12", "", "four"}, false, {}},
      // Any filled date text passes, as a save accepts it; so does 1 court.
      {{"Open", "next Saturday", "", "1"}, true, {}},
      {{"Open", "2025-04-12", "", "3.0"}, true, {}},
  };
  for (const auto& c : cases) {
    const CreatedTournament created = createTournament(c.form, kNow);
    EXPECT_EQ(created.tournament.has_value(), c.made) << c.form.name << "|" << c.form.courts;
    EXPECT_EQ(created.errors, c.errors) << c.form.name << "|" << c.form.courts;
  }
}

// Dates show as a month abbreviation, an unpadded day and an unpadded year. Anything that is not
// an exact, real YYYY-MM-DD date is returned as stored.
TEST(FormatTournamentDate, ShowsMonthDayAndYearOrTheTextAsItIs) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2025-03-05", "Mar 5, 2025"},
      {"2025-12-31", "Dec 31, 2025"},
      {"2024-02-29", "Feb 29, 2024"},
      {"0099-01-01", "Jan 1, 99"},
      {"0000-02-29", "Feb 29, 1"},  // year 0 is a leap year, shown as 1 BC
      // Not a calendar date: shown as stored.
      {"2025-02-29", "2025-02-29"},
      {"2025-13-01", "2025-13-01"},
      {"2025-3-5", "2025-3-5"},
      {"2025-03-05T09:00", "2025-03-05T09:00"},
      {"next Saturday", "next Saturday"},
      {"", ""},
  };
  for (const auto& [date, shown] : cases) EXPECT_EQ(formatTournamentDate(date), shown) << date;
}

}  // namespace
}  // namespace courtlark
