#include "http_server.hpp"

#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>

namespace courtlark::live {

namespace beast = boost::beast;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
namespace websocket = beast::websocket;

namespace {

constexpr auto kIdleTimeout = std::chrono::seconds(60);
// After refusing an oversized body, the rest of it is read and dropped for
// at most this long, so that closing the connection does not reset it
// before the client has read the refusal.
constexpr auto kDrainTimeout = std::chrono::seconds(2);
constexpr std::size_t kDrainChunkBytes = 64 * 1024;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, std::shared_ptr<Router> router)
      : stream_(std::move(socket)), router_(std::move(router)) {
    beast::error_code ignored;
    clientAddress_ = stream_.socket().remote_endpoint(ignored).address().to_string();
  }

  void start() { read(); }

 private:
  void read() {
    parser_.emplace();
    parser_->body_limit(router_->maxBodyBytes());
    stream_.expires_after(kIdleTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              self->onHeader(error);
                            });
  }

  void onHeader(beast::error_code error) {
    // The parser refuses a declared length over the limit with the header.
    if (error == http::error::body_limit) return refuseBody();
    if (error == http::error::end_of_stream) return close();
    if (error) return;
    const auto length = parser_->content_length();
    if (length && *length > router_->maxBodyBytes()) return refuseBody();
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                       self->onRead(error);
                     });
  }

  void onRead(beast::error_code error) {
    if (error == http::error::body_limit) return refuseBody();
    if (error == http::error::end_of_stream) return close();
    if (error) return;
    Request& request = parser_->get();
    if (websocket::is_upgrade(request)) {
      std::optional<Response> refusal = router_->upgrade(stream_, request);
      if (!refusal) return;  // the connection now belongs to a stream
      refusal->keep_alive(false);
      return write(std::move(*refusal));
    }
    write(router_->handle(request, clientAddress_));
  }

  void write(Response response) {
    response_ = std::make_shared<Response>(std::move(response));
    http::async_write(stream_, *response_,
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        self->onWrite(error);
                      });
  }

  void onWrite(beast::error_code error) {
    if (error) return;
    if (draining_) {
      close();
      return drain();
    }
    if (!response_->keep_alive()) return close();
    response_.reset();
    read();
  }

  void refuseBody() {
    if (draining_) return;
    draining_ = true;
    write(router_->bodyTooLarge(parser_->get()));
  }

  void drain() {
    stream_.expires_after(kDrainTimeout);
    drainBuffer_.resize(kDrainChunkBytes);
    stream_.async_read_some(asio::buffer(drainBuffer_),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (!error) self->drain();
                            });
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::shared_ptr<Response> response_;
  std::shared_ptr<Router> router_;
  std::string clientAddress_;
  bool draining_ = false;
  std::vector<char> drainBuffer_;
};

}  // namespace

HttpServer::HttpServer(asio::io_context& io, std::shared_ptr<Router> router)
    : io_(io), acceptor_(io), router_(std::move(router)) {}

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
    if (!error) std::make_shared<HttpSession>(std::move(socket), router_)->start();
    if (acceptor_.is_open()) accept();
  });
}

}  // namespace courtlark::live
