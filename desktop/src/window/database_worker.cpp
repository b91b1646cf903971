#include "database_worker.hpp"

#include <glib.h>
#include <pthread.h>

namespace courtlark::desktop {
namespace {

constexpr const char* kThreadName = "courtlark-db";

gboolean runTask(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void deleteTask(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

DatabaseWorker::DatabaseWorker() : thread_([this] { run(); }) {}

DatabaseWorker::~DatabaseWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void DatabaseWorker::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void DatabaseWorker::run() {
  pthread_setname_np(pthread_self(), kThreadName);
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

void runOnMainThread(std::function<void()> task) {
  // Always through a source on the default context: g_main_context_invoke
  // would run the task right here on this thread whenever the main loop
  // does not hold the context at that moment.
  g_idle_add_full(G_PRIORITY_DEFAULT, runTask, new std::function<void()>(std::move(task)),
                  deleteTask);
}

}  // namespace courtlark::desktop
