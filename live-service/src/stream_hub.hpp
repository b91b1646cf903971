// The open viewer streams, by share. It enforces the stream limits (per
// share, per client address and in all) and passes a message to every stream of a share. All
// streams run on the hub's one strand: a publish posts a single handler that
// hands the message, written once, to every stream in turn, rather than one
// cross-thread post per viewer.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/strand.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace courtlark::live {

class LiveStream;

using StreamMessage = std::shared_ptr<const std::string>;

StreamMessage snapshotUpdatedMessage(int64_t sequence);
StreamMessage shareRevokedMessage();
StreamMessage shareExpiredMessage();

class StreamHub {
 public:
  using Executor = boost::asio::strand<boost::asio::io_context::executor_type>;

  StreamHub(Executor executor, int perShare, int perAddress, int total)
      : executor_(std::move(executor)), perShare_(perShare), perAddress_(perAddress), total_(total) {}

  // The strand every stream runs on.
  const Executor& executor() const { return executor_; }

  // Counts a stream about to open; nothing when within the limits, else the
  // sentence of the refusal.
  std::optional<std::string> reserve(const std::string& shareId, const std::string& clientAddress);
  // Undoes a reservation, and the attachment if there was one.
  void release(const std::string& shareId, const std::string& clientAddress,
               const LiveStream* stream);
  // An opened stream that is to hear the share's messages.
  void attach(const std::string& shareId, const std::shared_ptr<LiveStream>& stream);

  void announce(const std::string& shareId, const StreamMessage& message);
  // Sends a last message to every stream of the share and closes them.
  void end(const std::string& shareId, const StreamMessage& message);

  int openStreams();

 private:
  struct ShareStreams {
    int reserved = 0;
    std::unordered_map<const LiveStream*, std::weak_ptr<LiveStream>> attached;
  };

  std::vector<std::shared_ptr<LiveStream>> streamsOf(const std::string& shareId);

  Executor executor_;
  int perShare_;
  int perAddress_;
  int total_;
  std::mutex mutex_;
  int reservedTotal_ = 0;
  std::unordered_map<std::string, ShareStreams> shares_;
  std::unordered_map<std::string, int> reservedByAddress_;
};

}  // namespace courtlark::live
