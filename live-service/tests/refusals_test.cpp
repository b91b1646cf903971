// Requests the service refuses, each with its status and an `error`
// sentence, and without changing what the share holds.
#include <gtest/gtest.h>

#include "service_harness.hpp"
#include "sha256.hpp"

namespace courtlark::live::testing {
namespace {

Json smallSnapshot(int round) {
  Json snapshot = Json::object();
  snapshot["schemaVersion"] = 1;
  snapshot["tournament"] = Json::object({{"title", "Fall Classic"}});
  snapshot["divisions"] = Json::array();
  snapshot["round"] = round;
  return snapshot;
}

std::string hashOf(const Json& snapshot) { return sha256Hex(dumpCompact(snapshot)); }

void expectRefusal(const HttpAnswer& answer, unsigned status, const std::string& what) {
  EXPECT_EQ(answer.status, status) << what << ": " << answer.body;
  const auto body = parseJsonText(answer.body);
  ASSERT_TRUE(body && body->is_object()) << what << ": " << answer.body;
  ASSERT_TRUE(body->contains("error") && body->at("error").is_string()) << what;
  const std::string sentence = body->at("error").get<std::string>();
  EXPECT_TRUE(!sentence.empty() && sentence.back() == '.') << what << ": " << sentence;
  EXPECT_NE(answer.headers.count("cache-control") ? answer.headers.at("cache-control").find("no-store")
                                                  : std::string::npos,
            std::string::npos)
      << what;
}

class Refusals : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = std::make_unique<RunningService>(
        data_.path(), std::vector<std::string>{"--max-body-bytes", "4096", "--creations-per-minute",
                                               "4", "--streams-per-share", "1"});
    port_ = service_->port();
    share_ = createShare(port_, smallSnapshot(1));
    ASSERT_EQ(share_.answer.status, 201u);
    ASSERT_EQ(publish(port_, share_, 4, hashOf(smallSnapshot(4)), smallSnapshot(4)).status, 200u);
  }

  // The share still holds revision 4 at sequence 2.
  void expectShareUnchanged() {
    const HttpAnswer read = fetchSnapshot(port_, share_.shareId, share_.viewerCapability);
    ASSERT_EQ(read.status, 200u);
    EXPECT_EQ(read.json().at("snapshot"), smallSnapshot(4));
    EXPECT_EQ(read.json().at("serverSequence"), 2);
  }

  HttpAnswer put(const std::string& body, const std::string& capability) {
    return request(port_, "PUT", "/api/live/shares/" + share_.shareId + "/snapshot",
                   {{"Authorization", "Bearer " + capability}, {"Content-Type", "application/json"}},
                   body);
  }

  TempFolder data_;
  std::unique_ptr<RunningService> service_;
  uint16_t port_ = 0;
  CreatedShare share_;
};

TEST_F(Refusals, CapabilitiesAndUnknownShares) {
  const std::string path = "/api/live/shares/" + share_.shareId + "/snapshot";
  const std::string unknownId = "0123456789abcdef0123456789abcdef";
  struct Case {
    const char* what;
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;
    unsigned status;
  };
  const std::vector<Case> cases = {
      {"read without capability", "GET", path, {}, 401},
      {"read with the publisher capability", "GET", path,
       {{"Authorization", "Bearer " + share_.publisherCapability}}, 403},
      {"read with a made-up capability", "GET", path,
       {{"Authorization", "Bearer " + std::string(43, 'A')}}, 403},
      {"read with another scheme", "GET", path,
       {{"Authorization", "Basic " + share_.viewerCapability}}, 401},
      {"revoke with the viewer capability", "POST",
       "/api/live/shares/" + share_.shareId + "/revoke",
       {{"Authorization", "Bearer " + share_.viewerCapability}}, 403},
      {"read an unknown share", "GET", "/api/live/shares/" + unknownId + "/snapshot",
       {{"Authorization", "Bearer " + share_.viewerCapability}}, 404},
      {"read a share id with an encoded slash", "GET",
       "/api/live/shares/" + share_.shareId.substr(0, 16) + "%2F" + share_.shareId.substr(16) +
           "/snapshot",
       {{"Authorization", "Bearer " + share_.viewerCapability}}, 404},
      {"revoke an unknown share", "POST", "/api/live/shares/" + unknownId + "/revoke",
       {{"Authorization", "Bearer " + share_.publisherCapability}}, 404},
      {"unknown request", "GET", "/api/live/nothing-here", {}, 404},
      {"wrong method", "DELETE", path, {}, 405},
      {"stream without upgrade", "GET", "/api/live/shares/" + share_.shareId + "/stream", {}, 426},
  };
  for (const auto& c : cases) {
    expectRefusal(request(port_, c.method, c.target, c.headers), c.status, c.what);
  }
  const Json next = smallSnapshot(9);
  expectRefusal(put(publishBody(9, hashOf(next), next), share_.viewerCapability), 403,
                "publish with the viewer capability");
  expectShareUnchanged();
}

TEST_F(Refusals, MalformedBodiesAndStaleRevisions) {
  const Json next = smallSnapshot(5);
  const std::string hash = hashOf(next);
  struct Case {
    const char* what;
    std::string body;
    unsigned status;
  };
  const std::vector<Case> cases = {
      {"not JSON", "{\"schemaVersion\":1,", 400},
      {"not an object", "[1,2]", 400},
      {"schema version 2", R"({"schemaVersion":2,"clientRevision":5,"contentHash":")" + hash +
                               R"(","snapshot":{}})",
       400},
      {"revision zero", publishBody(0, hash, next), 400},
      {"revision a fraction", R"({"schemaVersion":1,"clientRevision":5.5,"contentHash":")" + hash +
                                  R"(","snapshot":{}})",
       400},
      {"revision as text", R"({"schemaVersion":1,"clientRevision":"5","contentHash":")" + hash +
                               R"(","snapshot":{}})",
       400},
      {"hash in capitals", publishBody(5, std::string(64, 'A'), next), 400},
      {"hash too short", publishBody(5, hash.substr(1), next), 400},
      {"snapshot missing", R"({"schemaVersion":1,"clientRevision":5,"contentHash":")" + hash + "\"}",
       400},
      {"snapshot not an object", R"({"schemaVersion":1,"clientRevision":5,"contentHash":")" + hash +
                                     R"(","snapshot":"x"})",
       400},
      {"lower revision", publishBody(3, hash, next), 409},
      {"same revision, other content", publishBody(4, hash, next), 409},
  };
  for (const auto& c : cases) {
    expectRefusal(put(c.body, share_.publisherCapability), c.status, c.what);
  }
  expectShareUnchanged();

  const std::vector<Case> creations = {
      {"create with bad JSON", "{", 400},
      {"create without a snapshot", "{}", 400},
      {"create with a snapshot that is a list", R"({"initialSnapshot":[]})", 400},
  };
  for (const auto& c : creations) {
    expectRefusal(request(port_, "POST", "/api/live/shares", {{"Content-Type", "application/json"}},
                          c.body),
                  c.status, c.what);
  }
}

TEST_F(Refusals, LimitsAnswer413And429) {
  // The body limit is 4096 bytes here.
  Json big = smallSnapshot(6);
  big["padding"] = std::string(5000, 'x');
  expectRefusal(put(publishBody(6, hashOf(big), big), share_.publisherCapability), 413,
                "oversized publish");
  Json create = Json::object();
  create["initialSnapshot"] = big;
  expectRefusal(request(port_, "POST", "/api/live/shares", {{"Content-Type", "application/json"}},
                        dumpCompact(create)),
                413, "oversized create");
  expectShareUnchanged();

  // Four creations per minute from one address: one was made in SetUp.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(createShare(port_, smallSnapshot(1)).answer.status, 201u) << "creation " << i;
  }
  expectRefusal(createShare(port_, smallSnapshot(1)).answer, 429, "fifth creation in a minute");

  // One stream per share here.
  const std::string subprotocol = "courtlark-viewer." + share_.viewerCapability;
  ViewerStream viewer(port_, share_.shareId, subprotocol);
  ASSERT_TRUE(viewer.next().has_value());
  EXPECT_EQ(streamRefusal(port_, share_.shareId, subprotocol), 429u);
}

TEST_F(Refusals, StreamHandshakes) {
  const std::string unknownId = "0123456789abcdef0123456789abcdef";
  struct Case {
    const char* what;
    std::string shareId;
    std::string subprotocol;
    unsigned status;
  };
  const std::vector<Case> cases = {
      {"no subprotocol", share_.shareId, "", 401},
      {"capability without the prefix", share_.shareId, share_.viewerCapability, 401},
      {"publisher capability", share_.shareId, "courtlark-viewer." + share_.publisherCapability, 403},
      {"made-up capability", share_.shareId, "courtlark-viewer." + std::string(43, 'z'), 403},
      {"unknown share", unknownId, "courtlark-viewer." + share_.viewerCapability, 404},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(streamRefusal(port_, c.shareId, c.subprotocol), c.status) << c.what;
  }
}

TEST_F(Refusals, CrossOriginCallers) {
  const std::string path = "/api/live/shares/" + share_.shareId + "/snapshot";
  const std::map<std::string, std::string> preflightHeaders = {
      {"Access-Control-Request-Method", "PUT"},
      {"Access-Control-Request-Headers", "authorization, content-type"}};
  for (const std::string origin : {"app://courtlark", "http://127.0.0.1:8080"}) {
    auto headers = preflightHeaders;
    headers["Origin"] = origin;
    HttpAnswer preflight = request(port_, "OPTIONS", path, headers);
    EXPECT_EQ(preflight.status, 204u) << origin;
    EXPECT_EQ(preflight.headers["access-control-allow-origin"], origin);
    EXPECT_NE(preflight.headers["access-control-allow-methods"].find("PUT"), std::string::npos);
    EXPECT_NE(preflight.headers["access-control-allow-headers"].find("Authorization"),
              std::string::npos);

    HttpAnswer read = request(
        port_, "GET", path,
        {{"Origin", origin}, {"Authorization", "Bearer " + share_.viewerCapability}});
    EXPECT_EQ(read.status, 200u) << origin;
    EXPECT_EQ(read.headers["access-control-allow-origin"], origin);
  }
  auto headers = preflightHeaders;
  headers["Origin"] = "https://evil.example";
  const HttpAnswer refused = request(port_, "OPTIONS", path, headers);
  expectRefusal(refused, 403, "preflight from a foreign origin");
  EXPECT_EQ(refused.headers.count("access-control-allow-origin"), 0u);
  expectRefusal(request(port_, "POST", "/api/live/shares/" + share_.shareId + "/revoke",
                        {{"Origin", "https://evil.example"},
                         {"Authorization", "Bearer " + share_.publisherCapability}}),
                403, "revoke from a foreign origin");
  expectShareUnchanged();
}

}  // namespace
}  // namespace courtlark::live::testing
