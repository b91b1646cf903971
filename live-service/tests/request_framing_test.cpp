// Bytes that are not a request the service can take: each gets its status
// and the service's JSON error sentence, then the connection is closed, and
// the service goes on answering everyone else.
#include <gtest/gtest.h>

#include "common/json.hpp"
#include "live_texts.hpp"
#include "raw_client.hpp"
#include "request_framing.hpp"
#include "service_harness.hpp"

namespace courtlark::live::testing {
namespace {

// A request for a path under /api/live padded to a target of `bytes`.
std::string targetOf(size_t bytes) {
  // `bytes` must be at least the ten characters of the prefix. For example, 12 gives
  // "/api/live/aa", a target exactly 12 long.
  const std::string start = "/api/live/";
  return start + std::string(bytes - start.size(), 'a');
}

// Each case is sent on its own connection, so a close after one case cannot affect the next.
TEST(RequestFraming, OversizedAndMalformedRequestsAreAnsweredThenClosed) {
  TempFolder data;
  RunningService service(data.path());
  struct Case {
    const char* what;
    std::string bytes;
    unsigned status;
    const char* sentence;  // nothing for an ordinary answer
  };
  // The value alone is kMaxHeaderBytes long, so the header section is over the limit whatever else
  // the request holds.
  const std::string bigField = "X-Padding: " + std::string(kMaxHeaderBytes, 'p') + "\r\n";
  // The cases come in pairs at and just past each limit. A request at a limit gets through framing
  // and only meets routing, which answers 404 with kNoSuchRequest.
  const std::vector<Case> cases = {
      {"target at the limit", getRequest(targetOf(kMaxTargetBytes)), 404, texts::kNoSuchRequest},
      {"target one byte over", getRequest(targetOf(kMaxTargetBytes + 1)), 414,
       texts::kTargetTooLong},
      {"target over the whole header limit",
       getRequest(targetOf(kMaxHeaderBytes + 100)), 414, texts::kTargetTooLong},
      {"request line that never ends", "GET /" + std::string(kMaxHeaderBytes + 10, 'a'), 414,
       texts::kTargetTooLong},
      {"header fields under the limit",
       getRequest("/api/live/x", "X-Padding: " + std::string(kMaxHeaderBytes / 2, 'p') + "\r\n"),
       404, texts::kNoSuchRequest},
      {"header fields over the limit", getRequest("/api/live/x", bigField), 431,
       texts::kHeaderTooLarge},
      {"field without a colon", getRequest("/api/live/x", "Not a field\r\n"), 400,
       texts::kMalformedRequest},
      {"two different lengths",
       "POST /api/live/shares HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}",
       400, texts::kMalformedRequest},
      {"broken chunk",
       "POST /api/live/shares HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400,
       texts::kMalformedRequest},
      {"TLS on the plain port", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) +
                                    std::string(64, '\x01') + "\r\n\r\n",
       400, texts::kMalformedRequest},
      {"control character in the target", "GET /api/\x01live HTTP/1.1\r\nHost: x\r\n\r\n", 400,
       texts::kMalformedRequest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawClient client(service.port());
    client.send(c.bytes);
    const auto answer = client.readAnswer();
    // An ASSERT inside the loop ends the whole test, not just this case.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, c.status);
    // A missing Content-Type is compared as an empty string, so it fails the check instead of
    // making at() throw.
    EXPECT_EQ(answer->headers.count("content-type") ? answer->headers.at("content-type") : "",
              "application/json");
    const auto body = parseJsonText(answer->body);
    ASSERT_TRUE(body && body->is_object()) << answer->body;
    EXPECT_EQ(body->value("error", ""), c.sentence);
    // A 404 is an ordinary answer and the connection may stay open; only rejected framing must
    // close it.
    if (c.status != 404) {
      EXPECT_EQ(answer->headers.count("connection") ? answer->headers.at("connection") : "",
                "close");
      EXPECT_TRUE(client.closedByService());
    }
  }
  // Nothing of that disturbed the service.
  EXPECT_EQ(request(service.port(), "GET", "/api/live/nothing").status, 404u);
}

}  // namespace
}  // namespace courtlark::live::testing
