// How many snapshot bytes one client address may add to the store in the
// last hour. A share's creation adds its whole snapshot; a publish adds only
// what its snapshot grew by, so a desk that republishes its tournament all
// day spends little, while one address can no longer fill the disk with new
// shares. Spending is kept per minute, so an address costs at most one
// entry per minute of the window and is forgotten once its hour has passed.
// Not thread-safe: the ShareService calls it under its own lock.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace courtlark::live {

inline constexpr int64_t kUploadWindowMs = 60 * 60 * 1000;
inline constexpr int64_t kUploadSliceMs = 60 * 1000;

class UploadBudget {
 public:
  explicit UploadBudget(uint64_t bytesPerHour) : bytesPerHour_(bytesPerHour) {}

  // Whether the address may add `bytes` now.
  bool allows(const std::string& address, uint64_t bytes, int64_t now);
  // Counts bytes that were stored.
  void spend(const std::string& address, uint64_t bytes, int64_t now);

 private:
  struct Slice {
    int64_t start;  // ms, a multiple of kUploadSliceMs
    uint64_t bytes;
  };
  struct Spending {
    std::deque<Slice> slices;
    uint64_t total = 0;
  };

  void dropOld(Spending& spending, int64_t now) const;
  void forgetIdle(int64_t now);

  uint64_t bytesPerHour_;
  std::unordered_map<std::string, Spending> spent_;
  int64_t lastSweep_ = 0;
};

}  // namespace courtlark::live
