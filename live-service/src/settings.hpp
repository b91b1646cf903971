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
// The reference tournament (1,024 teams, 3,584 pool matches, an eight-team
// bracket per division), every match scored, publishes a body of 1,570,221
// bytes (live-service/bench/snapshot-size.mjs); twice that leaves room for
// longer names and larger brackets.
inline constexpr uint64_t kDefaultMaxBodyBytes = 3 * 1024 * 1024;
inline constexpr int kDefaultCreationsPerMinute = 30;
inline constexpr int kDefaultStreamsPerShare = 5000;
inline constexpr int kDefaultStreamsTotal = 10000;
// One viewer link must not take every stream of a share; a club's wifi
// behind one address still fits.
inline constexpr int kDefaultStreamsPerAddress = 50;
// The store in all (snapshots and share records), and what one client
// address may add to it in an hour.
inline constexpr uint64_t kDefaultMaxStoreBytes = 1024ULL * 1024 * 1024;
inline constexpr uint64_t kDefaultAddressBytesPerHour = 32ULL * 1024 * 1024;
// Ended shares are kept without their snapshot this long, so that viewers
// are told "revoked" or "expired" rather than "does not exist".
inline constexpr int64_t kDefaultRetentionSeconds = 7 * 24 * 60 * 60;
// How often ended shares are swept from the store (also once at start).
inline constexpr int kDefaultSweepSeconds = 10 * 60;
// A stream idle this long is pinged; one that does not answer within the
// same time again is closed.
inline constexpr int kDefaultPingSeconds = 30;
inline constexpr int kDefaultThreads = 2;
// Open HTTP connections, in all and from one client address (a venue's
// spectators may share one address behind its router). Viewer streams are
// counted by their own limits.
inline constexpr int kDefaultMaxConnections = 4096;
inline constexpr int kDefaultConnectionsPerAddress = 256;
// A connection that sends no request for this long is closed.
inline constexpr int kDefaultIdleSeconds = 30;
// An answer whose writing makes no progress for this long is abandoned.
inline constexpr int kDefaultStallSeconds = 10;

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
  int streamsPerAddress = kDefaultStreamsPerAddress;
  uint64_t maxStoreBytes = kDefaultMaxStoreBytes;
  uint64_t addressBytesPerHour = kDefaultAddressBytesPerHour;
  int64_t retentionSeconds = kDefaultRetentionSeconds;
  int sweepSeconds = kDefaultSweepSeconds;
  int pingSeconds = kDefaultPingSeconds;
  int threads = kDefaultThreads;
  int maxConnections = kDefaultMaxConnections;
  int connectionsPerAddress = kDefaultConnectionsPerAddress;
  int idleSeconds = kDefaultIdleSeconds;
  int stallSeconds = kDefaultStallSeconds;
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
    "  --max-body-bytes N         largest request body (default 3145728, 3 MiB)\n"
    "  --creations-per-minute N   new shares per client address per minute\n"
    "                             (default 30)\n"
    "  --streams-per-share N      open viewer streams per share (default 5000)\n"
    "  --streams-total N          open viewer streams in all (default 10000)\n"
    "  --streams-per-address N    open viewer streams per client address (default 50)\n"
    "  --max-store-bytes N        snapshots and share records stored in all\n"
    "                             (default 1073741824, 1 GiB)\n"
    "  --address-bytes-per-hour N bytes one client address may add to the store\n"
    "                             per hour (default 33554432, 32 MiB)\n"
    "  --retention-seconds N      how long an ended share is remembered, without\n"
    "                             its snapshot (default 604800, 7 days)\n"
    "  --sweep-seconds N          how often ended shares are swept (default 600)\n"
    "  --ping-seconds N           ping idle viewer streams after N seconds\n"
    "                             (default 30)\n"
    "  --threads N                threads serving requests (default 2)\n"
    "  --max-connections N        open HTTP connections in all (default 4096)\n"
    "  --connections-per-address N\n"
    "                             open HTTP connections from one client address\n"
    "                             (default 256)\n"
    "  --idle-seconds N           close a connection that sends nothing for N\n"
    "                             seconds (default 30)\n"
    "  --stall-seconds N          close a connection whose answer makes no\n"
    "                             progress for N seconds (default 10)\n"
    "  --help, --version\n";

}  // namespace courtlark::live
