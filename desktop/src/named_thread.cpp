/*
 * Runs work on a new pthread with a requested stack size and name, blocking until it returns. The
 * job record lives on the caller's stack and points at the caller's function; both stay valid
 * because the call joins before returning.
 */
#include "named_thread.hpp"

#include <pthread.h>

#include <string>

namespace courtlark::desktop {
namespace {

// Linux allows 16 bytes for a thread name, including the terminating NUL.
constexpr std::size_t kMaxThreadName = 15;

struct Job {
  std::string name;
  const std::function<void()>* work;
};

void* runJob(void* data) {
  const auto* job = static_cast<const Job*>(data);
  pthread_setname_np(pthread_self(), job->name.c_str());
  (*job->work)();
  return nullptr;
}

}  // namespace

ThreadRun runOnNamedThread(const char* name, std::size_t stackBytes,
                           const std::function<void()>& work) {
  Job job{std::string(name).substr(0, kMaxThreadName), &work};
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return ThreadRun::NotCreated;
  pthread_t thread;
  // Short-circuits: a rejected stack size, such as one below the platform minimum, skips creation.
  // The attributes are destroyed either way.
  const bool created = pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
                       pthread_create(&thread, &attributes, runJob, &job) == 0;
  pthread_attr_destroy(&attributes);
  if (!created) return ThreadRun::NotCreated;
  // Joining keeps job alive for the thread and makes the call synchronous.
  pthread_join(thread, nullptr);
  return ThreadRun::Finished;
}

}  // namespace courtlark::desktop
