// The HTTP server: one acceptor, one session per connection on its own
// strand, every request answered by the Router; the io_context may run on
// several threads.
//
// What one client can hold is bounded: connections are counted in all and
// per client address, a request must arrive within the idle time, and an
// answer (or a request body) whose transfer makes no progress for the stall
// time is abandoned, so clients that never read cannot pile up.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <string>

#include "connection_limits.hpp"
#include "router.hpp"
#include "settings.hpp"

namespace courtlark::live {

struct SessionTimes {
  std::chrono::seconds idle;
  std::chrono::seconds stall;
};

class HttpServer {
 public:
  HttpServer(boost::asio::io_context& io, std::shared_ptr<Router> router, const Settings& settings);

  // Binds and listens; false with a sentence in `error` when that fails.
  bool listen(const std::string& host, uint16_t port, std::string& error);

  // The port actually bound (useful with port 0).
  uint16_t port() const;

 private:
  void accept();
  void admit(boost::asio::ip::tcp::socket socket);

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer acceptRetry_;
  std::shared_ptr<Router> router_;
  std::shared_ptr<ConnectionLimits> limits_;
  SessionTimes times_;
};

}  // namespace courtlark::live
