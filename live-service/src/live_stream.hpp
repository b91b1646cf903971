// One viewer's WebSocket stream of a share. It opens with the viewer's
// subprotocol echoed, tells the viewer the share's current sequence at once
// (so that an update published between the viewer's fetch and the opening
// of the stream is not missed), then sends every message the hub passes on.
// Idle streams are pinged; a stream is ended with "share_expired" when its
// share runs out and with "share_revoked" when the organizer ends it.
#pragma once

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "stream_hub.hpp"

namespace courtlark::live {

// Incoming frames are ignored; anything larger than this ends the stream.
inline constexpr size_t kMaxIncomingFrameBytes = 4096;

// The first message of a stream; `ends` when it is the last one too.
struct FirstMessage {
  StreamMessage message;
  bool ends = false;
};

class LiveStream : public std::enable_shared_from_this<LiveStream> {
 public:
  struct Opening {
    std::string shareId;
    std::string clientAddress;  // whose stream slot it holds
    std::string subprotocol;
    // Asked once the stream is open, so that a publish or a revocation
    // between the handshake's check and the opening is not missed.
    std::function<FirstMessage()> firstMessage;
    int64_t expiresAt = 0;  // instant in ms
    int pingSeconds = 30;
  };

  // The connection must run on the hub's strand, and the hub slot must
  // already be reserved; the stream releases it.
  LiveStream(boost::beast::tcp_stream stream, std::shared_ptr<StreamHub> hub, Opening opening);
  ~LiveStream();

  void run(boost::beast::http::request<boost::beast::http::string_body> request);

  // On the hub's strand only: a message, and a last message before closing.
  void deliver(const StreamMessage& message);
  void deliverLast(const StreamMessage& message);

 private:
  void onAccept(boost::beast::error_code error);
  void read();
  void enqueue(StreamMessage message);
  void writeNext();
  void stop();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  std::shared_ptr<StreamHub> hub_;
  Opening opening_;
  boost::beast::flat_buffer incoming_;
  std::deque<StreamMessage> outgoing_;
  boost::asio::steady_timer expiry_;
  bool writing_ = false;
  bool finishing_ = false;
  bool stopped_ = false;
};

}  // namespace courtlark::live
