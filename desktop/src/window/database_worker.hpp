// The one thread on which the host touches the database. Jobs run in the
// order they were posted, so the page's saves reach the file in the order
// it made them; each job hands its answer back to the GTK main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace courtlark::desktop {

class DatabaseWorker {
 public:
  DatabaseWorker();
  // Finishes the jobs already posted, then ends the thread.
  ~DatabaseWorker();
  DatabaseWorker(const DatabaseWorker&) = delete;
  DatabaseWorker& operator=(const DatabaseWorker&) = delete;

  void post(std::function<void()> job);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

// Runs `task` on the GTK main thread at its next turn.
void runOnMainThread(std::function<void()> task);

}  // namespace courtlark::desktop
