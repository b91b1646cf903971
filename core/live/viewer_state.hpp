// The viewer's connection state and what follows from it alone: the status
// text and refresh control of each state, when the refresh control shows,
// and how long the viewer waits before reconnecting.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace courtlark {

enum class LiveViewerState { Loading, Live, Reconnecting, Disconnected, Expired, Revoked, Error };

// "loading", "live", …; none for a name the viewer does not know.
std::optional<LiveViewerState> liveViewerStateNamed(std::string_view name);

struct LiveViewerStatePresentation {
  const char* statusText = "";
  const char* controlLabel = "";  // also the control's tooltip
  bool controlDisabled = false;
  bool controlBusy = false;
  const char* tone = "";  // "red" or "amber"
};

LiveViewerStatePresentation liveViewerStatePresentation(LiveViewerState state);

// Milliseconds to wait before reconnect attempt number `attempts` (counted
// from 0): 750 doubled per attempt, at most 24 000.
int64_t liveReconnectDelay(int64_t attempts);

enum class RefreshControlVisibility {
  Hidden,
  Shown,
  Later,  // hidden now, shown after the refresh delay if the state is still troubled
};

RefreshControlVisibility liveRefreshControlVisibility(LiveViewerState state);

// "hidden", "shown", "later".
const char* refreshControlVisibilityName(RefreshControlVisibility visibility);

}  // namespace courtlark
