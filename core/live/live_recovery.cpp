/*
 * Steps the recovery control through its states as a pure function of the current state and one
 * event. It also converts states and event types to and from their string names by scanning two
 * tables. The delay states let the control appear only once a delay has elapsed, unless the
 * director already sees it. Terminal holds until a non-terminal Reset. Example: Hidden with
 * OfflineStart gives OfflineDelay, OfflineDelayElapsed then gives OfflineVisible, and Online with
 * work outstanding gives Retrying.
 */
#include "live/live_recovery.hpp"

namespace courtlark {

namespace {

using State = LiveRecoveryState;
using EventType = LiveRecoveryEventType;

struct StateName {
  State state;
  const char* name;
};

constexpr StateName kStateNames[] = {
    {State::Hidden, "hidden"},
    {State::OfflineDelay, "offline-delay"},
    {State::OfflineVisible, "offline-visible"},
    {State::ReconnectingDelay, "reconnecting-delay"},
    {State::Retryable, "retryable"},
    {State::Retrying, "retrying"},
    {State::Terminal, "terminal"},
};

struct EventTypeName {
  EventType type;
  const char* name;
};

constexpr EventTypeName kEventTypeNames[] = {
    {EventType::Terminal, "terminal"},
    {EventType::Reset, "reset"},
    {EventType::OfflineStart, "offline-start"},
    {EventType::OfflineDelayElapsed, "offline-delay-elapsed"},
    {EventType::Online, "online"},
    {EventType::RetryDelayElapsed, "retry-delay-elapsed"},
    {EventType::PublishStarted, "publish-started"},
    {EventType::PublishSucceeded, "publish-succeeded"},
    {EventType::PublishFailed, "publish-failed"},
};

// The director already sees a retry offered or running.
bool isRetryShown(State state) { return state == State::Retryable || state == State::Retrying; }

}  // namespace

LiveRecoveryState nextLiveRecoveryState(LiveRecoveryState state, const LiveRecoveryEvent& event) {
  if (event.type == EventType::Terminal) return State::Terminal;
  // Terminal and Reset are decided before the Terminal check, so a non-terminal Reset is the only
  // way out of Terminal.
  if (event.type == EventType::Reset) return event.terminal ? State::Terminal : State::Hidden;
  if (state == State::Terminal) return State::Terminal;

  switch (event.type) {
    case EventType::OfflineStart:
      // Going offline while the control is already shown skips the delay.
      return isRetryShown(state) || state == State::OfflineVisible ? State::OfflineVisible
                                                                   : State::OfflineDelay;
    case EventType::OfflineDelayElapsed:
      // A delay that elapses in any other state changes nothing.
      return state == State::OfflineDelay ? State::OfflineVisible : state;
    case EventType::Online:
      // With nothing outstanding there is nothing to recover.
      if (!event.outstanding) return State::Hidden;
      if (isRetryShown(state)) return state;
      return state == State::OfflineVisible ? State::Retrying : State::ReconnectingDelay;
    case EventType::RetryDelayElapsed:
      if (!event.outstanding) return State::Hidden;
      return state == State::ReconnectingDelay ? State::Retryable : state;
    case EventType::PublishStarted:
      return event.preserveVisible || isRetryShown(state) || state == State::OfflineVisible
                 ? State::Retrying
                 : State::ReconnectingDelay;
    case EventType::PublishSucceeded:
      return State::Hidden;
    case EventType::PublishFailed:
      // A failure shows the retry when online, and otherwise the offline notice.
      return event.online ? State::Retryable : State::OfflineVisible;
    case EventType::Terminal:
    case EventType::Reset:
      break;  // decided above
  }
  return state;
}

const char* liveRecoveryStateName(LiveRecoveryState state) {
  for (const auto& entry : kStateNames) {
    if (entry.state == state) return entry.name;
  }
  // An unknown value gets the first entry's name.
  return kStateNames[0].name;
}

std::optional<LiveRecoveryState> liveRecoveryStateNamed(std::string_view name) {
  for (const auto& entry : kStateNames) {
    // The match is exact and case-sensitive; an unknown name gives none.
    if (name == entry.name) return entry.state;
  }
  return std::nullopt;
}

const char* liveRecoveryEventTypeName(LiveRecoveryEventType type) {
  for (const auto& entry : kEventTypeNames) {
    if (entry.type == type) return entry.name;
  }
  return kEventTypeNames[0].name;
}

std::optional<LiveRecoveryEventType> liveRecoveryEventTypeNamed(std::string_view name) {
  for (const auto& entry : kEventTypeNames) {
    if (name == entry.name) return entry.type;
  }
  return std::nullopt;
}

}  // namespace courtlark
