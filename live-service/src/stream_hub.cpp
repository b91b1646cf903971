/*
 * Keeps per-share reservation counts and attached streams, plus counts per address and in total,
 * under one mutex. A stream is reserved before it opens, attached once open and released when it
 * ends. announce and end copy out the live streams under the lock, then post one handler to the
 * strand that hands each the same shared message.
 */
#include "stream_hub.hpp"

#include <boost/asio/post.hpp>
#include <vector>

#include "common/json.hpp"
#include "live_stream.hpp"
#include "live_texts.hpp"

namespace courtlark::live {

namespace {

// Builds {"type": ...} once as compact JSON in a shared string, so every stream sends the same
// bytes.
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

std::optional<std::string> StreamHub::reserve(const std::string& shareId,
                                              const std::string& clientAddress) {
  std::lock_guard lock(mutex_);
  // Limits are tested total first, then per share, then per address, and the first breach names
  // the refusal; with perShare 2 and two reserved, a third is refused whatever the other counts.
  if (reservedTotal_ >= total_) return std::string(texts::kTooManyStreams);
  const auto share = shares_.find(shareId);
  if (share != shares_.end() && share->second.reserved >= perShare_) {
    return std::string(texts::kTooManyShareStreams);
  }
  const auto address = reservedByAddress_.find(clientAddress);
  if (address != reservedByAddress_.end() && address->second >= perAddress_) {
    return std::string(texts::kTooManyAddressStreams);
  }
  // Counts rise only after all three checks pass, so a refusal leaves nothing to release.
  ++shares_[shareId].reserved;
  ++reservedByAddress_[clientAddress];
  ++reservedTotal_;
  return std::nullopt;
}

void StreamHub::release(const std::string& shareId, const std::string& clientAddress,
                        const LiveStream* stream) {
  std::lock_guard lock(mutex_);
  const auto found = shares_.find(shareId);
  if (found == shares_.end()) return;
  found->second.attached.erase(stream);
  --found->second.reserved;
  --reservedTotal_;
  // The share's entry, attachments included, goes once no reservation is left.
  if (found->second.reserved <= 0) shares_.erase(found);
  const auto address = reservedByAddress_.find(clientAddress);
  if (address != reservedByAddress_.end() && --address->second <= 0) {
    reservedByAddress_.erase(address);
  }
}

void StreamHub::attach(const std::string& shareId, const std::shared_ptr<LiveStream>& stream) {
  std::lock_guard lock(mutex_);
  // Keyed by raw pointer so release can remove it without a shared_ptr; the weak_ptr keeps the hub
  // from holding a closed stream alive.
  shares_[shareId].attached.emplace(stream.get(), stream);
}

std::vector<std::shared_ptr<LiveStream>> StreamHub::streamsOf(const std::string& shareId) {
  std::vector<std::shared_ptr<LiveStream>> streams;
  std::lock_guard lock(mutex_);
  const auto found = shares_.find(shareId);
  if (found == shares_.end()) return streams;
  streams.reserve(found->second.attached.size());
  // Streams already destroyed are skipped; the strong copies keep the rest alive until the posted
  // delivery runs outside the lock.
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

// Counts reservations, so streams not yet attached are included.
int StreamHub::openStreams() {
  std::lock_guard lock(mutex_);
  return reservedTotal_;
}

}  // namespace courtlark::live
