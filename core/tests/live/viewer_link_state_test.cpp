/*
 * Tests reading a share link and the live connection states. parseViewerLink takes the query
 * string and the fragment and accepts a link only when the live id and the percent-decoded
 * capability both meet their length and character rules. Anything else gives a link with valid
 * false and both fields empty. The state tests check a name lookup, the label and tone table for
 * each state, when the refresh control appears, and the reconnect backoff.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live/viewer_link.hpp"
#include "live/viewer_state.hpp"

namespace courtlark {
namespace {

// 32 hex digits, the shortest share id accepted.
const std::string kShareId(32, 'a');
const std::string kCapability = "Abcdefghij-_klmnopqrstuvwxyz0123456789AB";  // 40 characters

// Expected rules from the table: the share id must be 32 to 128 hex digits in either case. The
// capability must be 40 to 128 characters of letters, digits, '-' or '_', checked after
// percent-decoding, and any broken escape refuses the link. Only the first live parameter counts,
// parameter names are percent-decoded too, '+' reads as a space, and the leading '?' is optional.
TEST(ParseViewerLink, AcceptsOnlyWellFormedIdsAndCapabilities) {
  ASSERT_EQ(kCapability.size(), 40u);
  const struct Case {
    const char* why;
    std::string search;
    std::string hash;
    bool valid;
  } cases[] = {
      {"32 hex digits and 40 characters", "?live=" + kShareId, "#" + kCapability, true},
      {"31 hex digits", "?live=" + std::string(31, 'a'), "#" + kCapability, false},
      {"128 hex digits", "?live=" + std::string(128, 'F'), "#" + kCapability, true},
      {"129 hex digits", "?live=" + std::string(129, 'f'), "#" + kCapability, false},
      {"digits of either case", "?live=0123456789abcdefABCDEF0123456789", "#" + kCapability, true},
      {"a letter past f", "?live=" + std::string(31, 'a') + "g", "#" + kCapability, false},
      {"39 capability characters", "?live=" + kShareId, "#" + kCapability.substr(1), false},
      {"128 capability characters", "?live=" + kShareId, "#" + std::string(128, 'x'), true},
      {"129 capability characters", "?live=" + kShareId, "#" + std::string(129, 'x'), false},
      {"a dot in the capability", "?live=" + kShareId, "#" + kCapability.substr(1) + ".", false},
      {"no fragment", "?live=" + kShareId, "", false},
      {"a bare #", "?live=" + kShareId, "#", false},
      {"an escape decoded before the check", "?live=" + kShareId, "#%41" + kCapability.substr(1),
       true},
      {"an escape cut short", "?live=" + kShareId, "#" + kCapability + "%4", false},
      {"an escape of no hex digits", "?live=" + kShareId, "#%zz" + kCapability, false},
      {"an escape giving a dot", "?live=" + kShareId, "#" + kCapability.substr(1) + "%2E", false},
      {"an escape giving a letter past ASCII", "?live=" + kShareId,
       "#" + kCapability.substr(2) + "%C3%A9", false},
      {"no live parameter", "?share=" + kShareId, "#" + kCapability, false},
      {"an empty live parameter", "?live=", "#" + kCapability, false},
      {"a live parameter without a value", "?live", "#" + kCapability, false},
      {"other parameters around it", "?utm=qr&live=" + kShareId + "&x", "#" + kCapability, true},
      {"the first of two live values", "?live=" + kShareId + "&live=zz", "#" + kCapability, true},
      {"an invalid first of two", "?live=zz&live=" + kShareId, "#" + kCapability, false},
      {"an escaped parameter name", "?%6Cive=" + kShareId, "#" + kCapability, true},
      {"a plus read as a space", "?live=" + kShareId + "+", "#" + kCapability, false},
      {"no question mark", "live=" + kShareId, "#" + kCapability, true},
  };
  // The loop checks both ways: a valid link must carry both parts, and a refused link must carry
  // neither, so no half-read value leaks out.
  for (const auto& c : cases) {
    const ViewerLink link = parseViewerLink(c.search, c.hash);
    EXPECT_EQ(link.valid, c.valid) << c.why;
    if (c.valid) {
      EXPECT_FALSE(link.shareId.empty()) << c.why;
      EXPECT_FALSE(link.capability.empty()) << c.why;
    } else {
      EXPECT_EQ(link.shareId, "") << c.why;
      EXPECT_EQ(link.capability, "") << c.why;
    }
  }
}

TEST(ParseViewerLink, GivesTheShareIdAndTheDecodedCapability) {
  const ViewerLink link =
      parseViewerLink("?live=ABCDEF" + std::string(26, '0'), "#%41" + kCapability.substr(1));
  ASSERT_TRUE(link.valid);
  EXPECT_EQ(link.shareId, "ABCDEF" + std::string(26, '0'));
  EXPECT_EQ(link.capability, "A" + kCapability.substr(1));
}

TEST(ParseViewerLink, ReadsAHugeHostileAddress) {
  // Megabytes of parameters and escapes are read once and refused.
  std::string search = "?";
  // 200000 parameters whose decoded names are never exactly "live", followed by a fragment of
  // 400000 decoded characters, well past the 128 allowed.
  for (int i = 0; i < 200000; ++i) search += "%6C%69%76%65x=1&";
  std::string hash = "#";
  for (int i = 0; i < 200000; ++i) hash += "%41%42";
  EXPECT_FALSE(parseViewerLink(search, hash).valid);
  // The same noise with a real live parameter appended must still be read through to its end and
  // accepted, so the parser may not give up early.
  EXPECT_TRUE(parseViewerLink(search + "live=" + kShareId, "#" + kCapability).valid);
}

using State = LiveViewerState;

// Each row gives a state name and what the page shows for it. Only the reconnecting state is both
// disabled and busy, and expired and revoked disable the control without marking it busy.
TEST(LiveViewerStatePresentation, FollowsTheStateTable) {
  const struct Case {
    const char* name;
    const char* status;
    const char* label;
    bool disabled, busy;
    const char* tone;
  } cases[] = {
      {"loading", "Loading", "Loading live scores", false, false, "red"},
      {"live", "Live", "Refresh live scores", false, false, "red"},
      {"reconnecting", "Reconnecting", "Retrying live score connection", true, true, "amber"},
      {"disconnected", "Disconnected", "Retry live score connection", false, false, "amber"},
      {"expired", "Expired", "Live score share expired", true, false, "red"},
      {"revoked", "Ended", "Live score sharing ended", true, false, "red"},
      {"error", "Unavailable", "Retry live score connection", false, false, "red"},
  };
  for (const auto& c : cases) {
    const auto state = liveViewerStateNamed(c.name);
    ASSERT_TRUE(state) << c.name;
    const LiveViewerStatePresentation shown = liveViewerStatePresentation(*state);
    EXPECT_STREQ(shown.statusText, c.status) << c.name;
    EXPECT_STREQ(shown.controlLabel, c.label) << c.name;
    EXPECT_EQ(shown.controlDisabled, c.disabled) << c.name;
    EXPECT_EQ(shown.controlBusy, c.busy) << c.name;
    EXPECT_STREQ(shown.tone, c.tone) << c.name;
  }
  // Names are matched exactly and in lower case, so a status text such as "ended" or a capitalised
  // "Live" finds no state.
  EXPECT_FALSE(liveViewerStateNamed("ended"));
  EXPECT_FALSE(liveViewerStateNamed("Live"));
}

// Loading and live hide the refresh control. The two connection-trouble states show it only after
// a delay, and the three final or failed states show it at once.
TEST(LiveViewerState, RefreshControlShowsAtOnceOrAfterTheDelay) {
  const std::vector<std::pair<State, const char*>> cases = {
      {State::Loading, "hidden"},     {State::Live, "hidden"},   {State::Reconnecting, "later"},
      {State::Disconnected, "later"}, {State::Expired, "shown"}, {State::Revoked, "shown"},
      {State::Error, "shown"},
  };
  for (const auto& [state, visibility] : cases) {
    EXPECT_STREQ(refreshControlVisibilityName(liveRefreshControlVisibility(state)), visibility)
        << visibility;
  }
}

// The delay is 750 ms times 2 to the power of the attempt count, capped at 24000 ms. Five attempts
// reach the cap exactly (750 × 32). Counts such as 64 or 2^53 would overflow a plain shift, so the
// cap must apply before the arithmetic can overflow.
TEST(LiveViewerState, ReconnectWaitsDoubleUpToTwentyFourSeconds) {
  const std::vector<std::pair<int64_t, int64_t>> cases = {
      {0, 750},   {1, 1500},  {2, 3000},  {3, 6000},   {4, 12000},
      {5, 24000}, {6, 24000}, {7, 24000}, {64, 24000}, {int64_t{1} << 53, 24000},
  };
  for (const auto& [attempts, delay] : cases) {
    EXPECT_EQ(liveReconnectDelay(attempts), delay) << attempts;
  }
}

}  // namespace
}  // namespace courtlark
