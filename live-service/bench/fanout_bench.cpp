// Fan-out benchmark of courtlark-live: opens N viewer streams on one share,
// then publishes a few revisions and measures, for each, the time from
// sending the publish until every stream has received its
// "snapshot_updated". Also reports the service's resident memory with all
// streams open. Loopback only; every wait is bounded.
//
//   live_fanout_bench --port P --pid PID [--streams 5000] [--rounds 5]
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "process_memory.hpp"
#include "sha256.hpp"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

using courtlark::live::testing::residentKib;

namespace {

// One deadline covers opening every stream and all the rounds. Once it passes, each runUntil
// returns false and main exits with 1.
constexpr auto kOverallTimeout = std::chrono::seconds(120);
// After each batch, main waits until every stream so far has heard its first sequence, so at most
// this many handshakes are outstanding at once.
constexpr int kOpenBatch = 500;  // streams opened at once

// A port of 0 means the flag was missing and leads to the usage message. A pid of 0 or less skips
// the memory reading.
struct Options {
  uint16_t port = 0;
  long pid = 0;
  int streams = 5000;
  int rounds = 5;
};

// Makes a fresh blocking connection for each call, sends one HTTP/1.1 request and reads one
// response. A non-2xx status throws with the service's body. An empty authorization sends no
// Authorization header.
std::string httpCall(const Options& options, http::verb verb, const std::string& target,
                     const std::string& authorization, const std::string& body) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), options.port));
  http::request<http::string_body> request{verb, target, 11};
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/json");
  if (!authorization.empty()) request.set(http::field::authorization, "Bearer " + authorization);
  request.body() = body;
  request.prepare_payload();
  http::write(socket, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(socket, buffer, response);
  if (response.result_int() / 100 != 2) {
    throw std::runtime_error("the service refused: " + response.body());
  }
  return response.body();
}

// One viewer WebSocket. It records the latest sequence and its arrival time at its own index in
// the vectors that main owns. Each pending handler holds a shared_ptr to it, so it must be created
// with make_shared for shared_from_this to work.
class Viewer : public std::enable_shared_from_this<Viewer> {
 public:
  Viewer(asio::io_context& io, const Options& options, std::string target, std::string protocol,
         std::vector<int64_t>& seen, std::vector<Clock::time_point>& at, int index)
      : ws_(io), options_(options), target_(std::move(target)), protocol_(std::move(protocol)),
        seen_(seen), at_(at), index_(index) {}

  // Connects, adds the subprotocol to the upgrade request, performs the handshake, then reads
  // without end. opened runs on the first message carrying a sequence, not on the handshake, so
  // main counts streams that have received their first snapshot.
  void open(std::function<void()> opened) {
    opened_ = std::move(opened);
    ws_.next_layer().async_connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), options_.port),
        [self = shared_from_this()](beast::error_code error) {
          if (error) return self->fail(error);
          // The decorator must be set before async_handshake, because it shapes the upgrade
          // request.
          self->ws_.set_option(websocket::stream_base::decorator(
              [protocol = self->protocol_](websocket::request_type& request) {
                request.set(http::field::sec_websocket_protocol, protocol);
              }));
          self->ws_.async_handshake("127.0.0.1", self->target_,
                                    [self](beast::error_code error) {
                                      if (error) return self->fail(error);
                                      self->read();
                                    });
        });
  }

 private:
  void read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      // A read error ends this stream quietly. Its seen value then stops changing, and any later
      // round fails when the deadline passes.
      if (error) return;
      // Only the sequence matters here; a full parse would time the client.
      const std::string text = beast::buffers_to_string(self->buffer_.data());
      // The whole buffer is consumed so that the next message is not appended to this one.
      self->buffer_.consume(self->buffer_.size());
      const auto at = text.find("\"sequence\":");
      if (at != std::string::npos) {
        // The +11 skips the 11 characters of "sequence": including the quotes and colon. For
        // {"sequence":7,...} strtoll reads 7 and stops at the comma.
        self->seen_[self->index_] = std::strtoll(text.c_str() + at + 11, nullptr, 10);
        self->at_[self->index_] = Clock::now();
        if (self->opened_) {
          // The callback is moved out and cleared before it is called, so it fires once even
          // though every later message also carries a sequence.
          auto opened = std::move(self->opened_);
          self->opened_ = nullptr;
          opened();
        }
      }
      self->read();
    });
  }

  void fail(beast::error_code error) {
    std::cerr << "stream " << index_ << " failed: " << error.message() << "\n";
    // Any connect or handshake failure ends the whole benchmark, so no partial figures are
    // printed.
    std::exit(1);
  }

  websocket::stream<tcp::socket> ws_;
  // All three references point into main, which keeps them alive for as long as any viewer runs.
  const Options& options_;
  std::string target_;
  std::string protocol_;
  std::vector<int64_t>& seen_;
  std::vector<Clock::time_point>& at_;
  int index_;
  beast::flat_buffer buffer_;
  std::function<void()> opened_;
};

// Runs the io_context until `done` holds or the overall time is up.
template <typename Done>
bool runUntil(asio::io_context& io, Done done, Clock::time_point deadline) {
  // Each slice runs handlers for up to 5 ms before done is checked again, so the deadline can
  // overrun by about one slice. run_for leaves the context stopped when it runs out of work, and a
  // stopped context returns at once, hence the restart.
  while (!done()) {
    if (Clock::now() > deadline) return false;
    io.run_for(std::chrono::milliseconds(5));
    if (io.stopped()) io.restart();
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Flags are read in pairs. Unknown flags and a trailing flag without a value are ignored, and
  // stoi or stol throw on text that is not a number.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--port") options.port = static_cast<uint16_t>(std::stoi(value));
    if (flag == "--pid") options.pid = std::stol(value);
    if (flag == "--streams") options.streams = std::stoi(value);
    if (flag == "--rounds") options.rounds = std::stoi(value);
  }
  if (options.port == 0) {
    std::cerr << "usage: live_fanout_bench --port P --pid PID [--streams N] [--rounds R]\n";
    return 2;
  }
  const auto deadline = Clock::now() + kOverallTimeout;

  courtlark::Json snapshot = {{"schemaVersion", 1},
                              {"tournament", {{"title", "Fan-out"}}},
                              {"divisions", courtlark::Json::array()},
                              {"publishedAt", "2025-03-05T15:00:00.000Z"}};
  const auto created = courtlark::Json::parse(httpCall(
      options, http::verb::post, "/api/live/shares", "",
      courtlark::dumpCompact(courtlark::Json{{"initialSnapshot", snapshot}})));
  const std::string shareId = created.at("shareId").get<std::string>();
  const std::string publisher = created.at("publisherCapability").get<std::string>();
  const std::string viewerUrl = created.at("viewerUrl").get<std::string>();
  // The viewer capability is the part after '#'. With no '#', npos + 1 wraps to 0 and the whole
  // URL is used.
  const std::string viewer = viewerUrl.substr(viewerUrl.find('#') + 1);

  asio::io_context io;
  std::vector<int64_t> seen(options.streams, 0);
  std::vector<Clock::time_point> at(options.streams);
  std::vector<std::shared_ptr<Viewer>> viewers;
  int opened = 0;
  const auto openStart = Clock::now();
  for (int i = 0; i < options.streams; ++i) {
    viewers.push_back(std::make_shared<Viewer>(io, options, "/api/live/shares/" + shareId + "/stream",
                                               "courtlark-viewer." + viewer, seen, at, i));
    viewers.back()->open([&opened] { ++opened; });
    // With 1200 streams, main waits after streams 500 and 1000, and the final wait below covers
    // the last 200.
    if ((i + 1) % kOpenBatch == 0 &&
        !runUntil(io, [&] { return opened == i + 1; }, deadline)) {
      std::cerr << "only " << opened << " streams opened in time\n";
      return 1;
    }
  }
  if (!runUntil(io, [&] { return opened == options.streams; }, deadline)) {
    std::cerr << "only " << opened << " streams opened in time\n";
    return 1;
  }
  const double openSeconds = std::chrono::duration<double>(Clock::now() - openStart).count();
  // The reading is in KiB, or -1 when no pid was given.
  const long rss = options.pid > 0 ? residentKib(static_cast<pid_t>(options.pid)) : -1;

  std::vector<double> latencies;   // publish sent until the last stream heard it
  std::vector<double> accepted;    // publish sent until its answer (stored durably)
  std::vector<double> afterAnswer; // answer until the last stream heard it
  for (int round = 0; round < options.rounds; ++round) {
    // The new time changes the text and its hash each round: round 0 gives 15:10, round 3 gives
    // 15:13.
    snapshot["publishedAt"] = "2025-03-05T15:" + std::to_string(10 + round) + ":00.000Z";
    const std::string text = courtlark::dumpCompact(snapshot);
    // The hash is taken over the same compact dump that the body embeds. clientRevision starts at
    // 2 because the share was created at 1.
    courtlark::Json body = {{"schemaVersion", 1},
                            {"clientRevision", round + 2},
                            {"contentHash", courtlark::live::sha256Hex(text)},
                            {"snapshot", snapshot}};
    // The publish runs beside the streams so that they are read meanwhile.
    const auto sent = Clock::now();
    std::atomic<int64_t> sequence{-1};
    std::atomic<int64_t> answeredNs{0};
    // httpCall blocks, so the publish runs on its own thread. An exception there reaches
    // std::terminate and ends the program.
    std::thread publisherThread([&] {
      const auto answer = courtlark::Json::parse(httpCall(
          options, http::verb::put, "/api/live/shares/" + shareId + "/snapshot", publisher,
          courtlark::dumpCompact(body)));
      answeredNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - sent).count();
      sequence = answer.at("serverSequence").get<int64_t>();
    });
    const int64_t expected = round + 2;  // the share starts at sequence 1
    // A stream counts once its latest sequence is at least the expected one.
    const bool heard = runUntil(io,
                  [&] {
                    return std::all_of(seen.begin(), seen.end(),
                                       [&](int64_t s) { return s >= expected; });
                  },
                  deadline);
    publisherThread.join();
    if (!heard || sequence != expected) {
      std::cerr << "not every stream heard sequence " << expected << "\n";
      return 1;
    }
    // The latest arrival time is when the last stream heard this publish. Every entry was
    // rewritten this round, because every seen value reached the expected sequence.
    const auto last = *std::max_element(at.begin(), at.end());
    latencies.push_back(std::chrono::duration<double, std::milli>(last - sent).count());
    const double answered = answeredNs / 1e6;
    accepted.push_back(answered);
    // The last stream can hear the update before the HTTP answer comes back, which would make the
    // difference negative, so it is clamped at 0.
    afterAnswer.push_back(std::max(0.0, latencies.back() - answered));
  }
  // Sorts a copy of the values. The median is the middle element, for example index 2 of 5 rounds,
  // or the upper middle when the count is even.
  auto report = [](const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::cout << what << ", ms: median " << values[values.size() / 2] << ", worst "
              << values.back() << "\n";
  };
  std::cout << "streams: " << options.streams << " (opened in " << openSeconds << " s)\n";
  report("publish sent until every stream heard it", latencies);
  report("publish sent until accepted (durable)", accepted);
  report("accepted until every stream heard it", afterAnswer);
  // Dividing by 1024 turns KiB into MiB.
  if (rss >= 0) std::cout << "service resident memory with all streams open: " << rss / 1024.0 << " MiB\n";
  return 0;
}
