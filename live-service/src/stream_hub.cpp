#include "stream_hub.hpp"

#include <boost/asio/post.hpp>
#include <vector>

#include "common/json.hpp"
#include "live_stream.hpp"
#include "live_texts.hpp"

namespace courtlark::live {

namespace {

StreamMessage typedMessage(const char* type) {
  Json message = Json::object();
  message["type"] = type;
  return std::make_shared<const std::string>(dumpCompact(message));
}

}  // namespace

StreamMessage snapshotUpdatedMessage(int64_t sequence) {
  Json message = Json::object();
  message["type"] = texts::kSnapshotUpdatedType;
  message["sequence"] = sequence;
  return std::make_shared<const std::string>(dumpCompact(message));
}

StreamMessage shareRevokedMessage() { return typedMessage(texts::kShareRevokedType); }
StreamMessage shareExpiredMessage() { return typedMessage(texts::kShareExpiredType); }

std::optional<std::string> StreamHub::reserve(const std::string& shareId) {
  std::lock_guard lock(mutex_);
  if (reservedTotal_ >= total_) return std::string(texts::kTooManyStreams);
  ShareStreams& streams = shares_[shareId];
  if (streams.reserved >= perShare_) return std::string(texts::kTooManyShareStreams);
  ++streams.reserved;
  ++reservedTotal_;
  return std::nullopt;
}

void StreamHub::release(const std::string& shareId, const LiveStream* stream) {
  std::lock_guard lock(mutex_);
  const auto found = shares_.find(shareId);
  if (found == shares_.end()) return;
  found->second.attached.erase(stream);
  --found->second.reserved;
  --reservedTotal_;
  if (found->second.reserved <= 0) shares_.erase(found);
}

void StreamHub::attach(const std::string& shareId, const std::shared_ptr<LiveStream>& stream) {
  std::lock_guard lock(mutex_);
  shares_[shareId].attached.emplace(stream.get(), stream);
}

std::vector<std::shared_ptr<LiveStream>> StreamHub::streamsOf(const std::string& shareId) {
  std::vector<std::shared_ptr<LiveStream>> streams;
  std::lock_guard lock(mutex_);
  const auto found = shares_.find(shareId);
  if (found == shares_.end()) return streams;
  streams.reserve(found->second.attached.size());
  for (const auto& [key, weak] : found->second.attached) {
    if (auto stream = weak.lock()) streams.push_back(std::move(stream));
  }
  return streams;
}

void StreamHub::announce(const std::string& shareId, const StreamMessage& message) {
  auto streams = streamsOf(shareId);
  if (streams.empty()) return;
  boost::asio::post(executor_, [streams = std::move(streams), message] {
    for (const auto& stream : streams) stream->deliver(message);
  });
}

void StreamHub::end(const std::string& shareId, const StreamMessage& message) {
  auto streams = streamsOf(shareId);
  if (streams.empty()) return;
  boost::asio::post(executor_, [streams = std::move(streams), message] {
    for (const auto& stream : streams) stream->deliverLast(message);
  });
}

int StreamHub::openStreams() {
  std::lock_guard lock(mutex_);
  return reservedTotal_;
}

}  // namespace courtlark::live
