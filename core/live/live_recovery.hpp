// The live recovery state: what the desk tells the director about a live
// share that cannot publish right now. The publisher sends an event at each
// step of its work (going offline, a publication starting, failing or
// succeeding, a delay running out) and shows the state this machine gives.
//
// "terminal" is left only by the events "terminal" and "reset"; every other
// event keeps a share that failed for good where it is.
#pragma once

#include <optional>
#include <string_view>

namespace courtlark {

enum class LiveRecoveryState {
  Hidden,             // nothing to show
  OfflineDelay,       // offline for less than the offline delay
  OfflineVisible,     // waiting for the connection
  ReconnectingDelay,  // a publication under way for less than the retry delay
  Retryable,          // a publication failed or is slow; the director may retry
  Retrying,           // a retry by the director or the returning connection
  Terminal,           // the share failed for good
};

enum class LiveRecoveryEventType {
  Terminal,
  Reset,
  OfflineStart,
  OfflineDelayElapsed,
  Online,
  RetryDelayElapsed,
  PublishStarted,
  PublishSucceeded,
  PublishFailed,
};

// An event and its flags. Each type reads at most one flag, and only its
// own: reset reads `terminal`; online and retry-delay-elapsed read
// `outstanding` (work is waiting to be published); publish-started reads
// `preserveVisible`; publish-failed reads `online`.
struct LiveRecoveryEvent {
  LiveRecoveryEventType type = LiveRecoveryEventType::Reset;
  bool terminal = false;
  bool outstanding = false;
  bool preserveVisible = false;
  bool online = false;
};

LiveRecoveryState nextLiveRecoveryState(LiveRecoveryState state, const LiveRecoveryEvent& event);

// The names the page uses ("offline-visible", "publish-started", ...).
const char* liveRecoveryStateName(LiveRecoveryState state);
std::optional<LiveRecoveryState> liveRecoveryStateNamed(std::string_view name);
const char* liveRecoveryEventTypeName(LiveRecoveryEventType type);
std::optional<LiveRecoveryEventType> liveRecoveryEventTypeNamed(std::string_view name);

}  // namespace courtlark
