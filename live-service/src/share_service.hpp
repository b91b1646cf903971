// The rules of live shares, independent of HTTP: who may do what with a
// share, which revisions are accepted, and what each request is answered.
// Shares live in memory for quick answers and in the ShareStore for good;
// every accepted change is stored before it is answered. Safe to call from
// several threads.
//
// The store is bounded: in all (--max-store-bytes, answered 507 when full)
// and in what one client address may add per hour (answered 429). A
// refused request changes nothing. Ended shares lose their snapshot at once
// and are removed after the retention period (see sweep).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "settings.hpp"
#include "share_store.hpp"
#include "snapshot_answer.hpp"
#include "upload_budget.hpp"

namespace courtlark::live {

// Bodies of snapshot answers kept in memory, with their gzip copies; past
// this the cache is emptied and bodies are read again from the store as
// they are asked for.
inline constexpr size_t kSnapshotCacheBytes = 256u * 1024 * 1024;
// The largest revision a page can count to exactly (2^53 - 1).
inline constexpr int64_t kMaxClientRevision = 9007199254740991LL;
// What a share's record costs in the store besides its snapshot: ids,
// hashes, instants and the row's own overhead, rounded up.
inline constexpr uint64_t kShareRecordBytes = 512;

struct LiveAnswer {
  unsigned status = 200;
  std::shared_ptr<const std::string> body;  // JSON text, gzip-coded when `gzipped`
  bool gzipped = false;
};

LiveAnswer errorAnswer(unsigned status, const std::string& sentence);

enum class Role { publisher, viewer };

class ShareService {
 public:
  ShareService(std::unique_ptr<ShareStore> store, const Settings& settings);

  LiveAnswer create(const std::string& bodyText, const std::string& clientAddress, int64_t now);

  struct Published {
    LiveAnswer answer;
    std::optional<int64_t> announce;  // the new sequence when viewers must hear of it
  };
  Published publish(const std::string& shareId, const std::optional<std::string>& capability,
                    const std::string& bodyText, const std::string& clientAddress, int64_t now);

  // The newest snapshot; its gzip copy when `acceptsGzip` and the body is
  // worth compressing.
  LiveAnswer fetch(const std::string& shareId, const std::optional<std::string>& capability,
                   int64_t now, bool acceptsGzip = false);

  struct Revoked {
    LiveAnswer answer;
    bool endStreams = false;
  };
  Revoked revoke(const std::string& shareId, const std::optional<std::string>& capability,
                 int64_t now);

  // Whether a viewer may open the share's stream: no refusal, the instant it
  // expires and its current sequence.
  struct StreamAccess {
    std::optional<LiveAnswer> refusal;
    int64_t expiresAt = 0;
    int64_t sequence = 0;
  };
  StreamAccess openStream(const std::string& shareId, const std::string& capability, int64_t now);

  // The share as a stream that has just opened must see it: its sequence,
  // or the message that ends the stream when it was revoked or ran out
  // meanwhile.
  struct StreamState {
    int64_t sequence = 0;
    bool revoked = false;
    bool expired = false;
  };
  StreamState streamState(const std::string& shareId, int64_t now);

  // Drops the snapshots of shares that have ended (revoked or expired) and
  // removes those that ended more than the retention period ago, so that
  // viewers hear "revoked" or "expired" for a while and the store then
  // forgets them. False when the store could not be changed; memory is then
  // left as it was too.
  bool sweep(int64_t now);

  // Bytes the store holds by the service's count (snapshots and records).
  uint64_t storedBytes();

 private:
  struct Share {
    ShareRecord record;
    std::shared_ptr<const SnapshotAnswer> snapshotBody;  // cached GET answer
    size_t cachedBytes = 0;  // what it adds to cachedBytes_, gzip copy included
  };

  // The share, or the refusal that a request for it gets.
  Share* authorise(const std::string& shareId, const std::optional<std::string>& capability,
                   Role role, int64_t now, std::optional<LiveAnswer>& refusal);
  std::shared_ptr<const SnapshotAnswer> snapshotBodyOf(Share& share);
  void cacheBody(Share& share, std::string body);
  // Counts a gzip copy just made for the share's cached body, if that body
  // is still the cached one.
  void countGzipCopy(const std::string& shareId, const SnapshotAnswer& body, size_t bytes);
  void dropCachedBody(Share& share);
  // The refusal of `added` more stored bytes from the address, if any.
  std::optional<LiveAnswer> refuseGrowth(const std::string& clientAddress, uint64_t added,
                                         int64_t now);

  std::mutex mutex_;
  std::unique_ptr<ShareStore> store_;
  Settings settings_;
  std::unordered_map<std::string, Share> shares_;
  size_t cachedBytes_ = 0;
  uint64_t storedBytes_ = 0;
  UploadBudget uploads_;
};

// The answer body of a snapshot request.
std::string snapshotAnswerBody(const std::string& snapshotText, int64_t sequence);

}  // namespace courtlark::live
