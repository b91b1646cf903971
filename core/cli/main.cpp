// courtlark-core: the core's door on the command line.
//
//   courtlark-core invoke OP     arguments as JSON on standard input,
//                                the answer object on standard output
//   courtlark-core list          every operation's name
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "api/registry.hpp"
#include "common/product.hpp"

namespace {

// Exit status 0 is for help, version, list and an operation whose answer is ok, 1 is for an answer
// that is not ok, and 2 is for a command line of the wrong shape.
constexpr int kExitOk = 0;
constexpr int kExitOperationFailed = 1;
constexpr int kExitUsage = 2;

// Printed to standard output when asked for with --help or -h, and to standard error when the
// command line is wrong.
constexpr const char* kUsage =
    "Usage: courtlark-core invoke OPERATION < arguments.json\n"
    "       courtlark-core list\n"
    "       courtlark-core --help | --version\n"
    "\n"
    "Runs one operation of the Courtlark core. The arguments are one JSON object\n"
    "read from standard input; the answer, {\"ok\":true,\"value\":...} or\n"
    "{\"ok\":false,\"error\":...}, is written to standard output. The exit status\n"
    "is 0 when the operation succeeded and 1 when it failed.\n";

}  // namespace

int main(int argc, char** argv) {
  using courtlark::coreRegistry;
  if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::cout << kUsage;
    return kExitOk;
  }
  if (argc == 2 && !std::strcmp(argv[1], "--version")) {
    std::cout << courtlark::kProductName << " core " << courtlark::kProductVersion << "\n";
    return kExitOk;
  }
  if (argc == 2 && !std::strcmp(argv[1], "list")) {
    for (const auto& name : coreRegistry().names()) std::cout << name << "\n";
    return kExitOk;
  }
  // Reached only when no one-word command matched, so anything but exactly "invoke OPERATION" is a
  // usage error.
  if (argc != 3 || std::strcmp(argv[1], "invoke") != 0) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  std::ios::sync_with_stdio(false);
  // Standard input is read to its end, whatever its size, and passed on as it stands; empty input
  // becomes an empty string.
  const std::string input{std::istreambuf_iterator<char>(std::cin),
                          std::istreambuf_iterator<char>()};
  const std::string answer = coreRegistry().invoke(argv[2], input);
  std::cout << answer << "\n";
  // Calling rfind from position 0 only tests whether the answer starts with {"ok":true. Any other
  // opening counts as a failed operation.
  return answer.rfind("{\"ok\":true", 0) == 0 ? kExitOk : kExitOperationFailed;
}
