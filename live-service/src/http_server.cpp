#include "http_server.hpp"

#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>

namespace courtlark::live {

namespace beast = boost::beast;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kIdleTimeout = std::chrono::seconds(60);
constexpr std::uint64_t kMaxRequestBodyBytes = 4 * 1024 * 1024;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, std::shared_ptr<Router> router)
      : stream_(std::move(socket)), router_(std::move(router)) {}

  void start() { read(); }

 private:
  void read() {
    parser_.emplace();
    parser_->body_limit(kMaxRequestBodyBytes);
    stream_.expires_after(kIdleTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                       self->onRead(error);
                     });
  }

  void onRead(beast::error_code error) {
    if (error == http::error::end_of_stream) return close();
    if (error) return;
    response_ = std::make_shared<Response>(router_->handle(parser_->get()));
    http::async_write(stream_, *response_,
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        self->onWrite(error);
                      });
  }

  void onWrite(beast::error_code error) {
    if (error) return;
    if (!response_->keep_alive()) return close();
    response_.reset();
    read();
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
