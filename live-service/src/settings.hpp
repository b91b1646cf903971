// What courtlark-live is told on its command line, with the defaults that
// let `make run` serve the desk, the viewer and the service on one origin.
// Every limit of the service is one of these settings.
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
// The origin of the page inside the desktop window, served from its app://
// scheme.
inline constexpr const char* kDefaultDesktopOrigin = "app://courtlark";

inline constexpr int64_t kDefaultShareLifetimeSeconds = 72 * 60 * 60;
inline constexpr uint64_t kDefaultMaxBodyBytes = 4 * 1024 * 1024;
inline constexpr int kDefaultCreationsPerMinute = 30;
inline constexpr int kDefaultStreamsPerShare = 5000;
inline constexpr int kDefaultStreamsTotal = 10000;
// A stream idle this long is pinged; one that does not answer within the
// same time again is closed.
inline constexpr int kDefaultPingSeconds = 30;
inline constexpr int kDefaultThreads = 2;

struct Settings {
  std::string host = kDefaultHost;
  uint16_t port = kDefaultPort;
  std::string webDir = kDefaultWebDir;
  std::string dataDir = kDefaultDataDir;
  std::string publicOrigin = kDefaultPublicOrigin;
  std::string desktopOrigin = kDefaultDesktopOrigin;
  int64_t shareLifetimeSeconds = kDefaultShareLifetimeSeconds;
  uint64_t maxBodyBytes = kDefaultMaxBodyBytes;
  int creationsPerMinute = kDefaultCreationsPerMinute;
  int streamsPerShare = kDefaultStreamsPerShare;
  int streamsTotal = kDefaultStreamsTotal;
  int pingSeconds = kDefaultPingSeconds;
  int threads = kDefaultThreads;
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
    "                      [--public-origin URL] [options]\n"
    "\n"
    "Serves the Courtlark web build and the live sharing service.\n"
    "\n"
    "  --listen HOST:PORT         address to listen on (default 127.0.0.1:8080;\n"
    "                             port 0 picks a free port)\n"
    "  --web DIR                  folder of the web build (default dist/web)\n"
    "  --data DIR                 folder of the share store (default build/live-data)\n"
    "  --public-origin URL        origin that viewer links name\n"
    "                             (default http://127.0.0.1:8080)\n"
    "  --desktop-origin ORIGIN    origin of the desktop window allowed to call\n"
    "                             the service (default app://courtlark)\n"
    "  --share-lifetime SECONDS   how long a share lives (default 259200, 72 hours)\n"
    "  --max-body-bytes N         largest request body (default 4194304, 4 MiB)\n"
    "  --creations-per-minute N   new shares per client address per minute\n"
    "                             (default 30)\n"
    "  --streams-per-share N      open viewer streams per share (default 5000)\n"
    "  --streams-total N          open viewer streams in all (default 10000)\n"
    "  --ping-seconds N           ping idle viewer streams after N seconds\n"
    "                             (default 30)\n"
    "  --threads N                threads serving requests (default 2)\n"
    "  --help, --version\n";

}  // namespace courtlark::live
