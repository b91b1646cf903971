// A client that sends exactly the bytes it is given, from a chosen loopback
// address, and reads (or does not read) the answer as a test needs: for
// malformed requests, clients that never read, and connection limits.
#pragma once

#include <sys/types.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "process_memory.hpp"
#include "service_harness.hpp"

namespace courtlark::live::testing {

class RawClient {
 public:
  // Connects from `from` (any 127.x.y.z); a small `receiveBufferBytes`
  // makes a client that can hardly take anything in.
  RawClient(uint16_t port, const std::string& from = "127.0.0.1", int receiveBufferBytes = 0);

  void send(const std::string& bytes);
  // The next answer, or nothing when the connection ended without one.
  std::optional<HttpAnswer> readAnswer();
  // Reads the first bytes of an answer and no more.
  std::string readSome(size_t bytes);
  // True when the service closes the connection (or resets it) in time.
  bool closedByService(std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
  void close();

 private:
  bool fill(std::chrono::steady_clock::time_point deadline, bool& ended);

  boost::asio::io_context io_;
  boost::asio::ip::tcp::socket socket_;
  boost::beast::flat_buffer buffer_;
};

// A request for `target` as a browser would send it.
std::string getRequest(const std::string& target, const std::string& extraHeaders = "");

}  // namespace courtlark::live::testing
