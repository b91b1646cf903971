// How many shares one client address may start per minute. A sliding window
// of the last minute's creations per address; addresses whose window has
// emptied are forgotten on the way, so the table stays small.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace courtlark::live {

inline constexpr int64_t kCreationWindowMs = 60 * 1000;

class CreationLimiter {
 public:
  explicit CreationLimiter(int perMinute) : perMinute_(perMinute) {}

  // Counts a creation and says whether it is within the limit.
  bool allow(const std::string& address, int64_t now);

 private:
  void forgetIdle(int64_t now);

  int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<int64_t>> recent_;
  int64_t lastSweep_ = 0;
};

}  // namespace courtlark::live
