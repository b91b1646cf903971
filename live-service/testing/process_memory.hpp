// The resident memory of a process, as the tests and benchmarks of the
// service watch it.
#pragma once

#include <fstream>
#include <string>
#include <sys/types.h>

namespace courtlark::live::testing {

// VmRSS of /proc/<pid>/status in KiB; -1 when the process cannot be read.
inline long residentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace courtlark::live::testing
