// What keeps the pages and the service safe from other sites: pages carry a
// content security policy and refuse framing, and only the service's own
// configured origins may call it from a browser, whatever Host a request
// names.
#include <gtest/gtest.h>

#include <fstream>

#include "origin_policy.hpp"
#include "service_harness.hpp"

namespace courtlark::live::testing {
namespace {

TEST(OriginPolicy, OnlyConfiguredOriginsAndTheirLoopbackTwins) {
  Settings local;  // public origin http://127.0.0.1:8080
  Settings hosted;
  hosted.publicOrigin = "https://live.example.org";
  struct Case {
    const Settings& settings;
    const char* origin;
    bool own;
  };
  const Case cases[] = {
      {local, "http://127.0.0.1:8080", true},
      {local, "app://courtlark", true},
      {local, "http://localhost:8080", true},
      {local, "http://[::1]:8080", true},
      {local, "https://localhost:8080", false},
      {local, "http://localhost:9090", false},
      {local, "http://localhost", false},
      {local, "http://127.0.0.1.evil.example:8080", false},
      {local, "http://evil.example:8080", false},
      {local, "null", false},
      {local, "", false},
      {hosted, "https://live.example.org", true},
      {hosted, "https://live.example.org:443", false},
      {hosted, "https://localhost", false},
      {hosted, "http://live.example.org", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isOwnOrigin(c.settings, c.origin), c.own) << c.settings.publicOrigin << " / " << c.origin;
  }
}

class PageSecurity : public ::testing::Test {
 protected:
  void SetUp() override {
    web_ = data_.path() / "web";
    std::filesystem::create_directories(web_ / "downloads");
    std::filesystem::create_directories(web_ / "assets");
    std::ofstream(web_ / "index.html") << "<!doctype html><title>Courtlark</title>\n";
    std::ofstream(web_ / "downloads" / "index.html") << "<!doctype html><title>Downloads</title>\n";
    std::ofstream(web_ / "assets" / "main.js") << "export {};\n";
  }

  TempFolder data_;
  std::filesystem::path web_;
};

TEST_F(PageSecurity, PagesCarryTheirPolicyAndRefuseFraming) {
  RunningService service(data_.path() / "data",
                         {"--web", web_.string(), "--public-origin", "https://live.example.org"});
  for (const char* page : {"/", "/index.html", "/downloads/"}) {
    SCOPED_TRACE(page);
    auto answer = request(service.port(), "GET", page);
    ASSERT_EQ(answer.status, 200u);
    EXPECT_EQ(answer.headers["x-frame-options"], "DENY");
    const std::string policy = answer.headers["content-security-policy"];
    for (const char* directive :
         {"frame-ancestors 'none'", "script-src 'self' 'wasm-unsafe-eval'", "object-src 'none'",
          "img-src 'self' data:", "connect-src 'self' https://live.example.org wss://live.example.org"}) {
      EXPECT_NE(policy.find(directive), std::string::npos) << directive << " in " << policy;
    }
  }
  auto script = request(service.port(), "GET", "/assets/main.js");
  EXPECT_EQ(script.status, 200u);
  EXPECT_EQ(script.headers["content-type"], "text/javascript; charset=utf-8");
}

TEST_F(PageSecurity, ARequestNamingAnotherHostIsStillRefused) {
  RunningService service(data_.path() / "data");
  const std::string port = std::to_string(service.port());
  const std::string path = "/api/live/shares";
  const std::string body = R"({"initialSnapshot":{"schemaVersion":1}})";
  // A page on another site whose name was pointed at this service: its
  // Origin and Host agree with each other, not with the service.
  const auto rebound = request(service.port(), "POST", path,
                               {{"Host", "evil.example:" + port},
                                {"Origin", "http://evil.example:" + port},
                                {"Content-Type", "application/json"}},
                               body);
  EXPECT_EQ(rebound.status, 403u);
  EXPECT_EQ(rebound.headers.count("access-control-allow-origin"), 0u);
  const auto preflight = request(service.port(), "OPTIONS", path,
                                 {{"Host", "evil.example:" + port},
                                  {"Origin", "http://evil.example:" + port},
                                  {"Access-Control-Request-Method", "POST"}});
  EXPECT_EQ(preflight.status, 403u);
  // The public origin's loopback twin is the same machine's page.
  auto twin = request(service.port(), "POST", path,
                            {{"Origin", "http://localhost:8080"}, {"Content-Type", "application/json"}},
                            body);
  EXPECT_EQ(twin.status, 201u) << twin.body;
  EXPECT_EQ(twin.headers["access-control-allow-origin"], "http://localhost:8080");
}

}  // namespace
}  // namespace courtlark::live::testing
