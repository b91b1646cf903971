#include "http_server.hpp"

#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "live_texts.hpp"
#include "request_framing.hpp"

namespace courtlark::live {

namespace beast = boost::beast;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
namespace websocket = beast::websocket;

namespace {

// After a refusal the rest of the request is read and dropped for at most
// this long, so that closing the connection does not reset it before the
// client has read the refusal.
constexpr auto kDrainTimeout = std::chrono::seconds(2);
constexpr std::size_t kDrainChunkBytes = 64 * 1024;
// When accepting fails (out of descriptors), the next try waits this long
// instead of spinning.
constexpr auto kAcceptRetryDelay = std::chrono::milliseconds(100);
// The system's buffer for what a connection has not yet sent. Left to
// itself it grows to megabytes per connection, so that a crowd of clients
// that never read holds gigabytes of the system's memory; this is enough
// for a fast download over a distant link.
constexpr int kSendBufferBytes = 128 * 1024;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, std::string clientAddress, std::shared_ptr<Router> router,
              SessionTimes times, ConnectionLimits::Ticket ticket)
      : stream_(std::move(socket)),
        router_(std::move(router)),
        clientAddress_(std::move(clientAddress)),
        times_(times),
        ticket_(std::move(ticket)) {}

  void start() { read(); }

  // Answers with the refusal at once, then closes.
  void refuse(Response refusal) {
    if (draining_) return;
    draining_ = true;
    write(std::move(refusal));
  }

 private:
  void read() {
    parser_.emplace();
    limitRequest(*parser_, router_->maxBodyBytes());
    // The whole header must come within the idle time, however slowly it
    // trickles in.
    stream_.expires_after(times_.idle);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              self->onHeader(error);
                            });
  }

  void onHeader(beast::error_code error) {
    // The parser refuses a declared length over the limit with the header.
    if (error == http::error::body_limit) return refuseBody();
    if (error) return fail(error);
    const auto target = parser_->get().target();
    if (auto refusal = targetRefusal(std::string_view(target.data(), target.size()))) {
      return refuse(refusalAnswer(*refusal));
    }
    const auto length = parser_->content_length();
    if (length && *length > router_->maxBodyBytes()) return refuseBody();
    readBody();
  }

  // The body may take long on a slow link, but not stall.
  void readBody() {
    if (parser_->is_done()) return onRequest();
    stream_.expires_after(times_.stall);
    http::async_read_some(stream_, buffer_, *parser_,
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                            if (error == http::error::body_limit) return self->refuseBody();
                            if (error) return self->fail(error);
                            self->readBody();
                          });
  }

  void onRequest() {
    Request& request = parser_->get();
    if (websocket::is_upgrade(request)) {
      std::optional<Response> refusal = router_->upgrade(stream_, request);
      if (!refusal) return;  // the connection now belongs to a stream
      refusal->keep_alive(false);
      return write(std::move(*refusal));
    }
    write(router_->handle(request, clientAddress_));
  }

  // A read that failed: bytes that are not a request get their refusal; a
  // client that left or went quiet is let go.
  void fail(beast::error_code error) {
    const auto received = buffer_.data();
    const std::string_view text(static_cast<const char*>(received.data()), received.size());
    if (auto refusal = framingRefusal(error, text)) return refuse(refusalAnswer(*refusal));
    if (error == http::error::end_of_stream) close();
  }

  void write(Response response) {
    response_ = std::make_shared<Response>(std::move(response));
    serializer_.emplace(*response_);
    writeSome();
  }

  // Written piece by piece so that the stall time counts from the last
  // progress, not from the start of a large answer. A write that stalls is
  // reset rather than closed, so that the system drops its unsent bytes at
  // once instead of holding them for a client that will not take them.
  void writeSome() {
    resetOnClose(true);
    stream_.expires_after(times_.stall);
    http::async_write_some(stream_, *serializer_,
                           [self = shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) return;
                             if (!self->serializer_->is_done()) return self->writeSome();
                             self->onWritten();
                           });
  }

  void onWritten() {
    resetOnClose(false);
    serializer_.reset();
    if (draining_) {
      close();
      return drain();
    }
    if (!response_->keep_alive()) return close();
    response_.reset();
    read();
  }

  void refuseBody() { refuse(router_->bodyTooLarge(parser_->get())); }

  void drain() {
    stream_.expires_after(kDrainTimeout);
    drainBuffer_.resize(kDrainChunkBytes);
    stream_.async_read_some(asio::buffer(drainBuffer_),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (!error) self->drain();
                            });
  }

  void resetOnClose(bool reset) {
    beast::error_code ignored;
    stream_.socket().set_option(asio::socket_base::linger(reset, 0), ignored);
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  std::shared_ptr<Response> response_;
  std::optional<http::response_serializer<SharedBody>> serializer_;
  std::shared_ptr<Router> router_;
  std::string clientAddress_;
  SessionTimes times_;
  ConnectionLimits::Ticket ticket_;
  bool draining_ = false;
  std::vector<char> drainBuffer_;
};

}  // namespace

HttpServer::HttpServer(asio::io_context& io, std::shared_ptr<Router> router,
                       const Settings& settings)
    : io_(io),
      acceptor_(io),
      acceptRetry_(io),
      router_(std::move(router)),
      limits_(std::make_shared<ConnectionLimits>(settings.maxConnections,
                                                 settings.connectionsPerAddress)),
      times_{std::chrono::seconds(settings.idleSeconds), std::chrono::seconds(settings.stallSeconds)} {
}

bool HttpServer::listen(const std::string& host, uint16_t port, std::string& error) {
  beast::error_code code;
  const auto address = asio::ip::make_address(host, code);
  if (code) {
    error = "The listen host " + host + " is not an IP address.";
    return false;
  }
  const tcp::endpoint endpoint(address, port);
  const std::string where = host + ":" + std::to_string(port);
  acceptor_.open(endpoint.protocol(), code);
  if (!code) acceptor_.set_option(asio::socket_base::reuse_address(true), code);
  if (!code) acceptor_.bind(endpoint, code);
  if (!code) acceptor_.listen(asio::socket_base::max_listen_connections, code);
  if (code == asio::error::address_in_use) {
    error = "Cannot listen on " + where +
            ": the port is already in use. Stop the other program or choose another port "
            "with --listen.";
    return false;
  }
  if (code) {
    error = "Cannot listen on " + where + ": " + code.message() + ".";
    return false;
  }
  accept();
  return true;
}

uint16_t HttpServer::port() const { return acceptor_.local_endpoint().port(); }

void HttpServer::accept() {
  acceptor_.async_accept(asio::make_strand(io_), [this](beast::error_code error,
                                                        tcp::socket socket) {
    if (!acceptor_.is_open()) return;
    if (!error) {
      admit(std::move(socket));
      return accept();
    }
    acceptRetry_.expires_after(kAcceptRetryDelay);
    acceptRetry_.async_wait([this](beast::error_code) { accept(); });
  });
}

void HttpServer::admit(tcp::socket socket) {
  beast::error_code error;
  const auto peer = socket.remote_endpoint(error);
  if (error) return;  // already gone
  std::string address = peer.address().to_string();
  socket.set_option(asio::socket_base::send_buffer_size(kSendBufferBytes), error);
  auto admission = limits_->admit(address);
  switch (admission.verdict) {
    case ConnectionLimits::Verdict::serviceFull:
      // Nothing more can be afforded, not even an answer.
      socket.close(error);
      return;
    case ConnectionLimits::Verdict::addressFull: {
      auto session = std::make_shared<HttpSession>(std::move(socket), std::move(address), router_,
                                                   times_, std::move(admission.ticket));
      return session->refuse(refusalAnswer({503, texts::kTooManyConnections}));
    }
    case ConnectionLimits::Verdict::admitted:
      std::make_shared<HttpSession>(std::move(socket), std::move(address), router_, times_,
                                    std::move(admission.ticket))
          ->start();
      return;
  }
}

}  // namespace courtlark::live
