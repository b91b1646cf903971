// How the desk shows live sharing: the recovery control in each recovery
// state, and the share panel's publishing status line for each share status.
#pragma once

#include <optional>
#include <string_view>

#include "live/live_recovery.hpp"

namespace courtlark {

enum class LiveTone { None, Amber, Red };

struct LiveRecoveryPresentation {
  bool visible = false;
  bool exposed = false;    // to assistive technology
  bool focusable = false;  // reachable with the Tab key
  bool actionable = false;
  bool busy = false;
  LiveTone tone = LiveTone::None;
  const char* label = "";
  const char* statusText = "";
};

LiveRecoveryPresentation liveRecoveryPresentation(LiveRecoveryState state);
const char* liveToneName(LiveTone tone);

struct LiveStatusLine {
  const char* text = "";
  bool warning = false;
};

// The publisher's status ("idle", "creating", "live", "publishing", "offline",
// "error", "expired"); none for a name it does not know.
std::optional<LiveStatusLine> liveShareStatusLine(std::string_view status);

}  // namespace courtlark
