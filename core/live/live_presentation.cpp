/*
 * Maps recovery states and share status strings to fixed display settings and texts; nothing is
 * stored between calls.
 */
#include "live/live_presentation.hpp"

#include "live/live_texts.hpp"

namespace courtlark {

namespace texts = live_texts;

LiveRecoveryPresentation liveRecoveryPresentation(LiveRecoveryState state) {
  switch (state) {
    // Fields follow the struct order: visible, exposed, focusable, actionable, busy, tone, label,
    // status text.
    case LiveRecoveryState::OfflineVisible:
      return {true, true, false, false, false, LiveTone::Amber, texts::kWaitingForConnection,
              texts::kWaitingForConnection};
    case LiveRecoveryState::Retryable:
      // Only the retryable state can be focused and acted on; the retrying state is marked busy
      // instead.
      return {true, true, true, true, false, LiveTone::Red, texts::kRetryPublishing,
              texts::kRetryPublishing};
    case LiveRecoveryState::Retrying:
      return {true, true, false, false, true, LiveTone::Red, texts::kPublishingLiveScores,
              texts::kPublishingLiveScores};
    // Hidden, terminal and both delay states keep the control hidden.
    default:
      return {false, false, false, false, false, LiveTone::None, texts::kRecoveryControlLabel,
              ""};
  }
}

const char* liveToneName(LiveTone tone) {
  switch (tone) {
    case LiveTone::Amber:
      return "amber";
    case LiveTone::Red:
      return "red";
    case LiveTone::None:
      break;
  }
  return "none";
}

std::optional<LiveStatusLine> liveShareStatusLine(std::string_view status) {
  if (status == "publishing") return LiveStatusLine{texts::kStatusPublishing, false};
  if (status == "offline") return LiveStatusLine{texts::kStatusOffline, true};
  if (status == "expired") return LiveStatusLine{texts::kStatusExpired, false};
  if (status == "error") return LiveStatusLine{texts::kStatusError, true};
  // These three share the active text; offline and error are the only statuses that warn.
  if (status == "idle" || status == "creating" || status == "live") {
    return LiveStatusLine{texts::kStatusActive, false};
  }
  return std::nullopt;
}

}  // namespace courtlark
