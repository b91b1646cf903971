/*
 * Runs one viewer's WebSocket. run sets the timeouts and the subprotocol echo and accepts the
 * handshake; onAccept attaches to the hub, queues the first message and arms the expiry timer.
 * Outgoing messages pass through a queue with one write in flight; once finishing_ is set, the
 * queue closes the stream after its last message. stop ends sending and the timer, and the
 * destructor gives back the hub slot.
 */
#include "live_stream.hpp"

#include <boost/asio/post.hpp>
#include <chrono>

#include "common/time.hpp"

namespace courtlark::live {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace asio = boost::asio;

namespace {

constexpr auto kHandshakeTimeout = std::chrono::seconds(10);

}  // namespace

LiveStream::LiveStream(beast::tcp_stream stream, std::shared_ptr<StreamHub> hub, Opening opening)
    : ws_(std::move(stream)),
      hub_(std::move(hub)),
      opening_(std::move(opening)),
      expiry_(ws_.get_executor()) {}

// Gives back the slot that openStream reserved, whether or not the handshake succeeded.
LiveStream::~LiveStream() { hub_->release(opening_.shareId, opening_.clientAddress, this); }

void LiveStream::run(beast::http::request<beast::http::string_body> request) {
  // The HTTP stream's timer is switched off; the WebSocket timeout options below take over.
  beast::get_lowest_layer(ws_).expires_never();
  websocket::stream_base::timeout timeout{};
  timeout.handshake_timeout = kHandshakeTimeout;
  // Beast pings when half the idle time has passed without a frame and
  // closes the stream when the other half passes without an answer.
  timeout.idle_timeout = std::chrono::seconds(opening_.pingSeconds * 2);
  timeout.keep_alive_pings = true;
  ws_.set_option(timeout);
  ws_.read_message_max(kMaxIncomingFrameBytes);
  ws_.text(true);
  ws_.set_option(websocket::stream_base::decorator(
      [protocol = opening_.subprotocol](websocket::response_type& response) {
        response.set(beast::http::field::sec_websocket_protocol, protocol);
      }));
  ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
    self->onAccept(error);
  });
}

void LiveStream::onAccept(beast::error_code error) {
  // A failed handshake never attaches, and the destructor still releases the slot.
  if (error) return;
  hub_->attach(opening_.shareId, shared_from_this());
  const FirstMessage first = opening_.firstMessage();
  enqueue(first.message);
  // The share is already revoked or expired: one message, then close; reading continues so the
  // close handshake completes.
  if (first.ends) {
    finishing_ = true;
    return read();
  }
  const int64_t remaining = opening_.expiresAt - nowMillis();
  // An expiry already past gives zero, so the timer fires at once.
  expiry_.expires_after(std::chrono::milliseconds(remaining > 0 ? remaining : 0));
  expiry_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (!error) self->deliverLast(shareExpiredMessage());
  });
  read();
}

void LiveStream::read() {
  ws_.async_read(incoming_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) return self->stop();
    // Messages from the viewer are read only to keep the stream alive and are discarded.
    self->incoming_.consume(self->incoming_.size());
    self->read();
  });
}

void LiveStream::deliver(const StreamMessage& message) {
  if (!finishing_) enqueue(message);
}

void LiveStream::deliverLast(const StreamMessage& message) {
  if (finishing_) return;
  enqueue(message);
  finishing_ = true;
}

void LiveStream::enqueue(StreamMessage message) {
  if (stopped_) return;
  outgoing_.push_back(std::move(message));
  if (!writing_) writeNext();
}

// writing_ stays true while closing, so enqueue starts no write after the close.
void LiveStream::writeNext() {
  if (stopped_) return;
  if (outgoing_.empty()) {
    writing_ = false;
    if (finishing_) {
      writing_ = true;
      ws_.async_close(websocket::close_code::normal,
                      [self = shared_from_this()](beast::error_code) { self->stop(); });
    }
    return;
  }
  writing_ = true;
  const StreamMessage& message = outgoing_.front();
  ws_.async_write(asio::buffer(*message),
                  [self = shared_from_this()](beast::error_code error, std::size_t) {
                    if (error) return self->stop();
                    // The front is popped only after its write completes, since the buffer being
                    // written points into it.
                    self->outgoing_.pop_front();
                    self->writeNext();
                  });
}

// Cancelling the timer makes its handler see an error, so no expiry message follows.
void LiveStream::stop() {
  if (stopped_) return;
  stopped_ = true;
  outgoing_.clear();
  expiry_.cancel();
}

}  // namespace courtlark::live

