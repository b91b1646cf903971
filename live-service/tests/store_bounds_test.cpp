// The share store stays bounded: what it holds in all, what one address may
// add per hour and how many streams one address may hold; ended shares are
// swept out and their space given back; one service per data folder. Seen
// from outside: requests to the real service and its SQLite file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

#include "common/time.hpp"
#include "service_harness.hpp"
#include "sha256.hpp"
#include "share_tokens.hpp"

namespace courtlark::live::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto kSweepWait = std::chrono::seconds(10);

// A snapshot whose compact text is `bytes` long (for sizes over 100).
Json paddedSnapshot(size_t bytes, int round) {
  // The requested size must be at least the length of the bare object, or the subtraction below
  // wraps. This is why every size used here is over 100.
  Json snapshot = Json::object();
  snapshot["schemaVersion"] = 1;
  snapshot["round"] = round;
  snapshot["padding"] = "";
  // Measured with the padding key present but empty, so its name and quotes are already counted in
  // the total.
  const size_t bare = dumpCompact(snapshot).size();
  // If the bare text were 50 bytes, asking for 1000 adds 950 'x' characters. An 'x' needs no
  // escaping, so each one adds exactly one byte to the compact text.
  snapshot["padding"] = std::string(bytes - bare, 'x');
  return snapshot;
}

// The publish calls send this as the content hash, so it is taken over the same compact text that
// the snapshot is sent and stored as.
std::string hashOf(const Json& snapshot) { return sha256Hex(dumpCompact(snapshot)); }

// One number read from the service's store file, as another process sees it.
int64_t storeNumber(const fs::path& dataFolder, const std::string& sql) {
  // Opens its own read-only connection, so the number reflects what the service has written to the
  // file. It returns -1 when the file cannot be opened, the statement fails or no row comes back;
  // snapshotBytesOf relies on that -1 for a share whose row is gone.
  sqlite3* db = nullptr;
  const std::string file = (dataFolder / "live-shares.db").string();
  int64_t value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
  }
  // Called even when opening failed, since SQLite can hand back a handle in that case too; on a
  // null handle it does nothing.
  sqlite3_close(db);
  return value;
}

// Counts every row, so revoked or expired shares still count until a sweep deletes them.
int64_t storedShares(const fs::path& data) { return storeNumber(data, "SELECT count(*) FROM shares"); }

int64_t storedSnapshotBytes(const fs::path& data) {
  // A sum over no rows is NULL in SQL, and coalesce turns that into 0. length counts characters,
  // which equals bytes here because the padding is ASCII. The 512-byte record cost of a share is
  // not part of this sum.
  return storeNumber(data, "SELECT coalesce(sum(length(snapshot)), 0) FROM shares");
}

int64_t snapshotBytesOf(const fs::path& data, const std::string& shareId) {
  // The tests tell three outcomes apart: the snapshot's length, 0 for a share kept as a record
  // with its snapshot emptied, and -1 when the row is gone.
  return storeNumber(data, "SELECT length(snapshot) FROM shares WHERE share_id = '" + shareId + "'");
}

// A refusal must carry the expected status and a JSON object whose "error" is a non-empty sentence
// ending in a full stop. The ASSERT only leaves this helper.
void expectRefusal(const HttpAnswer& answer, unsigned status, const std::string& what) {
  EXPECT_EQ(answer.status, status) << what << ": " << answer.body;
  const auto body = parseJsonText(answer.body);
  ASSERT_TRUE(body && body->is_object() && body->contains("error")) << what << ": " << answer.body;
  const std::string sentence = body->at("error").get<std::string>();
  EXPECT_TRUE(!sentence.empty() && sentence.back() == '.') << what << ": " << sentence;
}

// Polls until `done` holds or the wait is over.
template <typename Condition>
bool eventually(Condition done, std::chrono::seconds wait = kSweepWait) {
  // The condition is checked before each look at the deadline. A condition that already holds
  // returns without sleeping, and the last check happens at or after the deadline.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// serverSequence counts the writes the service accepted, not the client's revision. After
// creation, a refused revision 2 and an accepted revision 3, the expected sequence is 2.
void expectSnapshot(uint16_t port, const CreatedShare& share, const Json& snapshot,
                    int64_t sequence) {
  const HttpAnswer read = fetchSnapshot(port, share.shareId, share.viewerCapability);
  ASSERT_EQ(read.status, 200u) << read.body;
  EXPECT_EQ(read.json().at("snapshot"), snapshot);
  EXPECT_EQ(read.json().at("serverSequence"), sequence);
}

// Each share costs its snapshot and 512 bytes of record. With 60,000-byte
// snapshots three creations fit an hourly budget of 200,000 bytes, a
// fourth does not.
TEST(StoreBounds, BytesPerAddressPerHour) {
  // A 65,536-byte body lets a 60,000-byte snapshot through with its request around it. 200,000 is
  // at least twice that, as the service demands at start.
  TempFolder data;
  RunningService service(data.path(), {"--max-body-bytes", "65536", "--address-bytes-per-hour",
                                       "200000"});
  const uint16_t port = service.port();
  std::vector<CreatedShare> shares;
  // Each creation costs 60,000 + 512 = 60,512 bytes, so three make 181,536. That leaves 18,464 of
  // the hour, less than the 60,512 a fourth creation needs.
  for (int i = 0; i < 3; ++i) {
    shares.push_back(createShare(port, paddedSnapshot(60000, 1)));
    ASSERT_EQ(shares.back().answer.status, 201u) << i;
  }
  // The refused creation leaves nothing behind: the row count stays at three.
  expectRefusal(createShare(port, paddedSnapshot(60000, 1)).answer, 429, "fourth big creation");
  EXPECT_EQ(storedShares(data.path()), 3);

  // Publishing a smaller snapshot costs nothing; growing back costs the
  // growth, which is over the budget now.
  const Json small = paddedSnapshot(1000, 2);
  // Accepted although only 18,464 bytes of the hour remain, because going from 60,000 to 1000
  // bytes is no growth.
  ASSERT_EQ(publish(port, shares[0], 2, hashOf(small), small).status, 200u);
  const Json big = paddedSnapshot(60000, 3);
  // Going from 1000 back to 60,000 bytes is 59,000 bytes of growth, more than the 18,464 left. The
  // refusal leaves the small snapshot in place at sequence 2.
  expectRefusal(publish(port, shares[0], 3, hashOf(big), big), 429, "publish that grows");
  expectSnapshot(port, shares[0], small, 2);
  // The file holds exactly the 1000 compact bytes. The small creation that follows costs 1000 +
  // 512 = 1512, well under what is left.
  EXPECT_EQ(snapshotBytesOf(data.path(), shares[0].shareId), 1000);
  // Small creations still fit what is left of the hour.
  EXPECT_EQ(createShare(port, paddedSnapshot(1000, 1)).answer.status, 201u);
}

// Three 30,000-byte shares (91,536 bytes with their records) nearly fill a
// store of 100,000 bytes.
TEST(StoreBounds, FullStoreRefusesGrowthUntilSpaceIsFreed) {
  // A 40,000-byte body lets the 39,000-byte publish below reach the store check, so its refusal
  // comes from the store bound. 100,000 is at least twice 40,000, as required.
  TempFolder data;
  RunningService service(data.path(), {"--max-body-bytes", "40000", "--max-store-bytes",
                                       "100000"});
  const uint16_t port = service.port();
  std::vector<CreatedShare> shares;
  for (int i = 0; i < 3; ++i) {
    shares.push_back(createShare(port, paddedSnapshot(30000, 1)));
    ASSERT_EQ(shares.back().answer.status, 201u) << i;
  }
  // A fourth share would bring the store to 91,536 + 30,512 = 122,048 bytes, over 100,000. It is
  // refused with 507 rather than the 429 of the hourly budget.
  expectRefusal(createShare(port, paddedSnapshot(30000, 1)).answer, 507, "creation in a full store");
  const Json grown = paddedSnapshot(39000, 2);
  // Growing shares[0] from 30,000 to 39,000 bytes adds 9,000, making 100,536, just over the bound.
  expectRefusal(publish(port, shares[0], 2, hashOf(grown), grown), 507, "publish that grows");
  EXPECT_EQ(storedShares(data.path()), 3);
  // 3 × 30,000: the refused creation and publish wrote nothing.
  EXPECT_EQ(storedSnapshotBytes(data.path()), 90000);
  // Revision 1's snapshot is still served at sequence 1, so the refused publish changed neither
  // the content nor the sequence.
  expectSnapshot(port, shares[0], paddedSnapshot(30000, 1), 1);

  // A publish of the same size needs no room.
  const Json same = paddedSnapshot(30000, 3);
  // Its growth is zero, so it fits even though the store has less room left than one more share
  // needs. The sequence moves from 1 to 2.
  ASSERT_EQ(publish(port, shares[0], 3, hashOf(same), same).status, 200u);
  expectSnapshot(port, shares[0], same, 2);

  // Revoking drops the snapshot at once, which makes room again.
  ASSERT_EQ(revoke(port, shares[1]).status, 200u);
  // The revoked row stays with an empty snapshot, 0 rather than -1, so revoking frees the snapshot
  // bytes without deleting the share.
  EXPECT_EQ(snapshotBytesOf(data.path(), shares[1].shareId), 0);
  // Even if the revoked share's 512-byte record still counts, the store now needs 61,536 + 30,512
  // = 92,048 bytes, under 100,000.
  EXPECT_EQ(createShare(port, paddedSnapshot(30000, 1)).answer.status, 201u);
}

TEST(StoreSweep, RevokedSharesLeaveTheFileWhileServing) {
  TempFolder data;
  // Retention 0 makes a revoked share due for deletion at once. A sweep every second lets the test
  // see that within kSweepWait, and the body limit admits a one-megabyte snapshot.
  RunningService service(data.path(), {"--retention-seconds", "0", "--sweep-seconds", "1",
                                       "--max-body-bytes", "2000000"});
  const uint16_t port = service.port();
  const CreatedShare ended = createShare(port, paddedSnapshot(1000000, 1));
  const CreatedShare kept = createShare(port, paddedSnapshot(2000, 1));
  ASSERT_EQ(ended.answer.status, 201u);
  ASSERT_EQ(kept.answer.status, 201u);
  // Taken while the megabyte is still stored, as the baseline for the shrink checked at the end.
  const int64_t pagesBefore = storeNumber(data.path(), "PRAGMA page_count");

  ASSERT_EQ(revoke(port, ended).status, 200u);
  // The sweep runs on the service's own schedule, so the test polls instead of checking once.
  EXPECT_TRUE(eventually([&] { return storedShares(data.path()) == 1; }))
      << "the revoked share is still stored";
  EXPECT_EQ(snapshotBytesOf(data.path(), kept.shareId), 2000);
  expectSnapshot(port, kept, paddedSnapshot(2000, 1), 1);
  // A swept share answers 404, unlike the 410 of an ended share whose record is still kept.
  EXPECT_EQ(fetchSnapshot(port, ended.shareId, ended.viewerCapability).status, 404u);
  // The megabyte went back to the system.
  EXPECT_EQ(storeNumber(data.path(), "PRAGMA freelist_count"), 0);
  // The megabyte snapshot was most of the file, so the file drops below a quarter of its earlier
  // page count.
  EXPECT_LT(storeNumber(data.path(), "PRAGMA page_count"), pagesBefore / 4);
}

// A store written before ended shares were swept: no incremental vacuum,
// and ended shares with their snapshots still in it.
class OldStore {
 public:
  // Creates the file under the service's file name with the columns the service reads. It sets no
  // auto_vacuum, so SQLite's default of none applies; the test checks this before starting the
  // service.
  explicit OldStore(const fs::path& folder) {
    const std::string file = (folder / "live-shares.db").string();
    sqlite3_open(file.c_str(), &db_);
    run("CREATE TABLE shares (share_id TEXT PRIMARY KEY, publisher_hash TEXT NOT NULL,"
        " viewer_hash TEXT NOT NULL, created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL,"
        " revoked_at INTEGER, client_revision INTEGER NOT NULL, content_hash TEXT NOT NULL,"
        " server_sequence INTEGER NOT NULL, snapshot TEXT NOT NULL)");
  }
  // Closing hands the file over; the test scopes each OldStore so this runs before the service
  // opens it.
  ~OldStore() { sqlite3_close(db_); }

  // A share with the given viewer capability, instants in ms.
  void add(const std::string& shareId, const std::string& viewerCapability, int64_t expiresAt,
           std::optional<int64_t> revokedAt, const Json& snapshot) {
    // Rows look as the service would write them. The viewer hash comes from the given capability
    // so the test can read the share with it, the content hash is over the stored compact text,
    // and revision and sequence are both 1.
    const std::string text = dumpCompact(snapshot);
    run("INSERT INTO shares VALUES ('" + shareId + "', '" + capabilityHash("publisher") + "', '" +
        capabilityHash(viewerCapability) + "', 0, " + std::to_string(expiresAt) + ", " +
        (revokedAt ? std::to_string(*revokedAt) : "NULL") + ", 1, '" + sha256Hex(text) + "', 1, '" +
        text + "')");
  }

 private:
  // A failed statement fails the test and shows SQLite's message.
  void run(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
  }
  sqlite3* db_ = nullptr;
};

TEST(StoreSweep, StartupSweepsAnOldStoreAndGivesItsSpaceBack) {
  TempFolder data;
  // Ages below are relative to the test's own clock in ms, so they hold whenever the test runs.
  const int64_t now = nowMillis();
  constexpr int64_t kDayMs = 24LL * 3600 * 1000;
  const Json live = paddedSnapshot(500, 1);
  {
    OldStore old(data.path());
    // Ended 8 days ago, past the 7-day retention: the share is expected to be deleted outright,
    // answering 404 with no row.
    old.add("expired-long-ago", "viewer-1", now - 8 * kDayMs, std::nullopt,
            paddedSnapshot(600000, 1));
    // Revoked an hour ago, within retention: its row stays to answer 410, but its snapshot is
    // emptied.
    old.add("revoked-lately", "viewer-2", now + kDayMs, now - 3600 * 1000,
            paddedSnapshot(600000, 1));
    // Expired a day ago, within retention: kept the same way as the revoked share.
    old.add("expired-lately", "viewer-3", now - kDayMs, std::nullopt, paddedSnapshot(600000, 1));
    old.add("live", "viewer-4", now + kDayMs, std::nullopt, live);
  }
  EXPECT_EQ(storeNumber(data.path(), "PRAGMA auto_vacuum"), 0);
  // Taken with about 1.8 MB of snapshots stored, as the baseline for the tenfold shrink.
  const int64_t pagesBefore = storeNumber(data.path(), "PRAGMA page_count");

  RunningService service(data.path());  // retention: the default 7 days
  const uint16_t port = service.port();
  struct Case {
    const char* shareId;
    const char* capability;
    unsigned status;
    int64_t storedSnapshotBytes;  // -1: no longer stored
  };
  const std::vector<Case> cases = {
      {"expired-long-ago", "viewer-1", 404, -1},
      {"revoked-lately", "viewer-2", 410, 0},
      {"expired-lately", "viewer-3", 410, 0},
      {"live", "viewer-4", 200, 500},
  };
  // There is no polling here: the startup sweep must be finished by the time the service answers
  // its first request.
  for (const auto& c : cases) {
    const HttpAnswer read = fetchSnapshot(port, c.shareId, c.capability);
    EXPECT_EQ(read.status, c.status) << c.shareId << ": " << read.body;
    EXPECT_EQ(snapshotBytesOf(data.path(), c.shareId), c.storedSnapshotBytes) << c.shareId;
  }
  // The 410 for a revoked share names revocation in its body.
  EXPECT_NE(fetchSnapshot(port, "revoked-lately", "viewer-2").body.find("revoked"),
            std::string::npos);
  EXPECT_EQ(fetchSnapshot(port, "live", "viewer-4").json().at("snapshot"), live);
  EXPECT_EQ(storeNumber(data.path(), "PRAGMA auto_vacuum"), 2);
  EXPECT_EQ(storeNumber(data.path(), "PRAGMA freelist_count"), 0);
  // The three 600,000-byte snapshots made up nearly all of the old file, so after the sweep it is
  // under a tenth of its pages.
  EXPECT_LT(storeNumber(data.path(), "PRAGMA page_count"), pagesBefore / 10);
}

// The raw answer to a stream handshake, for its sentence.
HttpAnswer streamHandshake(uint16_t port, const CreatedShare& share) {
  // Sent as a plain request, so a refusal comes back as an ordinary answer that expectRefusal can
  // read. The capability rides in the subprotocol after the viewer prefix, and a fixed key serves
  // because only refusals are read.
  return request(port, "GET", "/api/live/shares/" + share.shareId + "/stream",
                 {{"Connection", "Upgrade"},
                  {"Upgrade", "websocket"},
                  {"Sec-WebSocket-Version", "13"},
                  {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="},
                  {"Sec-WebSocket-Protocol", "courtlark-viewer." + share.viewerCapability}});
}

TEST(StreamBounds, OneAddressHoldsAtMostItsStreams) {
  TempFolder data;
  // A limit of two lets the test hold both slots with one stream on each share.
  RunningService service(data.path(), {"--streams-per-address", "2"});
  const uint16_t port = service.port();
  const CreatedShare first = createShare(port, paddedSnapshot(200, 1));
  const CreatedShare second = createShare(port, paddedSnapshot(200, 1));
  // Waiting for the first message makes sure the service has accepted the stream and counted its
  // slot before the next handshake.
  auto viewerOf = [port](const CreatedShare& share) {
    auto viewer = std::make_unique<ViewerStream>(port, share.shareId,
                                                 "courtlark-viewer." + share.viewerCapability);
    EXPECT_TRUE(viewer->next().has_value());
    return viewer;
  };
  auto onFirst = viewerOf(first);
  auto onSecond = viewerOf(second);
  // The limit counts the address's streams over every share.
  for (const CreatedShare* share : {&first, &second}) {
    expectRefusal(streamHandshake(port, *share), 429, "third stream from one address");
  }
  // The service notices the close on its own time, so the test polls until streamRefusal reports 0
  // for a new stream on the first share.
  onSecond.reset();
  EXPECT_TRUE(eventually([&] { return streamRefusal(port, first.shareId,
                                                    "courtlark-viewer." + first.viewerCapability) ==
                                      0; }))
      << "a closed stream's slot was not given back";
}

TEST(DataFolder, OneServicePerFolder) {
  TempFolder data;
  CreatedShare share;
  {
    RunningService first(data.path());
    share = createShare(first.port(), paddedSnapshot(200, 1));
    ASSERT_EQ(share.answer.status, 201u);
    // The second run listens on port 0 and gets a free port of its own, so only the shared folder
    // can stop it. It must exit with code 1 and name the clash.
    const RunResult second =
        runToEnd({"--listen", "127.0.0.1:0", "--data", data.path().string()});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("another courtlark-live is already serving from it"),
              std::string::npos)
        << second.output;
    // The first one carries on.
    expectSnapshot(first.port(), share, paddedSnapshot(200, 1), 1);
  }
  // Once it has stopped, the folder is free again.
  RunningService next(data.path());
  // The new service reads the share that the first one created, so the share outlived its service
  // and the folder was released.
  expectSnapshot(next.port(), share, paddedSnapshot(200, 1), 1);
}

// Each bad bound must stop the service at start with exit code 2, distinct from the 1 of the
// folder clash, and print the named sentence.
TEST(StoreSettings, BadBoundsAreRefusedAtStart) {
  struct Case {
    std::vector<std::string> args;
    const char* sentence;
  };
  // Zero or negative bounds are refused. In the last two cases, 16,000 is under twice 8,192, which
  // is 16,384.
  const std::vector<Case> cases = {
      {{"--streams-per-address", "0"}, "--streams-per-address needs a whole number"},
      {{"--retention-seconds", "-1"}, "--retention-seconds needs a whole number"},
      {{"--sweep-seconds", "0"}, "--sweep-seconds needs a whole number"},
      {{"--max-store-bytes", "lots"}, "--max-store-bytes needs a whole number"},
      {{"--max-body-bytes", "8192", "--address-bytes-per-hour", "16000"},
       "--address-bytes-per-hour must be at least twice --max-body-bytes"},
      {{"--max-store-bytes", "16000", "--max-body-bytes", "8192"},
       "--max-store-bytes must be at least twice --max-body-bytes"},
  };
  for (const auto& c : cases) {
    const RunResult result = runToEnd(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.sentence;
    EXPECT_NE(result.output.find(c.sentence), std::string::npos) << result.output;
  }
}

}  // namespace
}  // namespace courtlark::live::testing
