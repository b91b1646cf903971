// Only one courtlark-live may serve from a data folder: two would each keep
// their own picture of the shares in memory, and the one that wrote last
// would win, possibly with an older revision. The first to start holds an
// exclusive lock on a file in the folder for as long as it runs; the system
// releases it when the process ends, however it ends.
#pragma once

#include <memory>
#include <string>

namespace courtlark::live {

inline constexpr const char* kLockFileName = "live-shares.lock";

class DataFolderLock {
 public:
  enum class Failure { none, inUse, unwritable };

  // Creates the folder when missing and takes its lock; nothing, with the
  // reason in `failure`, when it cannot.
  static std::unique_ptr<DataFolderLock> acquire(const std::string& folder, Failure& failure);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace courtlark::live
