/*
 * Takes an exclusive, non-blocking flock on a lock file inside the data folder and keeps its
 * descriptor for the object's lifetime; the destructor closes it, which releases the lock.
 */
#include "data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace courtlark::live {

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::string& folder,
                                                        Failure& failure) {
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  const std::string file = (std::filesystem::path(folder) / kLockFileName).string();
  // O_CLOEXEC keeps child processes from inheriting the descriptor, and with it the lock.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (code || descriptor < 0) {
    failure = Failure::unwritable;
    if (descriptor >= 0) ::close(descriptor);
    return nullptr;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // EWOULDBLOCK means another holder has the lock; any other error is reported as unwritable.
    failure = errno == EWOULDBLOCK ? Failure::inUse : Failure::unwritable;
    ::close(descriptor);
    return nullptr;
  }
  failure = Failure::none;
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

DataFolderLock::~DataFolderLock() { ::close(descriptor_); }

}  // namespace courtlark::live
