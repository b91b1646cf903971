/*
 * Maps the page's state names to LiveViewerState and derives everything that depends on a state
 * alone: its status text, control label, control flags and tone, whether the refresh control is
 * hidden, shown or shown later, and the wait before a reconnect. Each text comes from
 * viewer_texts, so the names parsed here are the same constants the page writes. The functions
 * share no state and can be called in any order.
 */
#include "live/viewer_state.hpp"

#include <algorithm>

#include "live/viewer_texts.hpp"

namespace courtlark {

namespace texts = viewer_texts;

// The comparison is exact and case-sensitive, so "Live" or " live" gives nullopt rather than a
// state.
std::optional<LiveViewerState> liveViewerStateNamed(std::string_view name) {
  if (name == texts::kStateLoading) return LiveViewerState::Loading;
  if (name == texts::kStateLive) return LiveViewerState::Live;
  if (name == texts::kStateReconnecting) return LiveViewerState::Reconnecting;
  if (name == texts::kStateDisconnected) return LiveViewerState::Disconnected;
  if (name == texts::kStateExpired) return LiveViewerState::Expired;
  if (name == texts::kStateRevoked) return LiveViewerState::Revoked;
  if (name == texts::kStateError) return LiveViewerState::Error;
  return std::nullopt;
}

// Fields go in declaration order: status, label, controlDisabled, controlBusy, tone. Reconnecting
// is the only state that is both disabled and busy, while Expired and Revoked are disabled without
// being busy.
LiveViewerStatePresentation liveViewerStatePresentation(LiveViewerState state) {
  switch (state) {
    case LiveViewerState::Loading:
      return {texts::kStatusLoading, texts::kControlLoading, false, false, texts::kToneRed};
    case LiveViewerState::Live:
      return {texts::kStatusLive, texts::kControlRefresh, false, false, texts::kToneRed};
    case LiveViewerState::Reconnecting:
      return {texts::kStatusReconnecting, texts::kControlRetrying, true, true, texts::kToneAmber};
    case LiveViewerState::Disconnected:
      return {texts::kStatusDisconnected, texts::kControlRetry, false, false, texts::kToneAmber};
    case LiveViewerState::Expired:
      return {texts::kStatusExpired, texts::kControlExpired, true, false, texts::kToneRed};
    case LiveViewerState::Revoked:
      return {texts::kStatusRevoked, texts::kControlRevoked, true, false, texts::kToneRed};
    case LiveViewerState::Error:
      break;
  }
  // Error and any value outside the enum fall through to this return, so even a cast out-of-range
  // state still gets a presentation.
  return {texts::kStatusError, texts::kControlRetry, false, false, texts::kToneRed};
}

int64_t liveReconnectDelay(int64_t attempts) {
  // Clamping keeps the shift between 0 and 5. A negative count gives 750, attempt 2 gives 750 << 2
  // = 3000, and any count of 5 or more gives 24000.
  const int64_t exponent = std::clamp<int64_t>(attempts, 0, texts::kReconnectMaxExponent);
  return texts::kReconnectBaseDelayMs << exponent;
}

// States that are not listed, including any value outside the enum, fall through to Shown.
RefreshControlVisibility liveRefreshControlVisibility(LiveViewerState state) {
  switch (state) {
    case LiveViewerState::Loading:
    case LiveViewerState::Live:
      return RefreshControlVisibility::Hidden;
    case LiveViewerState::Reconnecting:
    case LiveViewerState::Disconnected:
      return RefreshControlVisibility::Later;
    case LiveViewerState::Expired:
    case LiveViewerState::Revoked:
    case LiveViewerState::Error:
      break;
  }
  return RefreshControlVisibility::Shown;
}

// Shown and any unlisted value both give "shown".
const char* refreshControlVisibilityName(RefreshControlVisibility visibility) {
  switch (visibility) {
    case RefreshControlVisibility::Hidden:
      return texts::kControlHidden;
    case RefreshControlVisibility::Later:
      return texts::kControlLater;
    case RefreshControlVisibility::Shown:
      break;
  }
  return texts::kControlShown;
}

}  // namespace courtlark
