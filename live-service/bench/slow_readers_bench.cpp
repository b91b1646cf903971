// Slow-reader load on courtlark-live: many clients ask for a large static
// file and then never read the answer, the way a stalled phone or a
// deliberate attacker does. Meanwhile the service's resident memory and the
// system's memory for TCP buffers (what the unsent answers hold) are
// sampled from /proc, and an ordinary client asks for a small page once a
// second; the run fails when either memory goes over its bound or an
// ordinary request is not answered. Loopback only; the count and every wait
// are bounded.
//
//   live_slow_readers_bench --port P --pid PID --target /assets/big.wasm
//       [--clients 2000] [--addresses 16] [--seconds 10] [--probe /]
//       [--max-rss-mib 200] [--max-tcp-mib 768]
//
// The slow clients connect from --addresses loopback addresses
// (127.0.1.1, 127.0.1.2, ...) so that they look like many people, and the
// ordinary client connects from 127.0.0.1.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "process_memory.hpp"

using courtlark::live::testing::residentKib;

namespace {

using Clock = std::chrono::steady_clock;

// A tiny receive window keeps the answer stuck in the service's hands.
constexpr int kSlowReceiveBufferBytes = 4096;
constexpr int kConnectBatch = 200;
constexpr auto kConnectBatchWait = std::chrono::seconds(5);
constexpr auto kSampleEvery = std::chrono::milliseconds(200);
constexpr auto kProbeEvery = std::chrono::seconds(1);
constexpr int kProbeTimeoutSeconds = 5;

struct Options {
  uint16_t port = 0;
  long pid = 0;
  std::string target;
  std::string probe = "/";
  int clients = 2000;
  int addresses = 16;
  int seconds = 10;
  long maxRssMib = 200;
  long maxTcpMib = 768;
};

// The memory of every TCP socket of the system, in KiB.
long tcpBuffersKib() {
  std::ifstream sockstat("/proc/net/sockstat");
  std::string word;
  while (sockstat >> word) {
    if (word != "TCP:") continue;
    while (sockstat >> word) {
      if (word == "mem") {
        long pages = 0;
        sockstat >> pages;
        return pages * (sysconf(_SC_PAGESIZE) / 1024);
      }
    }
  }
  return -1;
}

sockaddr_in loopback(const std::string& address, uint16_t port) {
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_port = htons(port);
  inet_pton(AF_INET, address.c_str(), &out.sin_addr);
  return out;
}

std::string requestFor(const std::string& target) {
  return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n";
}

// Starts a non-blocking connection from `from`; -1 when the system refuses.
int startSlowClient(const Options& options, const std::string& from) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kSlowReceiveBufferBytes, sizeof kSlowReceiveBufferBytes);
  const sockaddr_in source = loopback(from, 0);
  const sockaddr_in service = loopback("127.0.0.1", options.port);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
      (connect(fd, reinterpret_cast<const sockaddr*>(&service), sizeof service) != 0 &&
       errno != EINPROGRESS)) {
    close(fd);
    return -1;
  }
  return fd;
}

// Waits for each connection of the batch to open and sends its request;
// the ones that failed are closed and set to -1.
void sendRequests(std::vector<int>& batch, const std::string& request) {
  const auto deadline = Clock::now() + kConnectBatchWait;
  std::vector<bool> sent(batch.size(), false);
  size_t left = std::count_if(batch.begin(), batch.end(), [](int fd) { return fd >= 0; });
  while (left > 0 && Clock::now() < deadline) {
    std::vector<pollfd> waiting;
    std::vector<size_t> index;
    for (size_t i = 0; i < batch.size(); ++i) {
      if (batch[i] >= 0 && !sent[i]) {
        waiting.push_back({batch[i], POLLOUT, 0});
        index.push_back(i);
      }
    }
    if (poll(waiting.data(), waiting.size(), 100) <= 0) continue;
    for (size_t k = 0; k < waiting.size(); ++k) {
      if (waiting[k].revents == 0) continue;
      const size_t i = index[k];
      int error = 0;
      socklen_t length = sizeof error;
      getsockopt(batch[i], SOL_SOCKET, SO_ERROR, &error, &length);
      if (error == 0 && send(batch[i], request.data(), request.size(), MSG_NOSIGNAL) ==
                            static_cast<ssize_t>(request.size())) {
        sent[i] = true;
      } else {
        close(batch[i]);
        batch[i] = -1;
      }
      --left;
    }
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    if (batch[i] >= 0 && !sent[i]) {
      close(batch[i]);
      batch[i] = -1;
    }
  }
}

// An ordinary client: one request from 127.0.0.1, the status line read.
// The status, or 0 when no answer came in time.
int probe(const Options& options) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  timeval wait{kProbeTimeoutSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  const sockaddr_in service = loopback("127.0.0.1", options.port);
  int status = 0;
  const std::string request = requestFor(options.probe);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&service), sizeof service) == 0 &&
      send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
          static_cast<ssize_t>(request.size())) {
    char head[64] = {};
    const ssize_t got = recv(fd, head, sizeof head - 1, 0);
    if (got >= 12 && std::strncmp(head, "HTTP/1.1 ", 9) == 0) status = std::atoi(head + 9);
  }
  close(fd);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--port") options.port = static_cast<uint16_t>(std::stoi(value));
    if (flag == "--pid") options.pid = std::stol(value);
    if (flag == "--target") options.target = value;
    if (flag == "--probe") options.probe = value;
    if (flag == "--clients") options.clients = std::stoi(value);
    if (flag == "--addresses") options.addresses = std::max(1, std::min(250, std::stoi(value)));
    if (flag == "--seconds") options.seconds = std::stoi(value);
    if (flag == "--max-rss-mib") options.maxRssMib = std::stol(value);
    if (flag == "--max-tcp-mib") options.maxTcpMib = std::stol(value);
  }
  if (options.port == 0 || options.pid <= 0 || options.target.empty()) {
    std::cerr << "usage: live_slow_readers_bench --port P --pid PID --target PATH [--clients N]\n"
                 "       [--addresses N] [--seconds S] [--probe PATH] [--max-rss-mib M]\n";
    return 2;
  }
  const long startKib = residentKib(static_cast<pid_t>(options.pid));
  long peakKib = startKib;
  const long startTcpKib = tcpBuffersKib();
  long peakTcpKib = startTcpKib;
  const std::string request = requestFor(options.target);

  std::vector<int> clients;
  for (int first = 0; first < options.clients; first += kConnectBatch) {
    std::vector<int> batch;
    for (int i = first; i < std::min(options.clients, first + kConnectBatch); ++i) {
      batch.push_back(startSlowClient(options, "127.0.1." + std::to_string(1 + i % options.addresses)));
    }
    sendRequests(batch, request);
    for (int fd : batch) {
      if (fd >= 0) clients.push_back(fd);
    }
    peakKib = std::max(peakKib, residentKib(static_cast<pid_t>(options.pid)));
    peakTcpKib = std::max(peakTcpKib, tcpBuffersKib());
  }

  int probes = 0;
  int answered = 0;
  const auto end = Clock::now() + std::chrono::seconds(options.seconds);
  auto nextProbe = Clock::now();
  while (Clock::now() < end) {
    peakKib = std::max(peakKib, residentKib(static_cast<pid_t>(options.pid)));
    peakTcpKib = std::max(peakTcpKib, tcpBuffersKib());
    if (Clock::now() >= nextProbe) {
      ++probes;
      const int status = probe(options);
      if (status >= 200 && status < 400) {
        ++answered;
      } else {
        std::cerr << "an ordinary request got " << (status ? std::to_string(status) : "no answer")
                  << "\n";
      }
      nextProbe += kProbeEvery;
    }
    std::this_thread::sleep_for(kSampleEvery);
  }
  // Connections the service has given up on show as hung up or reset.
  std::vector<pollfd> states;
  for (int fd : clients) states.push_back({fd, POLLRDHUP, 0});
  poll(states.data(), states.size(), 0);
  const auto closedByService = std::count_if(states.begin(), states.end(), [](const pollfd& p) {
    return (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
  });
  const long endKib = residentKib(static_cast<pid_t>(options.pid));
  for (int fd : clients) close(fd);

  std::cout << "slow readers: " << clients.size() << " of " << options.clients << " connected from "
            << options.addresses << " addresses, asking for " << options.target << "\n"
            << "  closed by the service after " << options.seconds << " s: " << closedByService << "\n"
            << "  service resident memory, MiB: before " << startKib / 1024.0 << ", peak "
            << peakKib / 1024.0 << ", at the end " << endKib / 1024.0 << " (bound "
            << options.maxRssMib << ")\n"
            << "  system TCP buffers, MiB: before " << startTcpKib / 1024.0 << ", peak "
            << peakTcpKib / 1024.0 << " (bound " << options.maxTcpMib << ")\n"
            << "  ordinary requests answered meanwhile: " << answered << " of " << probes << "\n";
  const bool memoryHeld = peakKib >= 0 && peakKib <= options.maxRssMib * 1024;
  if (!memoryHeld) std::cout << "FAILED: the service went over the memory bound\n";
  const bool buffersHeld = peakTcpKib <= options.maxTcpMib * 1024;
  if (!buffersHeld) std::cout << "FAILED: the unsent answers went over the TCP buffer bound\n";
  if (answered != probes) std::cout << "FAILED: an ordinary request was not answered\n";
  return memoryHeld && buffersHeld && answered == probes ? 0 : 1;
}
