// Clients that hold connections without reading their answers: they share
// one copy of a large file, are counted against their address and the
// service, and are let go when their answer stops moving.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <thread>

#include "common/json.hpp"
#include "live_texts.hpp"
#include "raw_client.hpp"
#include "service_harness.hpp"

namespace courtlark::live::testing {
namespace {

constexpr size_t kBigFileBytes = 4 * 1024 * 1024;
constexpr int kTinyReceiveBuffer = 4096;
// A place freed by a closed connection is seen by the next accept, which
// runs on its own: a few tries, a moment apart.
constexpr int kRetries = 40;
constexpr auto kRetryPause = std::chrono::milliseconds(250);

class SlowClients : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto web = data_.path() / "web";
    std::filesystem::create_directories(web);
    std::ofstream(web / "index.html") << "<!doctype html><title>Courtlark</title>\n";
    std::string bytes(kBigFileBytes, '\0');
    std::mt19937 random(7);
    for (auto& byte : bytes) byte = static_cast<char>(random());
    std::ofstream(web / "big.wasm", std::ios::binary) << bytes;
  }

  std::unique_ptr<RunningService> start(std::vector<std::string> args) {
    args.insert(args.end(), {"--web", (data_.path() / "web").string()});
    return std::make_unique<RunningService>(data_.path() / "data", args);
  }

  // A client that asks for the big file, sees that its answer began, and
  // reads no more.
  static std::unique_ptr<RawClient> stalledDownload(uint16_t port, const std::string& from) {
    auto client = std::make_unique<RawClient>(port, from, kTinyReceiveBuffer);
    client->send(getRequest("/big.wasm"));
    EXPECT_EQ(client->readSome(12), "HTTP/1.1 200");
    return client;
  }

  // A keep-alive client whose first request was answered, so that it holds
  // its place (tried again while earlier clients' places are being freed).
  static std::unique_ptr<RawClient> heldConnection(uint16_t port, const std::string& from) {
    for (int i = 0; i < kRetries; ++i) {
      auto client = std::make_unique<RawClient>(port, from);
      client->send(getRequest("/index.html"));
      const auto answer = client->readAnswer();
      if (answer && answer->status == 200) return client;
      std::this_thread::sleep_for(kRetryPause);
    }
    ADD_FAILURE() << "no connection from " << from << " was answered";
    return nullptr;
  }

  // True once a new client from `from` gets the page within the retries.
  static bool answeredSoon(uint16_t port, const std::string& from) {
    for (int i = 0; i < kRetries; ++i) {
      RawClient client(port, from);
      client.send(getRequest("/index.html"));
      const auto answer = client.readAnswer();
      if (answer && answer->status == 200) return true;
      std::this_thread::sleep_for(kRetryPause);
    }
    return false;
  }

  TempFolder data_;
};

TEST_F(SlowClients, ShareOneCopyOfAFileTheyDoNotRead) {
  constexpr int kClients = 120;
  auto service = start({"--connections-per-address", "1000"});
  const long before = residentKib(service->pid());
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(stalledDownload(service->port(), "127.0.1." + std::to_string(1 + i % 8)));
  }
  const long during = residentKib(service->pid());
  // A copy per answer would be 480 MiB; one shared copy and the
  // connections' own buffers stay far below this.
  EXPECT_LT(during - before, 48 * 1024) << "KiB before " << before << ", during " << during;
  EXPECT_EQ(request(service->port(), "GET", "/api/live/nothing").status, 404u);
}

TEST_F(SlowClients, AreLetGoWhenTheirAnswerStopsMoving) {
  auto service = start({"--connections-per-address", "1", "--stall-seconds", "1"});
  auto stalled = stalledDownload(service->port(), "127.0.1.9");
  // The stalled download holds the address's only place for now...
  RawClient next(service->port(), "127.0.1.9");
  next.send(getRequest("/index.html"));
  const auto refused = next.readAnswer();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->status, 503u);
  EXPECT_EQ(parseJsonText(refused->body).value_or(Json::object()).value("error", ""),
            texts::kTooManyConnections);
  next.close();
  // ...until its answer has not moved for the stall time.
  EXPECT_TRUE(answeredSoon(service->port(), "127.0.1.9"));
}

TEST_F(SlowClients, AreCountedPerAddressAndInAll) {
  auto service = start({"--connections-per-address", "2", "--max-connections", "3"});
  const uint16_t port = service->port();
  auto first = heldConnection(port, "127.0.1.20");
  auto second = heldConnection(port, "127.0.1.20");

  // A third from the same address is told why, and closed.
  {
    RawClient third(port, "127.0.1.20");
    third.send(getRequest("/index.html"));
    const auto answer = third.readAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 503u);
    EXPECT_EQ(answer->headers.at("content-type"), "application/json");
    EXPECT_TRUE(third.closedByService());
  }
  // Another address still gets in, up to the limit in all; past it a
  // connection is closed without an answer.
  auto other = heldConnection(port, "127.0.1.21");
  ASSERT_TRUE(first && second && other);
  {
    RawClient over(port, "127.0.1.22");
    over.send(getRequest("/index.html"));
    EXPECT_FALSE(over.readAnswer().has_value());
  }
  // A closed connection frees its place.
  first->close();
  EXPECT_TRUE(answeredSoon(port, "127.0.1.20"));
}

}  // namespace
}  // namespace courtlark::live::testing
