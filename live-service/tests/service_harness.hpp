// Runs the real courtlark-live on a free loopback port with its own data
// folder, and talks to it the way the desk and the viewer do: JSON requests
// and WebSocket streams.
#pragma once

#include <sys/types.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"

namespace courtlark::live::testing {

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// Runs the program to its end (for --help and startup failures).
RunResult runToEnd(const std::vector<std::string>& args);

class RunningService {
 public:
  // Starts the program with `--listen 127.0.0.1:0 --data DATA` and the extra
  // arguments, and waits for its "serving" line.
  RunningService(const std::filesystem::path& dataFolder, std::vector<std::string> extraArgs = {});
  ~RunningService();
  RunningService(const RunningService&) = delete;

  void stop();
  uint16_t port() const { return port_; }
  pid_t pid() const { return pid_; }
  // What the program wrote up to its "serving" line (warnings included).
  const std::string& startupOutput() const { return startupOutput_; }

 private:
  pid_t pid_ = -1;
  uint16_t port_ = 0;
  std::string startupOutput_;
};

struct HttpAnswer {
  unsigned status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  Json json() const;
};

// The status, headers (names in lower case) and body of a parsed answer.
HttpAnswer answerOf(const boost::beast::http::response<boost::beast::http::string_body>& response);

HttpAnswer request(uint16_t port, const std::string& method, const std::string& target,
                   const std::map<std::string, std::string>& headers = {},
                   const std::optional<std::string>& body = std::nullopt);

// A share as the desk knows it after creating it.
struct CreatedShare {
  std::string shareId;
  std::string publisherCapability;
  std::string viewerCapability;
  std::string viewerUrl;
  HttpAnswer answer;
};
CreatedShare createShare(uint16_t port, const Json& snapshot,
                         const std::map<std::string, std::string>& headers = {});

// A publish body as the desk sends it.
std::string publishBody(int64_t revision, const std::string& contentHash, const Json& snapshot);
HttpAnswer publish(uint16_t port, const CreatedShare& share, int64_t revision,
                   const std::string& contentHash, const Json& snapshot);
HttpAnswer fetchSnapshot(uint16_t port, const std::string& shareId, const std::string& capability);
HttpAnswer revoke(uint16_t port, const CreatedShare& share);

// A viewer's stream.
class ViewerStream {
 public:
  // Opens the stream; throws with the handshake's error when it is refused.
  ViewerStream(uint16_t port, const std::string& shareId, const std::string& subprotocol);

  // The subprotocol the service chose.
  const std::string& acceptedSubprotocol() const { return accepted_; }

  // The next text frame as JSON, or nothing when none came in time or the
  // stream has closed.
  std::optional<Json> next(std::chrono::milliseconds wait = std::chrono::milliseconds(3000));
  // True once the service has closed the stream.
  bool closedByService(std::chrono::milliseconds wait = std::chrono::milliseconds(3000));

  // Pings received (and answered) while reading.
  int pingsSeen() const { return pings_; }

 private:
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
  std::string accepted_;
  int pings_ = 0;
};

// The status of a refused stream handshake, 0 when it was accepted.
unsigned streamRefusal(uint16_t port, const std::string& shareId, const std::string& subprotocol);

}  // namespace courtlark::live::testing
