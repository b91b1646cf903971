// The whole life of a share against the real program: create, publish with
// gaps and repeats, read with the viewer capability, two viewers hearing
// every update, revocation and expiry.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "common/time.hpp"
#include "service_harness.hpp"
#include "sha256.hpp"

namespace courtlark::live::testing {
namespace {

// The fixed publishedAt makes the same title give equal JSON and the same hash.
Json snapshotTitled(const std::string& title) {
  Json snapshot = Json::object();
  snapshot["schemaVersion"] = 1;
  snapshot["tournament"] = Json::object({{"title", title}});
  snapshot["divisions"] = Json::array();
  snapshot["publishedAt"] = "2025-03-05T14:00:00.000Z";
  return snapshot;
}

std::string hashOf(const Json& snapshot) { return sha256Hex(dumpCompact(snapshot)); }

// Compares the exact compact text, so any extra field fails. A failed ASSERT here returns only
// from this helper, and the test goes on.
void expectAnnouncement(ViewerStream& viewer, int64_t sequence) {
  const auto message = viewer.next();
  ASSERT_TRUE(message.has_value()) << "no announcement of sequence " << sequence;
  EXPECT_EQ(dumpCompact(*message),
            R"({"type":"snapshot_updated","sequence":)" + std::to_string(sequence) + "}");
}

TEST(ShareLife, CreatePublishReadAnnounceRevoke) {
  TempFolder data;
  // The public origin is the start of the viewerUrl checked below.
  RunningService service(data.path(), {"--public-origin", "https://live.example.org"});
  const uint16_t port = service.port();

  // Taken before the create, so that expiresAt can be bounded from both sides.
  const int64_t before = nowMillis();
  const CreatedShare share = createShare(port, snapshotTitled("Spring Open"));
  ASSERT_EQ(share.answer.status, 201u) << share.answer.body;
  const Json created = share.answer.json();
  // The id is 32 lowercase hex characters, and each capability is 43 characters of letters,
  // digits, '_' and '-'.
  EXPECT_TRUE(std::regex_match(share.shareId, std::regex("[0-9a-f]{32}")));
  EXPECT_TRUE(std::regex_match(share.publisherCapability, std::regex("[A-Za-z0-9_-]{43}")));
  EXPECT_TRUE(std::regex_match(share.viewerCapability, std::regex("[A-Za-z0-9_-]{43}")));
  EXPECT_NE(share.publisherCapability, share.viewerCapability);
  EXPECT_EQ(share.viewerUrl, "https://live.example.org/?live=" + share.shareId + "#" +
                                 share.viewerCapability);
  EXPECT_EQ(created.at("serverSequence"), 1);
  const auto expiresAt = parseInstant(created.at("expiresAt").get<std::string>());
  ASSERT_TRUE(expiresAt.has_value());
  // 72 h is 259,200,000 ms. expiresAt must lie between before + 72 h and the current time + 72 h.
  const int64_t seventyTwoHours = 72LL * 3600 * 1000;
  EXPECT_GE(*expiresAt, before + seventyTwoHours);
  EXPECT_LE(*expiresAt, nowMillis() + seventyTwoHours);
  EXPECT_NE(share.answer.headers.at("cache-control").find("no-store"), std::string::npos);

  // A second share gets its own id and capabilities.
  const CreatedShare other = createShare(port, snapshotTitled("Other"));
  EXPECT_NE(other.shareId, share.shareId);
  EXPECT_NE(other.viewerCapability, share.viewerCapability);

  HttpAnswer read = fetchSnapshot(port, share.shareId, share.viewerCapability);
  ASSERT_EQ(read.status, 200u) << read.body;
  EXPECT_EQ(read.json().at("snapshot"), snapshotTitled("Spring Open"));
  EXPECT_EQ(read.json().at("serverSequence"), 1);
  EXPECT_NE(read.headers.at("cache-control").find("no-store"), std::string::npos);

  const std::string subprotocol = "courtlark-viewer." + share.viewerCapability;
  // Both viewers use the same capability, and each gets its own stream.
  ViewerStream first(port, share.shareId, subprotocol);
  ViewerStream second(port, share.shareId, subprotocol);
  EXPECT_EQ(first.acceptedSubprotocol(), subprotocol);
  EXPECT_EQ(second.acceptedSubprotocol(), subprotocol);
  // Each viewer hears the current sequence as soon as its stream opens.
  expectAnnouncement(first, 1);
  expectAnnouncement(second, 1);

  // Revisions may skip numbers; each accepted change takes the next sequence.
  const Json revision2 = snapshotTitled("Spring Open, round 2");
  HttpAnswer answer = publish(port, share, 2, hashOf(revision2), revision2);
  ASSERT_EQ(answer.status, 200u) << answer.body;
  EXPECT_EQ(answer.json().at("serverSequence"), 2);
  expectAnnouncement(first, 2);
  expectAnnouncement(second, 2);

  const Json revision5 = snapshotTitled("Spring Open, round 5");
  // Revision 5 skips 3 and 4, yet it takes sequence 3, the next one after 2.
  answer = publish(port, share, 5, hashOf(revision5), revision5);
  ASSERT_EQ(answer.status, 200u) << answer.body;
  EXPECT_EQ(answer.json().at("serverSequence"), 3);
  expectAnnouncement(first, 3);
  expectAnnouncement(second, 3);

  // The same revision with the same content again: accepted, same sequence.
  answer = publish(port, share, 5, hashOf(revision5), revision5);
  ASSERT_EQ(answer.status, 200u) << answer.body;
  EXPECT_EQ(answer.json().at("serverSequence"), 3);

  read = fetchSnapshot(port, share.shareId, share.viewerCapability);
  ASSERT_EQ(read.status, 200u);
  EXPECT_EQ(read.json().at("snapshot"), revision5);
  EXPECT_EQ(read.json().at("serverSequence"), 3);
  // The other share never saw these.
  EXPECT_EQ(fetchSnapshot(port, other.shareId, other.viewerCapability).json().at("serverSequence"),
            1);

  answer = revoke(port, share);
  ASSERT_EQ(answer.status, 200u) << answer.body;
  EXPECT_TRUE(answer.json().is_object());
  // Each viewer first gets share_revoked and then sees the service close its stream.
  for (ViewerStream* viewer : {&first, &second}) {
    const auto message = viewer->next();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(dumpCompact(*message), R"({"type":"share_revoked"})");
    EXPECT_TRUE(viewer->closedByService());
  }

  read = fetchSnapshot(port, share.shareId, share.viewerCapability);
  EXPECT_EQ(read.status, 410u);
  EXPECT_NE(read.json().at("error").get<std::string>().find("revoke"), std::string::npos);
  // Once a share is revoked, even a higher revision is refused with 410.
  answer = publish(port, share, 6, hashOf(revision5), revision5);
  EXPECT_EQ(answer.status, 410u);
  EXPECT_NE(answer.json().at("error").get<std::string>().find("revoke"), std::string::npos);
  // Opening a new stream on the revoked share is refused with the same 410.
  EXPECT_EQ(streamRefusal(port, share.shareId, subprotocol), 410u);
  // Revoking again, as a desk does whose first answer was lost, succeeds.
  EXPECT_EQ(revoke(port, share).status, 200u);
}

TEST(ShareLife, ExpiresAfterItsLifetime) {
  TempFolder data;
  // With a lifetime of 2, the 5000 ms wait below is enough for the expiry message to arrive after
  // the first announcement.
  RunningService service(data.path(), {"--share-lifetime", "2"});
  const uint16_t port = service.port();
  const CreatedShare share = createShare(port, snapshotTitled("Short"));
  ASSERT_EQ(share.answer.status, 201u);

  ViewerStream viewer(port, share.shareId, "courtlark-viewer." + share.viewerCapability);
  expectAnnouncement(viewer, 1);
  const auto message = viewer.next(std::chrono::milliseconds(5000));
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(dumpCompact(*message), R"({"type":"share_expired"})");
  EXPECT_TRUE(viewer.closedByService());

  const HttpAnswer read = fetchSnapshot(port, share.shareId, share.viewerCapability);
  EXPECT_EQ(read.status, 410u);
  const std::string error = read.json().at("error").get<std::string>();
  // Searching for "revok" catches both "revoke" and "revoked", so the expiry message must not
  // speak of revocation.
  EXPECT_EQ(error.find("revok"), std::string::npos) << error;
  EXPECT_FALSE(error.empty());
  const Json snapshot = snapshotTitled("Too late");
  EXPECT_EQ(publish(port, share, 2, hashOf(snapshot), snapshot).status, 410u);
}

TEST(ShareLife, PingsKeepAnIdleStreamOpen) {
  TempFolder data;
  // Pinged after 1 s of silence; closed 1 s after an unanswered ping.
  RunningService service(data.path(), {"--ping-seconds", "1"});
  const uint16_t port = service.port();
  const CreatedShare share = createShare(port, snapshotTitled("Quiet"));
  ASSERT_EQ(share.answer.status, 201u);
  ViewerStream viewer(port, share.shareId, "courtlark-viewer." + share.viewerCapability);
  expectAnnouncement(viewer, 1);

  // The viewer waits in silence for three seconds before the next publish.
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    const Json snapshot = snapshotTitled("Quiet, later");
    publish(port, share, 2, hashOf(snapshot), snapshot);
  });
  const auto message = viewer.next(std::chrono::milliseconds(6000));
  // Joined before the ASSERT, because an early return would destroy a joinable thread, and that
  // calls std::terminate.
  later.join();
  ASSERT_TRUE(message.has_value()) << "the idle stream was closed";
  EXPECT_EQ(message->at("sequence"), 2);
  // Three silent seconds with a one-second ping interval should bring at least two pings.
  EXPECT_GE(viewer.pingsSeen(), 2);
}

}  // namespace
}  // namespace courtlark::live::testing
