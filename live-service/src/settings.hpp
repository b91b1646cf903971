// What courtlark-live is told on its command line, with the defaults that
// let `make run` serve the desk, the viewer and the service on one origin.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace courtlark::live {

inline constexpr const char* kDefaultHost = "127.0.0.1";
inline constexpr uint16_t kDefaultPort = 8080;
inline constexpr const char* kDefaultWebDir = "dist/web";
inline constexpr const char* kDefaultDataDir = "build/live-data";
inline constexpr const char* kDefaultPublicOrigin = "http://127.0.0.1:8080";

struct Settings {
  std::string host = kDefaultHost;
  uint16_t port = kDefaultPort;
  std::string webDir = kDefaultWebDir;
  std::string dataDir = kDefaultDataDir;
  std::string publicOrigin = kDefaultPublicOrigin;
};

// The settings of a command line, or the sentence that says what is wrong
// with it. `--help` and `--version` are answered by the caller.
struct ParsedCommandLine {
  std::optional<Settings> settings;
  std::string error;
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

inline constexpr const char* kUsage =
    "Usage: courtlark-live [--listen HOST:PORT] [--web DIR] [--data DIR]\n"
    "                      [--public-origin URL]\n"
    "\n"
    "Serves the Courtlark web build and the live sharing service.\n"
    "\n"
    "  --listen HOST:PORT   address to listen on (default 127.0.0.1:8080)\n"
    "  --web DIR            folder of the web build (default dist/web)\n"
    "  --data DIR           folder of the share store (default build/live-data)\n"
    "  --public-origin URL  origin that viewer links name\n"
    "                       (default http://127.0.0.1:8080)\n"
    "  --help, --version\n";

}  // namespace courtlark::live
