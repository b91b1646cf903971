// The rules of live shares, independent of HTTP: who may do what with a
// share, which revisions are accepted, and what each request is answered.
// Shares live in memory for quick answers and in the ShareStore for good;
// every accepted change is stored before it is answered. Safe to call from
// several threads.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "settings.hpp"
#include "share_store.hpp"

namespace courtlark::live {

// Bodies of snapshot answers kept in memory; past this the cache is emptied
// and bodies are read again from the store as they are asked for.
inline constexpr size_t kSnapshotCacheBytes = 256u * 1024 * 1024;
// The largest revision a page can count to exactly (2^53 - 1).
inline constexpr int64_t kMaxClientRevision = 9007199254740991LL;

struct LiveAnswer {
  unsigned status = 200;
  std::shared_ptr<const std::string> body;  // JSON text
};

LiveAnswer errorAnswer(unsigned status, const std::string& sentence);

enum class Role { publisher, viewer };

class ShareService {
 public:
  ShareService(std::unique_ptr<ShareStore> store, const Settings& settings);

  LiveAnswer create(const std::string& bodyText, int64_t now);

  struct Published {
    LiveAnswer answer;
    std::optional<int64_t> announce;  // the new sequence when viewers must hear of it
  };
  Published publish(const std::string& shareId, const std::optional<std::string>& capability,
                    const std::string& bodyText, int64_t now);

  LiveAnswer fetch(const std::string& shareId, const std::optional<std::string>& capability,
                   int64_t now);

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

 private:
  struct Share {
    ShareRecord record;
    std::shared_ptr<const std::string> snapshotBody;  // cached GET answer
  };

  // The share, or the refusal that a request for it gets.
  Share* authorise(const std::string& shareId, const std::optional<std::string>& capability,
                   Role role, int64_t now, std::optional<LiveAnswer>& refusal);
  std::shared_ptr<const std::string> snapshotBodyOf(Share& share);
  void cacheBody(Share& share, std::shared_ptr<const std::string> body);

  std::mutex mutex_;
  std::unique_ptr<ShareStore> store_;
  Settings settings_;
  std::unordered_map<std::string, Share> shares_;
  size_t cachedBytes_ = 0;
};

// The answer body of a snapshot request.
std::string snapshotAnswerBody(const std::string& snapshotText, int64_t sequence);

}  // namespace courtlark::live
