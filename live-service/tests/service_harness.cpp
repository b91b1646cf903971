/*
 * Starts the real binary as a child process with posix_spawn, its standard output and error on one
 * pipe, and reads that pipe until the "serving" line reveals the port the system chose.
 * RunningService keeps the child's pid until stop() sends SIGTERM and reaps it, while runToEnd
 * reads all output and waits for the exit, killing the child once the ten-second deadline passes.
 * request opens a fresh loopback connection for each HTTP/1.1 exchange, and answerOf turns the
 * reply into an HttpAnswer. createShare, publish, fetchSnapshot and revoke build the service's
 * JSON calls on top of request. ViewerStream holds one WebSocket, limits each read with a socket
 * receive timeout and counts the pings it sees.
 */
#include "service_harness.hpp"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <random>
#include <regex>
#include <stdexcept>

#include "sha256.hpp"

// Passed to posix_spawn so that the child inherits the test process's environment.
extern char** environ;

namespace courtlark::live::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Shared by the wait for the "serving" line and by runToEnd, which reads output and waits for the
// exit against a single deadline.
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr int kRequestTimeoutSeconds = 10;

// Splits the wait into seconds and microseconds: 3000 ms gives 3 s and 0 µs, 1500 ms gives 1 s and
// 500000 µs. SO_RCVTIMEO makes a blocking read on the socket fail after that wait, and this is
// what bounds Beast's synchronous reads here.
void setReceiveTimeout(int fd, std::chrono::milliseconds wait) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(wait.count() / 1000);
  tv.tv_usec = static_cast<suseconds_t>((wait.count() % 1000) * 1000);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

struct Spawned {
  pid_t pid;
  int output;  // read end of the child's stdout and stderr
};

// argv[0] is the binary path, followed by the caller's arguments in order. The parent gets back
// the child's pid and the read end of the pipe.
Spawned spawnService(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output and error both go to the pipe's write end, so warnings and errors arrive in
  // one stream.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  // The child does not keep the read end open.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> all = {COURTLARK_LIVE_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The char pointers point into `all`, which stays alive until posix_spawn has returned.
  for (auto& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, COURTLARK_LIVE_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write end so that a read sees end of file once the child's copies are
  // closed. If the parent kept it, readSome would only ever stop at the deadline.
  close(fds[1]);
  if (failed != 0) {
    close(fds[0]);
    throw std::runtime_error("cannot start " COURTLARK_LIVE_BINARY);
  }
  return {pid, fds[0]};
}

// Reads what is available within the deadline; false at end of output.
bool readSome(int fd, std::string& into, std::chrono::steady_clock::time_point deadline) {
  // The time left is worked out on every call, so a loop of calls shares the caller's one
  // deadline.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  pollfd entry{fd, POLLIN, 0};
  // A poll timeout (0) and a poll error (negative) both end the reading, the same as end of
  // output.
  if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) return false;
  char chunk[4096];
  const ssize_t got = read(fd, chunk, sizeof chunk);
  if (got <= 0) return false;
  into.append(chunk, static_cast<size_t>(got));
  return true;
}

}  // namespace

// The pid and a random number in the name keep folders apart across parallel test processes and
// across several folders in one process.
TempFolder::TempFolder() {
  std::random_device device;
  path_ = std::filesystem::temp_directory_path() /
          ("courtlark-live-test-" + std::to_string(getpid()) + "-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // Errors are collected rather than thrown, so the destructor never throws.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// If the child is still running at the deadline, it is killed and reaped, and exitCode stays at
// its default of -1.
RunResult runToEnd(const std::vector<std::string>& args) {
  Spawned child = spawnService(args);
  RunResult result;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (readSome(child.output, result.output, deadline)) {
  }
  close(child.output);
  int status = 0;
  // Checks the exit every 10 ms without blocking, so the same deadline applies to the exit as to
  // the reading.
  while (waitpid(child.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &status, 0);
      return result;
    }
    usleep(10 * 1000);
  }
  // An end by signal leaves exitCode at -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

RunningService::RunningService(const std::filesystem::path& dataFolder,
                               std::vector<std::string> extraArgs) {
  // Port 0 lets the system pick a free port. `--web` points at a subfolder of the data folder that
  // this code does not create.
  std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--data", dataFolder.string(),
                                   "--web", dataFolder.string() + "/no-web-build"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  Spawned child = spawnService(args);
  pid_ = child.pid;
  std::string output;
  const std::regex serving(R"(serving http://127\.0\.0\.1:(\d+)/)");
  std::smatch match;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  // The whole output gathered so far is searched again after each read, because the "serving" line
  // can arrive split across reads.
  while (!std::regex_search(output, match, serving)) {
    if (!readSome(child.output, output, deadline)) {
      close(child.output);
      // The child is killed and reaped here, because the destructor does not run when the
      // constructor throws.
      stop();
      throw std::runtime_error("courtlark-live did not start: " + output);
    }
  }
  close(child.output);
  port_ = static_cast<uint16_t>(std::stoi(match[1].str()));
  startupOutput_ = std::move(output);
}

RunningService::~RunningService() { stop(); }

void RunningService::stop() {
  // pid_ is reset after the first stop, so a later call, such as the destructor's after an
  // explicit stop(), does nothing.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

Json HttpAnswer::json() const {
  auto parsed = parseJsonText(body);
  if (!parsed) throw std::runtime_error("the answer is not JSON: " + body);
  return *parsed;
}

// Each call uses its own io_context and socket. The version number 11 means HTTP/1.1.
HttpAnswer request(uint16_t port, const std::string& method, const std::string& target,
                   const std::map<std::string, std::string>& headers,
                   const std::optional<std::string>& body) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  setReceiveTimeout(socket.native_handle(), std::chrono::seconds(kRequestTimeoutSeconds));
  http::request<http::string_body> message{http::string_to_verb(method), target, 11};
  message.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  // set() replaces an existing field, so a caller's "Host" entry would override the one set just
  // above.
  for (const auto& [name, value] : headers) message.set(name, value);
  if (body) {
    message.body() = *body;
    // Only requests with a body get a Content-Length, which is computed from that body.
    message.prepare_payload();
  }
  http::write(socket, message);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 * 1024 * 1024);
  // A HEAD answer announces a length but sends no body; skip tells the parser not to wait for one.
  if (method == "HEAD") parser.skip(true);
  http::read(socket, buffer, parser);
  return answerOf(parser.get());
}

// Header names are lowered one character at a time. When a name repeats, the last value wins in
// the map.
HttpAnswer answerOf(const http::response<http::string_body>& response) {
  HttpAnswer answer;
  answer.status = response.result_int();
  for (const auto& field : response) {
    std::string name(field.name_string());
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    answer.headers[name] = std::string(field.value());
  }
  answer.body = response.body();
  return answer;
}

CreatedShare createShare(uint16_t port, const Json& snapshot,
                         const std::map<std::string, std::string>& headers) {
  Json body = Json::object();
  body["initialSnapshot"] = snapshot;
  auto all = headers;
  // emplace leaves any Content-Type or Accept the caller passed untouched.
  all.emplace("Content-Type", "application/json");
  all.emplace("Accept", "application/json");
  CreatedShare share;
  share.answer = request(port, "POST", "/api/live/shares", all, dumpCompact(body));
  // On a non-2xx status only `answer` is filled, and the ids and capabilities stay empty.
  if (share.answer.status / 100 != 2) return share;
  const Json answer = share.answer.json();
  share.shareId = answer.at("shareId").get<std::string>();
  share.publisherCapability = answer.at("publisherCapability").get<std::string>();
  share.viewerUrl = answer.at("viewerUrl").get<std::string>();
  // The viewer capability is whatever follows '#'. Without a '#', npos + 1 wraps to 0 and the
  // whole URL is taken.
  share.viewerCapability = share.viewerUrl.substr(share.viewerUrl.find('#') + 1);
  return share;
}

std::string publishBody(int64_t revision, const std::string& contentHash, const Json& snapshot) {
  Json body = Json::object();
  body["schemaVersion"] = 1;
  body["clientRevision"] = revision;
  body["contentHash"] = contentHash;
  body["snapshot"] = snapshot;
  return dumpCompact(body);
}

HttpAnswer publish(uint16_t port, const CreatedShare& share, int64_t revision,
                   const std::string& contentHash, const Json& snapshot) {
  // Publishing authenticates with the publisher capability as a bearer token.
  return request(port, "PUT", "/api/live/shares/" + share.shareId + "/snapshot",
                 {{"Authorization", "Bearer " + share.publisherCapability},
                  {"Content-Type", "application/json"}},
                 publishBody(revision, contentHash, snapshot));
}

// The caller chooses the capability, so the same call can test both viewer access and other
// access.
HttpAnswer fetchSnapshot(uint16_t port, const std::string& shareId, const std::string& capability) {
  return request(port, "GET", "/api/live/shares/" + shareId + "/snapshot",
                 {{"Authorization", "Bearer " + capability}, {"Accept", "application/json"}});
}

HttpAnswer revoke(uint16_t port, const CreatedShare& share) {
  return request(port, "POST", "/api/live/shares/" + share.shareId + "/revoke",
                 {{"Authorization", "Bearer " + share.publisherCapability}});
}

ViewerStream::ViewerStream(uint16_t port, const std::string& shareId,
                           const std::string& subprotocol)
    : ws_(io_) {
  ws_.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  setReceiveTimeout(ws_.next_layer().native_handle(), std::chrono::seconds(kRequestTimeoutSeconds));
  // The decorator adds the requested subprotocol to the upgrade request. The handshake throws if
  // the service refuses.
  ws_.set_option(websocket::stream_base::decorator([subprotocol](websocket::request_type& request) {
    request.set(http::field::sec_websocket_protocol, subprotocol);
  }));
  websocket::response_type response;
  ws_.handshake(response, "127.0.0.1:" + std::to_string(port),
                "/api/live/shares/" + shareId + "/stream");
  // Left empty when the answer names no subprotocol.
  accepted_ = std::string(response[http::field::sec_websocket_protocol]);
  // Beast answers pings on its own while reading; this callback only counts them, and it fires
  // only during reads.
  ws_.control_callback([this](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::ping) ++pings_;
  });
}

std::optional<Json> ViewerStream::next(std::chrono::milliseconds wait) {
  // Each call sets a fresh timeout. A timeout, a close or any other read error gives nullopt, and
  // so does a frame that is not JSON.
  setReceiveTimeout(ws_.next_layer().native_handle(), wait);
  beast::flat_buffer buffer;
  beast::error_code error;
  ws_.read(buffer, error);
  if (error) return std::nullopt;
  return parseJsonText(beast::buffers_to_string(buffer.data()));
}

bool ViewerStream::closedByService(std::chrono::milliseconds wait) {
  setReceiveTimeout(ws_.next_layer().native_handle(), wait);
  beast::flat_buffer buffer;
  beast::error_code error;
  ws_.read(buffer, error);
  // True only when the read ends in a WebSocket close. A data frame or a timeout gives false.
  return error == websocket::error::closed;
}

// The upgrade is sent as a plain request with a fixed key. An accepted upgrade (101) is reported
// as 0, any other status as itself.
unsigned streamRefusal(uint16_t port, const std::string& shareId, const std::string& subprotocol) {
  std::map<std::string, std::string> headers = {{"Connection", "Upgrade"},
                                                {"Upgrade", "websocket"},
                                                {"Sec-WebSocket-Version", "13"},
                                                {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="}};
  // With an empty subprotocol no protocol header is sent, which lets a test check a handshake that
  // offers none.
  if (!subprotocol.empty()) headers["Sec-WebSocket-Protocol"] = subprotocol;
  const HttpAnswer answer =
      request(port, "GET", "/api/live/shares/" + shareId + "/stream", headers);
  return answer.status == 101 ? 0 : answer.status;
}

}  // namespace courtlark::live::testing
