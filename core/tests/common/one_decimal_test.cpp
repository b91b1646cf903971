// One-decimal texts rounded from a double's exact value. Besides a table of
// hand-picked values, random doubles of every size are checked against the
// C library's full decimal expansion (every digit of the double, which glibc
// writes exactly), rounded by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/one_decimal.hpp"

namespace courtlark {
namespace {

TEST(OneDecimalText, RoundsTheExactValueWithHalvesAwayFromZero) {
  struct Case {
    double value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0, "0.0"},
      {-0.0, "0.0"},  // negative zero is not below zero
      {1, "1.0"},
      {-1.5, "-1.5"},
      // Exact halves (held exactly in binary) go away from zero.
      {2.25, "2.3"},
      {-2.25, "-2.3"},
      {0.25, "0.3"},
      {-0.25, "-0.3"},
      {0.75, "0.8"},
      {2.75, "2.8"},
      {1000000000000000.25, "1000000000000000.3"},
      {4503599627370495.5, "4503599627370495.5"},
      // Written halves held a little below the half round down...
      {1.45, "1.4"},
      {0.15, "0.1"},
      {0.35, "0.3"},
      {0.95, "0.9"},
      {9.95, "9.9"},
      {-1.45, "-1.4"},
      {2.675, "2.7"},
      // ...and those held a little above it round up.
      {0.05, "0.1"},
      {0.45, "0.5"},
      {1.05, "1.1"},
      {99.95, "100.0"},
      {-0.45, "-0.5"},
      // A carry runs through every digit.
      {9.96, "10.0"},
      {-99.99, "-100.0"},
      // Small magnitudes: a negative keeps its sign even at zero.
      {0.04, "0.0"},
      {-0.04, "-0.0"},
      {0.049999999999999996, "0.0"},
      {-0.049999999999999996, "-0.0"},
      {std::numeric_limits<double>::denorm_min(), "0.0"},
      {-std::numeric_limits<double>::denorm_min(), "-0.0"},
      {std::numeric_limits<double>::min(), "0.0"},
      // Averages as standings produce them.
      {1.0 / 3, "0.3"},
      {-2.0 / 3, "-0.7"},
      {11.0 / 6, "1.8"},
      {-9.0 / 4, "-2.3"},
      // Whole numbers past 2^53 and 2^64 keep every digit.
      {9007199254740992.0, "9007199254740992.0"},
      {9007199254740994.0, "9007199254740994.0"},
      {18446744073709551616.0, "18446744073709551616.0"},
      {1e21, "1000000000000000000000.0"},
      {-1e22, "-10000000000000000000000.0"},
      {std::ldexp(1.0, 100), "1267650600228229401496703205376.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(oneDecimalText(c.value), c.text) << std::hexfloat << c.value;
  }
}

TEST(OneDecimalText, LargestDoubleHasAllItsDigits) {
  const std::string text = *oneDecimalText(std::numeric_limits<double>::max());
  EXPECT_EQ(text.size(), 311u);  // 309 whole digits, point, tenth
  EXPECT_EQ(text.substr(0, 17), "17976931348623157");
  EXPECT_EQ(text.substr(text.size() - 4), "68.0");
}

TEST(OneDecimalText, HasNoTextForNaNOrTheInfinities) {
  for (double value :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(oneDecimalText(value), std::nullopt) << value;
  }
}

// Every decimal digit of value, as glibc writes it exactly, then rounded to
// tenths by hand, halves away from zero.
std::string expectedText(double value) {
  // 1074 fraction digits hold any double exactly; 309 whole digits at most.
  std::vector<char> buffer(1500);
  std::snprintf(buffer.data(), buffer.size(), "%.1074f", std::fabs(value));
  std::string text = buffer.data();
  const size_t point = text.find('.');
  std::string tenths = text.substr(0, point) + text[point + 1];
  const std::string rest = text.substr(point + 2);
  if (rest[0] >= '5') {
    int i = static_cast<int>(tenths.size()) - 1;
    while (i >= 0 && tenths[i] == '9') tenths[i--] = '0';
    if (i < 0) {
      tenths.insert(0, "1");
    } else {
      ++tenths[i];
    }
  }
  while (tenths.size() > 2 && tenths[0] == '0') tenths.erase(0, 1);
  tenths.insert(tenths.size() - 1, ".");
  return (value < 0 ? "-" : "") + tenths;
}

TEST(OneDecimalText, AgreesWithTheFullExpansionOfRandomDoubles) {
  std::mt19937_64 generator(20260514);
  std::uniform_real_distribution<double> small(-50, 50);
  std::uniform_int_distribution<int> hundredths(-100000, 100000);
  std::vector<double> values;
  for (int i = 0; i < 4000; ++i) {
    // Any bit pattern: every size from subnormal to the largest.
    uint64_t bits = generator();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
    values.push_back(small(generator));
    // Written halves and their neighbours, where rounding is decided.
    const double near = (hundredths(generator) * 10 + 5) / 100.0;
    values.push_back(near);
    values.push_back(std::nextafter(near, 0.0));
    values.push_back(std::nextafter(near, near * 2));
  }
  for (double value : values) {
    ASSERT_EQ(oneDecimalText(value), expectedText(value)) << std::hexfloat << value;
  }
}

}  // namespace
}  // namespace courtlark
