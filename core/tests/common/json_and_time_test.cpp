/*
 * Checks that JSON values are shown as JavaScript shows them, that parseJsonText refuses broken or
 * overly nested text, and that instants and local date-times round-trip to the millisecond. The
 * local test sets TZ for the whole process, so later tests in it see that zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/json.hpp"
#include "common/time.hpp"

namespace courtlark {
namespace {

// Arrays show their items joined by commas with null as empty, and objects as [object Object], as
// String() gives in JavaScript.
TEST(DisplayValue, WritesValuesAsJavaScriptDoes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2", "2"},         {"2.0", "2"},        {"2.5", "2.5"},     {"-0.125", "-0.125"},
      {"1e21", "1e+21"},  {"1e-7", "1e-7"},    {"1.5e-7", "1.5e-7"}, {"0.000001", "0.000001"},
      {"1e16", "10000000000000000"},           {"123456789012.5", "123456789012.5"},
      {"\"1\"", "1"},     {"null", "null"},    {"true", "true"},   {"[1,null,\"a\"]", "1,,a"},
      {"{}", "[object Object]"},
  };
  for (const auto& [json, shown] : cases) {
    EXPECT_EQ(displayValue(Json::parse(json)), shown) << json;
  }
}

TEST(ParseJsonText, RefusesInvalidAndTooDeepText) {
  EXPECT_TRUE(parseJsonText("{\"a\":[1,2,{\"b\":null}]}"));
  EXPECT_FALSE(parseJsonText("{\"a\":"));
  // One level past kMaxJsonDepth is refused, while exactly kMaxJsonDepth is still read.
  EXPECT_FALSE(parseJsonText(std::string(kMaxJsonDepth + 1, '[') +
                             std::string(kMaxJsonDepth + 1, ']')));
  EXPECT_TRUE(parseJsonText(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')));
  // Brackets inside strings do not count as nesting.
  EXPECT_TRUE(parseJsonText("\"" + std::string(1000, '[') + "\""));
}

TEST(Instants, FormatAndParse) {
  EXPECT_EQ(formatInstant(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(formatInstant(1741176000123), "2025-03-05T12:00:00.123Z");
  // One millisecond before the epoch is the last millisecond of 1969.
  EXPECT_EQ(formatInstant(-1), "1969-12-31T23:59:59.999Z");
  EXPECT_EQ(parseInstant("2025-03-05T12:00:00.123Z"), 1741176000123);
  // The offset is applied: 07:00 at -05:00 is 12:00Z, the instant above without its 123 ms.
  EXPECT_EQ(parseInstant("2025-03-05T07:00:00-05:00"), 1741176000000);
  EXPECT_EQ(parseInstant("2024-02-29T00:00Z"), 1709164800000);
  // Refused: no time, month 13, 29 February outside a leap year, hour 24, a point without digits,
  // and no zone.
  for (const char* bad : {"", "2025-03-05", "2025-13-01T00:00Z", "2025-02-29T00:00Z",
                          "2025-03-05T24:00Z", "2025-03-05T12:00:00.Z", "2025-03-05T12:00"}) {
    EXPECT_FALSE(parseInstant(bad)) << bad;
  }
}

TEST(LocalDateTimes, FollowTheTimeZone) {
  setenv("TZ", "America/New_York", 1);
  // tzset makes the C library take up the new TZ before any local conversion.
  tzset();
  EXPECT_EQ(parseLocalDateTime("2025-03-05T09:00"), 1741183200000);  // 14:00Z
  // In July New York is four hours behind, so 09:00:30.5 is 13:00:30.5Z.
  EXPECT_EQ(parseLocalDateTime("2025-07-05T09:00:30.5"), 1751720430500);  // summer time
  EXPECT_EQ(localDateOf(1741183200000), "2025-03-05");
  for (const char* bad : {"", "09:00", "2025-03-05", "2025-03-05 09:00", "2025-03-05T9:00",
                          "2025-03-05T09:60", "2025-04-31T09:00"}) {
    EXPECT_FALSE(parseLocalDateTime(bad)) << bad;
  }
  EXPECT_TRUE(isCalendarDate("2024-02-29"));
  EXPECT_FALSE(isCalendarDate("2023-02-29"));
}

}  // namespace
}  // namespace courtlark
