// The hourly budget of bytes per address, on a clock the test sets: the hour
// slides by the minute, and each address has its own budget.
#include <gtest/gtest.h>

#include "upload_budget.hpp"

namespace courtlark::live {
namespace {

constexpr int64_t kMinute = 60 * 1000;
// A whole number of minutes in ms, so the minute steps line up with the start.
constexpr int64_t kStart = 1'000'000 * kMinute;

TEST(UploadBudget, AnHourSlidesByTheMinute) {
  UploadBudget budget(1000);
  // 600 bytes at the start and 300 half an hour later: 900 of the 1000 count until the first
  // spending leaves the hour.
  budget.spend("10.0.0.1", 600, kStart);
  budget.spend("10.0.0.1", 300, kStart + 30 * kMinute);
  struct Case {
    const char* what;
    const char* address;
    uint64_t bytes;
    int64_t at;
    bool allowed;
  };
  // At minute 59 both spendings count, so 100 fits and 101 does not. At minute 60 the 600 from
  // minute 0 has left, so 700 fits; by minute 90 the 300 has left too. A request over 1000 never
  // fits.
  const std::vector<Case> cases = {
      {"what is left of the hour", "10.0.0.1", 100, kStart + 59 * kMinute, true},
      {"one byte more", "10.0.0.1", 101, kStart + 59 * kMinute, false},
      {"another address", "10.0.0.2", 1000, kStart + 59 * kMinute, true},
      {"a request larger than the budget", "10.0.0.2", 1001, kStart, false},
      {"the first minute has left the hour", "10.0.0.1", 700, kStart + 60 * kMinute, true},
      {"but not the second spending", "10.0.0.1", 701, kStart + 60 * kMinute, false},
      {"both have left", "10.0.0.1", 1000, kStart + 90 * kMinute, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(budget.allows(c.address, c.bytes, c.at), c.allowed) << c.what;
  }
}

TEST(UploadBudget, AskingSpendsNothing) {
  UploadBudget budget(1000);
  // allows records nothing, so five asks for the whole budget all pass. A zero spend changes
  // nothing, but one byte more makes 1001, over the budget.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(budget.allows("10.0.0.1", 1000, kStart + i));
  budget.spend("10.0.0.1", 0, kStart);
  EXPECT_TRUE(budget.allows("10.0.0.1", 1000, kStart));
  budget.spend("10.0.0.1", 1, kStart);
  EXPECT_FALSE(budget.allows("10.0.0.1", 1000, kStart));
}

}  // namespace
}  // namespace courtlark::live
