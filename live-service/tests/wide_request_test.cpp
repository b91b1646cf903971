// Request bodies whose objects hold a hundred thousand members, as a hostile
// client can send anonymously: each is answered within the harness's
// request deadline, and a wide snapshot is kept member for member, in order.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "service_harness.hpp"

namespace courtlark::live::testing {
namespace {

constexpr int kMembers = 100000;

// {"member-0":0,…} with the extra text after the members.
std::string wideObjectText(const std::string& extra = "") {
  std::string text = "{";
  for (int i = 0; i < kMembers; ++i) {
    if (i > 0) text += ',';
    text += "\"member-" + std::to_string(i) + "\":" + std::to_string(i);
  }
  return text + extra + "}";
}

const std::map<std::string, std::string> kJsonHeaders = {{"Content-Type", "application/json"},
                                                         {"Accept", "application/json"}};

TEST(WideRequests, AreAnsweredWithinTheDeadline) {
  TempFolder data;
  RunningService service(data.path(), {"--creations-per-minute", "100"});
  const uint16_t port = service.port();

  // Without a snapshot: refused, one after the other, each in time.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const HttpAnswer refused = request(port, "POST", "/api/live/shares", kJsonHeaders, wideObjectText());
    EXPECT_EQ(refused.status, 400u) << refused.body;
    EXPECT_TRUE(refused.json().contains("error")) << refused.body;
  }

  // The snapshot after a hundred thousand other members of the body.
  const HttpAnswer created = request(port, "POST", "/api/live/shares", kJsonHeaders,
                                     wideObjectText(",\"initialSnapshot\":{\"round\":1}"));
  EXPECT_EQ(created.status, 201u) << created.body;
}

TEST(WideRequests, WideSnapshotIsKeptInOrderWithARepeatedKeyReadOnce) {
  TempFolder data;
  RunningService service(data.path());
  const uint16_t port = service.port();

  // A repeated member keeps its first place and takes its last value.
  const std::string snapshotText = wideObjectText(",\"member-3\":\"last\"");
  Json expected = Json::object();
  for (int i = 0; i < kMembers; ++i) expected["member-" + std::to_string(i)] = i;
  expected["member-3"] = "last";

  const HttpAnswer created = request(port, "POST", "/api/live/shares", kJsonHeaders,
                                     "{\"initialSnapshot\":" + snapshotText + "}");
  ASSERT_EQ(created.status, 201u) << created.body;
  const Json share = created.json();
  const std::string viewerUrl = share.at("viewerUrl").get<std::string>();
  const HttpAnswer read = fetchSnapshot(port, share.at("shareId").get<std::string>(),
                                        viewerUrl.substr(viewerUrl.find('#') + 1));
  ASSERT_EQ(read.status, 200u) << read.body.substr(0, 200);
  const Json snapshot = read.json().at("snapshot");
  EXPECT_EQ(snapshot, expected);  // members and their order
  EXPECT_EQ(snapshot.at("member-3"), "last");
  EXPECT_EQ(snapshot.at("member-99999"), 99999);
}

}  // namespace
}  // namespace courtlark::live::testing
