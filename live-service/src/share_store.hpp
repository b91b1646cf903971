// The durable store of shares: one SQLite file in the data folder, in WAL
// mode with synchronous=FULL, so that a change is on disk before the service
// answers it and a restart finds every share, its last snapshot and its
// sequence. Not thread-safe: the ShareService serialises every call.
//
// The file gives space back: pages freed by a removed share or a cleared
// snapshot are returned to the system by incremental vacuum when ended
// shares are swept, and the write-ahead log is cut back to a bounded size
// after each checkpoint.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace courtlark::live {

inline constexpr const char* kStoreFileName = "live-shares.db";

struct ShareRecord {
  std::string shareId;
  std::string publisherHash;  // SHA-256 of the publisher capability
  std::string viewerHash;     // SHA-256 of the viewer capability
  int64_t createdAt = 0;      // instants in ms
  int64_t expiresAt = 0;
  std::optional<int64_t> revokedAt;
  int64_t clientRevision = 1;
  std::string contentHash;
  int64_t serverSequence = 1;
  std::string snapshot;  // compact JSON; empty when not loaded
  uint64_t snapshotBytes = 0;  // size of the stored snapshot, 0 once cleared
};

class ShareStore {
 public:
  // Opens or creates the store in `folder` (created when missing); nothing,
  // with a sentence in `error`, when the folder cannot be written.
  static std::unique_ptr<ShareStore> open(const std::string& folder, std::string& error);
  ~ShareStore();
  ShareStore(const ShareStore&) = delete;
  ShareStore& operator=(const ShareStore&) = delete;

  bool insert(const ShareRecord& share);
  bool updateSnapshot(const std::string& shareId, int64_t clientRevision,
                      const std::string& contentHash, int64_t serverSequence,
                      const std::string& snapshot);
  // Marks the share revoked and drops its snapshot, which nobody may read
  // any more.
  bool markRevoked(const std::string& shareId, int64_t revokedAt);

  // In one transaction: drops the snapshots of shares that have ended and
  // removes the shares whose retention has passed; then gives the freed
  // space back to the system.
  bool sweep(const std::vector<std::string>& clearSnapshots,
             const std::vector<std::string>& remove);

  // Every share without its snapshot text.
  std::vector<ShareRecord> loadAll();
  std::optional<std::string> loadSnapshot(const std::string& shareId);

 private:
  explicit ShareStore(sqlite3* db);
  bool prepare(std::string& error);

  sqlite3* db_;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
  sqlite3_stmt* revoke_ = nullptr;
  sqlite3_stmt* snapshot_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
};

}  // namespace courtlark::live
