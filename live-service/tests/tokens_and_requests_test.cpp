// The small pieces the service's answers rest on: SHA-256, the URL-safe
// alphabet of capabilities, and the reading of paths and headers.
#include <gtest/gtest.h>

#include "live_api.hpp"
#include "settings.hpp"
#include "sha256.hpp"
#include "share_tokens.hpp"

namespace courtlark::live {
namespace {

TEST(Sha256, KnownDigests) {
  // The cases cover empty input, a single block, the 56-byte message explained below, and a
  // million bytes over many blocks.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first padding block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& [input, digest] : cases) {
    // Prints the size rather than the input, which would be a million characters in the last case.
    EXPECT_EQ(sha256Hex(input), digest) << input.size() << " bytes";
  }
}

TEST(ShareTokens, Base64UrlAndFreshValues) {
  // The output is unpadded: one to four bytes give 2, 3, 4 and 6 characters. The last bytes are
  // chosen so the output uses '-' and '_', which stand in for '+' and '/'.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"},
      {"\xfb\xff", "-_8"},
  };
  for (const auto& [input, encoded] : cases) {
    EXPECT_EQ(base64Url(reinterpret_cast<const uint8_t*>(input.data()), input.size()), encoded);
  }
  const auto a = newCapability();
  const auto b = newCapability();
  ASSERT_TRUE(a && b);
  // Two draws in a row must differ, so each call makes a fresh value.
  EXPECT_EQ(a->size(), 43u);
  EXPECT_NE(*a, *b);
  // value_or("") turns a failed draw into a failed form check instead of an exception.
  EXPECT_TRUE(isShareIdForm(newShareId().value_or("")));
  // Unequal content and unequal length must both compare false.
  EXPECT_TRUE(constantTimeEquals("abc", "abc"));
  EXPECT_FALSE(constantTimeEquals("abc", "abd"));
  EXPECT_FALSE(constantTimeEquals("abc", "abcd"));
}

TEST(LiveRequests, RoutesAndHeaders) {
  using Kind = LiveRoute::Kind;
  const struct {
    const char* path;
    Kind kind;
    const char* shareId;
  } routes[] = {
      {"/api/live/shares", Kind::shares, ""},
      {"/api/live/shares/abc/snapshot", Kind::snapshot, "abc"},
      {"/api/live/shares/abc/revoke", Kind::revoke, "abc"},
      {"/api/live/shares/abc/stream", Kind::stream, "abc"},
      {"/api/live/shares/a%2Fb/snapshot", Kind::snapshot, "a/b"},
      {"/api/live/shares/abc/snapshot/extra", Kind::unknown, ""},
      {"/api/live/shares//snapshot", Kind::unknown, ""},
      {"/api/live/sharesx", Kind::unknown, ""},
      {"/api/live", Kind::unknown, ""},
  };
  // The share id is percent-decoded. An extra segment, an empty id, or a longer word in place of
  // "shares" gives unknown, and an unknown route carries an empty id.
  for (const auto& c : routes) {
    const LiveRoute route = parseLiveRoute(c.path);
    EXPECT_EQ(route.kind, c.kind) << c.path;
    EXPECT_EQ(route.shareId, c.shareId) << c.path;
  }

  // The scheme is matched without regard to case and spaces around the token are trimmed. A
  // missing or empty token, or another scheme, gives nothing.
  EXPECT_EQ(bearerCapability("Bearer abc").value_or("-"), "abc");
  EXPECT_EQ(bearerCapability("bearer  abc ").value_or("-"), "abc");
  EXPECT_FALSE(bearerCapability("Bearer").has_value());
  EXPECT_FALSE(bearerCapability("Bearer ").has_value());
  EXPECT_FALSE(bearerCapability("Basic abc").has_value());
  EXPECT_FALSE(bearerCapability("").has_value());

  // The header is a comma list with spaces around items. The entry with the viewer prefix is found
  // among the others, and both its full name and the capability after the prefix come back. An
  // empty capability gives nothing.
  const auto protocol = viewerSubprotocol("chat, courtlark-viewer.XYZ_-1 ,other");
  ASSERT_TRUE(protocol.has_value());
  EXPECT_EQ(protocol->subprotocol, "courtlark-viewer.XYZ_-1");
  EXPECT_EQ(protocol->capability, "XYZ_-1");
  EXPECT_FALSE(viewerSubprotocol("courtlark-viewer.").has_value());
  EXPECT_FALSE(viewerSubprotocol("chat").has_value());
}

TEST(CommandLine, OptionsAndTheirErrors) {
  // Options not given keep their defaults, as maxBodyBytes shows.
  const auto parsed = parseCommandLine({"--listen", "0.0.0.0:9000", "--share-lifetime", "60",
                                        "--streams-per-share", "7", "--public-origin",
                                        "https://live.example.org"});
  ASSERT_TRUE(parsed.settings.has_value()) << parsed.error;
  EXPECT_EQ(parsed.settings->host, "0.0.0.0");
  EXPECT_EQ(parsed.settings->port, 9000);
  EXPECT_EQ(parsed.settings->shareLifetimeSeconds, 60);
  EXPECT_EQ(parsed.settings->streamsPerShare, 7);
  EXPECT_EQ(parsed.settings->publicOrigin, "https://live.example.org");
  EXPECT_EQ(parsed.settings->maxBodyBytes, kDefaultMaxBodyBytes);

  const struct {
    std::vector<std::string> args;
    const char* error;
  } failures[] = {
      {{"--bogus"}, "Unknown option: --bogus."},
      {{"--data"}, "The option --data needs a value."},
      {{"--listen", "9000"}, "The listen address must be HOST:PORT, for example 127.0.0.1:8080."},
      {{"--threads", "0"}, "The option --threads needs a whole number from 1 to 64."},
      {{"--share-lifetime", "1.5"},
       "The option --share-lifetime needs a whole number from 1 to 315360000."},
      {{"--public-origin", "live.example.org"},
       "The public origin must start with http:// or https://."},
      {{"--public-origin", "https://live.example.org/"},
       "The public origin must not end with a slash, for example https://live.example.org."},
  };
  for (const auto& c : failures) {
    // Every failure leaves settings empty and carries exactly the sentence shown, compared in
    // full.
    const auto result = parseCommandLine(c.args);
    EXPECT_FALSE(result.settings.has_value()) << c.error;
    EXPECT_EQ(result.error, c.error);
  }
}

}  // namespace
}  // namespace courtlark::live
