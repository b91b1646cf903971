/*
 * Tracks each address's stored bytes in minute slices over a rolling hour; allows checks without
 * spending, and spend records bytes after they are stored.
 */
#include "upload_budget.hpp"

namespace courtlark::live {

void UploadBudget::dropOld(Spending& spending, int64_t now) const {
  // A slice goes once its start is a full window old: a slice started at 0 is dropped at now =
  // 3,600,000.
  while (!spending.slices.empty() && now - spending.slices.front().start >= kUploadWindowMs) {
    spending.total -= spending.slices.front().bytes;
    spending.slices.pop_front();
  }
}

bool UploadBudget::allows(const std::string& address, uint64_t bytes, int64_t now) {
  // Idle addresses are pruned at most once per window.
  if (now - lastSweep_ >= kUploadWindowMs) forgetIdle(now);
  const auto found = spent_.find(address);
  if (found == spent_.end()) return bytes <= bytesPerHour_;
  dropOld(found->second, now);
  return found->second.total + bytes <= bytesPerHour_;
}

void UploadBudget::spend(const std::string& address, uint64_t bytes, int64_t now) {
  if (bytes == 0) return;
  Spending& spending = spent_[address];
  dropOld(spending, now);
  // Rounds down to the minute: now = 125,000 lands in the slice starting at 120,000.
  const int64_t start = now - now % kUploadSliceMs;
  if (spending.slices.empty() || spending.slices.back().start != start) {
    spending.slices.push_back({start, 0});
  }
  spending.slices.back().bytes += bytes;
  spending.total += bytes;
}

void UploadBudget::forgetIdle(int64_t now) {
  lastSweep_ = now;
  for (auto it = spent_.begin(); it != spent_.end();) {
    dropOld(it->second, now);
    it = it->second.slices.empty() ? spent_.erase(it) : std::next(it);
  }
}

}  // namespace courtlark::live
