// Instants and local date-times.
//
// Inside the core an instant is milliseconds since the Unix epoch; outside it
// is ISO 8601 UTC text with milliseconds ("2025-03-05T14:00:00.000Z"). Local
// date-times ("2025-03-05T09:00", as a date-time picker gives them) become
// instants through the C library, which follows TZ natively and the page's
// time zone in the browser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace courtlark {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

int64_t nowMillis();

// "YYYY-MM-DDTHH:MM:SS.sssZ".
std::string formatInstant(int64_t millis);

// Reads an ISO 8601 instant: a date, "T", a time with optional seconds and
// fraction, and "Z" or an offset "+HH:MM".
std::optional<int64_t> parseInstant(std::string_view text);

// Reads "YYYY-MM-DDTHH:MM", optionally with ":SS" and ".sss". Calendar and
// clock ranges are checked.
std::optional<LocalDateTime> parseLocalDateTimeText(std::string_view text);

// The instant of a local date-time in the current time zone.
int64_t localDateTimeToInstant(const LocalDateTime& local);

// parseLocalDateTimeText then localDateTimeToInstant.
std::optional<int64_t> parseLocalDateTime(std::string_view text);

// The local calendar date of an instant, "YYYY-MM-DD".
std::string localDateOf(int64_t millis);

// True when the text is a calendar date "YYYY-MM-DD" that exists.
bool isCalendarDate(std::string_view text);

}  // namespace courtlark
