/*
 * Checks how each live recovery state is presented, as visibility, focus, action, busy flag, tone,
 * label and status text, and which one-line message each live share status gets.
 */
#include <gtest/gtest.h>

#include "live/live_presentation.hpp"

namespace courtlark {
namespace {

using State = LiveRecoveryState;

TEST(LiveRecoveryPresentation, ShowsTheControlOnlyWhenPublishingNeedsAttention) {
  struct Case {
    State state;
    bool visible, focusable, actionable, busy;
    LiveTone tone;
    std::string label, status;
  };
  // Only offline-visible, retryable and retrying are shown. Of those, only retryable can be
  // focused and pressed and only retrying is busy; the hidden states keep a generic label with
  // empty status text.
  const std::vector<Case> cases = {
      {State::OfflineVisible, true, false, false, false, LiveTone::Amber,
       "Waiting for internet connection", "Waiting for internet connection"},
      {State::Retryable, true, true, true, false, LiveTone::Red, "Retry publishing live scores",
       "Retry publishing live scores"},
      {State::Retrying, true, false, false, true, LiveTone::Red, "Publishing live scores",
       "Publishing live scores"},
      {State::Hidden, false, false, false, false, LiveTone::None, "Live sharing recovery", ""},
      {State::OfflineDelay, false, false, false, false, LiveTone::None, "Live sharing recovery", ""},
      {State::ReconnectingDelay, false, false, false, false, LiveTone::None,
       "Live sharing recovery", ""},
      {State::Terminal, false, false, false, false, LiveTone::None, "Live sharing recovery", ""},
  };
  for (const auto& c : cases) {
    const LiveRecoveryPresentation shown = liveRecoveryPresentation(c.state);
    const std::string name = liveRecoveryStateName(c.state);
    EXPECT_EQ(shown.visible, c.visible) << name;
    // exposed must match visible in every state.
    EXPECT_EQ(shown.exposed, c.visible) << name;
    EXPECT_EQ(shown.focusable, c.focusable) << name;
    EXPECT_EQ(shown.actionable, c.actionable) << name;
    EXPECT_EQ(shown.busy, c.busy) << name;
    EXPECT_EQ(shown.tone, c.tone) << name;
    EXPECT_EQ(shown.label, c.label) << name;
    EXPECT_EQ(shown.statusText, c.status) << name;
  }
}

TEST(LiveShareStatusLine, SaysHowPublishingGoes) {
  const std::string active = "Live sharing is active. Updates publish after each local save.";
  // Live, idle and creating share the active line; only offline and error are warnings.
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"publishing", "Publishing the latest locally saved scores\u2026", false},
      {"offline", "Saved locally. Live sharing will retry when the service is available.", true},
      {"expired", "This share has expired. Start a new share to continue.", false},
      {"error", "Live sharing needs attention. Start a new share to continue.", true},
      {"live", active, false},
      {"idle", active, false},
      {"creating", active, false},
  };
  for (const auto& [status, text, warning] : cases) {
    // line is an optional, so ASSERT stops the case before an empty one is dereferenced.
    const auto line = liveShareStatusLine(status);
    ASSERT_TRUE(line) << status;
    EXPECT_EQ(line->text, text) << status;
    EXPECT_EQ(line->warning, warning) << status;
  }
  // A status outside the table, such as paused, gives no line at all.
  EXPECT_FALSE(liveShareStatusLine("paused"));
}

}  // namespace
}  // namespace courtlark
