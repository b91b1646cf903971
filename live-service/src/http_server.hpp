// The HTTP server: one acceptor, one session per connection on its own
// strand, every request answered by the Router; the io_context may run on
// several threads.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <string>

#include "router.hpp"

namespace courtlark::live {

class HttpServer {
 public:
  HttpServer(boost::asio::io_context& io, std::shared_ptr<Router> router);

  // Binds and listens; false with a sentence in `error` when that fails.
  bool listen(const std::string& host, uint16_t port, std::string& error);

  // The port actually bound (useful with port 0).
  uint16_t port() const;

 private:
  void accept();

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::shared_ptr<Router> router_;
};

}  // namespace courtlark::live
