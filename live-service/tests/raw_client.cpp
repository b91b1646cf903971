#include "raw_client.hpp"

#include <poll.h>

#include <algorithm>
#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>
#include <cctype>

namespace courtlark::live::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kReadTimeout = std::chrono::seconds(10);
constexpr uint64_t kLargestAnswerBytes = 64 * 1024 * 1024;
constexpr size_t kReadChunkBytes = 16 * 1024;

}  // namespace

RawClient::RawClient(uint16_t port, const std::string& from, int receiveBufferBytes)
    : socket_(io_) {
  socket_.open(tcp::v4());
  if (receiveBufferBytes > 0) {
    socket_.set_option(asio::socket_base::receive_buffer_size(receiveBufferBytes));
  }
  socket_.bind(tcp::endpoint(asio::ip::make_address(from), 0));
  socket_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
}

void RawClient::send(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }

// Waits for bytes within the deadline and appends them to the buffer;
// false at the end of the connection or when none came in time. The wait
// is poll's, so a silent service fails the test instead of hanging it.
bool RawClient::fill(std::chrono::steady_clock::time_point deadline, bool& ended) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  pollfd entry{socket_.native_handle(), POLLIN, 0};
  if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0) return false;
  beast::error_code error;
  const size_t got = socket_.read_some(buffer_.prepare(kReadChunkBytes), error);
  buffer_.commit(got);
  if (error) ended = true;
  return !error;
}

std::optional<HttpAnswer> RawClient::readAnswer() {
  http::response_parser<http::string_body> parser;
  parser.body_limit(kLargestAnswerBytes);
  const auto deadline = std::chrono::steady_clock::now() + kReadTimeout;
  beast::error_code error;
  while (!parser.is_done()) {
    if (buffer_.size() > 0) {
      const size_t used = parser.put(buffer_.data(), error);
      buffer_.consume(used);
      if (error && error != http::error::need_more) return std::nullopt;
      error = {};
      if (used > 0) continue;
    }
    bool ended = false;
    if (!fill(deadline, ended)) {
      // A parser that got nothing would take the end as an empty answer.
      if (!ended || !parser.got_some()) return std::nullopt;
      parser.put_eof(error);
      if (error || !parser.is_done()) return std::nullopt;
    }
  }
  return answerOf(parser.get());
}

std::string RawClient::readSome(size_t bytes) {
  const auto deadline = std::chrono::steady_clock::now() + kReadTimeout;
  bool ended = false;
  while (buffer_.size() < bytes && fill(deadline, ended)) {
  }
  const auto data = buffer_.data();
  std::string out(static_cast<const char*>(data.data()), std::min(bytes, data.size()));
  buffer_.consume(out.size());
  return out;
}

bool RawClient::closedByService(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  bool ended = false;
  // Whatever is still on its way is read and dropped.
  while (fill(deadline, ended)) buffer_.consume(buffer_.size());
  return ended;
}

void RawClient::close() {
  beast::error_code ignored;
  socket_.close(ignored);
}

std::string getRequest(const std::string& target, const std::string& extraHeaders) {
  return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
}

}  // namespace courtlark::live::testing
