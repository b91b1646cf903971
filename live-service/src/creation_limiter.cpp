/*
 * Holds each address's creation times within the last window; allow drops the expired ones and
 * refuses once perMinute remain.
 */
#include "creation_limiter.hpp"

namespace courtlark::live {

bool CreationLimiter::allow(const std::string& address, int64_t now) {
  std::lock_guard lock(mutex_);
  if (now - lastSweep_ >= kCreationWindowMs) forgetIdle(now);
  auto& times = recent_[address];
  while (!times.empty() && now - times.front() >= kCreationWindowMs) times.pop_front();
  // Refusals are not recorded: with perMinute 3 and creations at 0, 10 and 20 seconds, a call at
  // 60 seconds is allowed once the one at 0 has expired.
  if (static_cast<int>(times.size()) >= perMinute_) return false;
  times.push_back(now);
  return true;
}

void CreationLimiter::forgetIdle(int64_t now) {
  lastSweep_ = now;
  for (auto it = recent_.begin(); it != recent_.end();) {
    if (it->second.empty() || now - it->second.back() >= kCreationWindowMs) {
      it = recent_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace courtlark::live
