// courtlark-live: the desk's web build, the live viewer and the live
// sharing service on one origin.
#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <iostream>
#include <thread>
#include <vector>

#include "common/product.hpp"
#include "data_folder_lock.hpp"
#include "hosting_rules_file.hpp"
#include "http_server.hpp"
#include "live_api.hpp"
#include "live_texts.hpp"
#include "router.hpp"
#include "settings.hpp"
#include "share_service.hpp"
#include "share_store.hpp"
#include "store_sweeper.hpp"
#include "stream_hub.hpp"

namespace {

// Every open stream holds a descriptor: take all the system allows.
void raiseDescriptorLimit() {
  // The soft descriptor limit is raised to the hard limit. If getrlimit fails, or the two limits
  // are already equal, nothing changes.
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace courtlark::live;
  // argv[0] is left out, so args holds only the options and their values.
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Help and version are looked for anywhere on the line before any parsing. For example,
  // "--threads 0 --help" prints the usage and exits 0 instead of reporting the bad thread count.
  for (const auto& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << courtlark::kProductName << " live " << courtlark::kProductVersion << "\n";
      return 0;
    }
  }
  // Exit codes: 2 for a bad command line, 1 for a startup failure, and 0 for help, version or a
  // signalled shutdown.
  const ParsedCommandLine parsed = parseCommandLine(args);
  if (!parsed.settings) {
    std::cerr << "courtlark-live: " << parsed.error << "\n" << kUsage;
    return 2;
  }
  const Settings& settings = *parsed.settings;

  // Held until the process ends.
  DataFolderLock::Failure lockFailure = DataFolderLock::Failure::none;
  // The folder lock is taken before the store is opened. An inUse failure picks the "already
  // serving" sentence, and every other failure kind gets the advice to choose another folder.
  const auto folderLock = DataFolderLock::acquire(settings.dataDir, lockFailure);
  if (!folderLock) {
    std::cerr << "courtlark-live: " << texts::kDataFolderPrefix << settings.dataDir
              << (lockFailure == DataFolderLock::Failure::inUse ? texts::kDataFolderInUse
                                                                : texts::kDataFolderAdvice)
              << "\n";
    return 1;
  }
  std::string error;
  auto store = ShareStore::open(settings.dataDir, error);
  if (!store) {
    std::cerr << "courtlark-live: " << texts::kDataFolderPrefix << settings.dataDir
              << texts::kDataFolderAdvice << " (" << error << ")\n";
    return 1;
  }
  // The descriptor limit is raised before the server starts accepting connections, so every
  // connection and stream counts against the higher limit.
  raiseDescriptorLimit();

  boost::asio::io_context io(settings.threads);
  auto shares = std::make_shared<ShareService>(std::move(store), settings);
  // One sweep runs at startup, before the periodic sweeper starts and before the server listens.
  // After that, the sweeper repeats every sweepSeconds.
  sweepEndedShares(*shares);
  std::make_shared<StoreSweeper>(io, shares, std::chrono::seconds(settings.sweepSeconds))->start();
  // The hub gets its own strand on the shared io_context. LiveStream requires its connection to
  // run on that strand.
  auto hub = std::make_shared<StreamHub>(boost::asio::make_strand(io), settings.streamsPerShare,
                                         settings.streamsPerAddress, settings.streamsTotal);
  auto api = std::make_shared<LiveApi>(settings, shares, hub);
  // The build's rules are read once; a new build takes a restart to change them.
  HostingRuleFiles rules = loadHostingRuleFiles(settings.webDir, std::cerr);
  HttpServer server(io, std::make_shared<Router>(settings, api, std::move(rules)), settings);
  if (!server.listen(settings.host, settings.port, error)) {
    std::cerr << "courtlark-live: " << error << "\n";
    return 1;
  }
  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  // Only the first SIGINT or SIGTERM is awaited. It stops io, so every io.run() returns, the
  // helper threads are joined and main returns 0.
  signals.async_wait([&io](const boost::system::error_code&, int) { io.stop(); });
  std::cout << "Courtlark is serving http://" << settings.host << ":" << server.port() << "/"
            << std::endl;

  std::vector<std::thread> helpers;
  // Starting from 1 makes threads-1 helpers, plus the main thread below, so settings.threads
  // threads in all run io. With --threads 1 there are no helpers.
  for (int i = 1; i < settings.threads; ++i) helpers.emplace_back([&io] { io.run(); });
  io.run();
  for (auto& helper : helpers) helper.join();
  return 0;
}
