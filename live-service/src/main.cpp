// courtlark-live: the desk's web build, the live viewer and the live
// sharing service on one origin.
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <iostream>
#include <vector>

#include "common/product.hpp"
#include "http_server.hpp"
#include "router.hpp"
#include "settings.hpp"

int main(int argc, char** argv) {
  using namespace courtlark::live;
  const std::vector<std::string> args(argv + 1, argv + argc);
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
  const ParsedCommandLine parsed = parseCommandLine(args);
  if (!parsed.settings) {
    std::cerr << "courtlark-live: " << parsed.error << "\n" << kUsage;
    return 2;
  }
  const Settings& settings = *parsed.settings;

  boost::asio::io_context io;
  HttpServer server(io, std::make_shared<Router>(settings));
  std::string error;
  if (!server.listen(settings.host, settings.port, error)) {
    std::cerr << "courtlark-live: " << error << "\n";
    return 1;
  }
  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&io](const boost::system::error_code&, int) { io.stop(); });
  std::cout << "Courtlark is serving http://" << settings.host << ":" << server.port() << "/"
            << std::endl;
  io.run();
  return 0;
}
