/*
 * Converts between instants in epoch milliseconds, ISO 8601 UTC text and local date-times. Text is
 * parsed by a small cursor that reads fixed-width digits and single characters, checking calendar
 * and clock ranges as it goes. UTC conversions use integer day arithmetic on the proleptic
 * Gregorian calendar and never depend on the time zone. Local conversions go through mktime and
 * localtime_r, so their results follow the process's current time zone.
 */
#include "common/time.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace courtlark {

namespace {

constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kMillisPerDay = 86'400'000;

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the previous year, so the leap day falls last in a
  // shifted year and the month-to-day formula needs no leap test.
  y -= m <= 2;
  // Each Gregorian 400-year era holds 146097 days; subtracting 399 first makes the division round
  // down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// A small cursor over text for the fixed-width forms read here.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool digits(int count, int& out) {
    // On too little text or a non-digit the cursor stays where it was and out is left unchanged.
    if (pos_ + count > text_.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    pos_ += count;
    out = value;
    return true;
  }

  bool literal(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool done() const { return pos_ == text_.size(); }

  // ".d", ".dd", ".ddd" or more digits; milliseconds from the first three.
  bool fraction(int& millis) {
    // Without a dot the fraction is optional, so success leaves millis untouched.
    if (!literal('.')) return true;
    int count = 0;
    int value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // Digits after the third are read but dropped, so milliseconds are truncated, not rounded:
      // ".1239" gives 123.
      if (count < 3) value = value * 10 + (text_[pos_] - '0');
      ++count;
      ++pos_;
    }
    if (count == 0) return false;
    // Short fractions are scaled up to three digits: ".5" gives 500 and ".25" gives 250.
    for (int i = count; i < 3; ++i) value *= 10;
    millis = value;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

bool readDate(Reader& reader, LocalDateTime& out) {
  // The month is range-checked before daysInMonth runs, and the && stops any month outside 1..12
  // from reaching its table lookup.
  return reader.digits(4, out.year) && reader.literal('-') &&
         reader.digits(2, out.month) && reader.literal('-') &&
         reader.digits(2, out.day) && out.month >= 1 && out.month <= 12 &&
         out.day >= 1 && out.day <= daysInMonth(out.year, out.month);
}

bool readClock(Reader& reader, LocalDateTime& out) {
  if (!(reader.digits(2, out.hour) && reader.literal(':') &&
        reader.digits(2, out.minute))) {
    return false;
  }
  // Seconds are optional, and a fraction is read only after seconds, so "09:00.5" is rejected.
  if (reader.literal(':')) {
    if (!reader.digits(2, out.second) || !reader.fraction(out.millisecond)) {
      return false;
    }
  }
  // Only upper bounds are checked, because digits never yields a negative value.
  return out.hour <= 23 && out.minute <= 59 && out.second <= 59;
}

}  // namespace

int64_t nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string formatInstant(int64_t millis) {
  int64_t days = millis / kMillisPerDay;
  int64_t rest = millis % kMillisPerDay;
  // C++ division truncates toward zero, so a negative instant is moved back one whole day: -1
  // gives 1969-12-31T23:59:59.999Z.
  if (rest < 0) {
    rest += kMillisPerDay;
    --days;
  }
  int year = 0;
  int month = 0;
  int day = 0;
  civilFromDays(days, year, month, day);
  const int hour = static_cast<int>(rest / 3'600'000);
  const int minute = static_cast<int>(rest / 60'000 % 60);
  const int second = static_cast<int>(rest / kMillisPerSecond % 60);
  const int milli = static_cast<int>(rest % kMillisPerSecond);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", year,
                month, day, hour, minute, second, milli);
  return buffer;
}

std::optional<int64_t> parseInstant(std::string_view text) {
  Reader reader(text);
  LocalDateTime t;
  if (!readDate(reader, t) || !reader.literal('T') || !readClock(reader, t)) {
    return std::nullopt;
  }
  int offsetMinutes = 0;
  if (!reader.literal('Z')) {
    // The sign is noted before it is consumed, since literal moves past it.
    const bool plus = reader.peek('+');
    if (!reader.literal('+') && !reader.literal('-')) return std::nullopt;
    int hours = 0;
    int minutes = 0;
    if (!reader.digits(2, hours) || !reader.literal(':') || !reader.digits(2, minutes)) {
      return std::nullopt;
    }
    // The offset is subtracted from the clock value below, so 14:00+02:00 becomes 12:00Z.
    offsetMinutes = (hours * 60 + minutes) * (plus ? 1 : -1);
  }
  if (!reader.done()) return std::nullopt;
  const int64_t days = daysFromCivil(t.year, t.month, t.day);
  return days * kMillisPerDay + t.hour * 3'600'000ll + t.minute * 60'000ll +
         t.second * kMillisPerSecond + t.millisecond - offsetMinutes * 60'000ll;
}

std::optional<LocalDateTime> parseLocalDateTimeText(std::string_view text) {
  Reader reader(text);
  LocalDateTime t;
  if (!readDate(reader, t) || !reader.literal('T') || !readClock(reader, t) ||
      !reader.done()) {
    return std::nullopt;
  }
  return t;
}

int64_t localDateTimeToInstant(const LocalDateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  // A negative tm_isdst lets mktime work out for itself whether daylight saving applies at that
  // local time.
  tm.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&tm);
  // tm has no field for milliseconds, so they are added back after the conversion to seconds.
  return static_cast<int64_t>(seconds) * kMillisPerSecond + local.millisecond;
}

std::optional<int64_t> parseLocalDateTime(std::string_view text) {
  const auto local = parseLocalDateTimeText(text);
  if (!local) return std::nullopt;
  return localDateTimeToInstant(*local);
}

std::string localDateOf(int64_t millis) {
  std::time_t seconds = static_cast<std::time_t>(millis / kMillisPerSecond);
  // The seconds are floored rather than truncated, so -1500 ms becomes -2 s and lands on the
  // earlier date.
  if (millis % kMillisPerSecond < 0) --seconds;
  std::tm tm{};
  localtime_r(&seconds, &tm);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday);
  return buffer;
}

bool isCalendarDate(std::string_view text) {
  Reader reader(text);
  LocalDateTime t;
  // done() makes any text after the date, such as a time, fail the check.
  return readDate(reader, t) && reader.done();
}

}  // namespace courtlark
