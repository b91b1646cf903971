/*
 * Checks the live sharing recovery state machine, nextLiveRecoveryState, from four sides: a table
 * of every state under every event with its flag off and on, a check that each event reads one
 * flag only, whole runs of events, and the text names of states and events. States and events are
 * named by text throughout, so the helpers convert through the name lookups, whose value() throws
 * std::bad_optional_access on an unknown name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live/live_recovery.hpp"

namespace courtlark {
namespace {

// The states in the order of the columns below.
const char* const kStates[] = {
    "hidden",    "offline-delay", "offline-visible", "reconnecting-delay",
    "retryable", "retrying",      "terminal"};

// An event by its name, with its one flag set or not.
LiveRecoveryEvent event(const char* type, bool flag = false) {
  LiveRecoveryEvent e;
  e.type = liveRecoveryEventTypeNamed(type).value();
  // All four flags are set alike; which one an event actually reads is pinned down by
  // EachEventReadsOnlyItsOwnFlag.
  e.terminal = e.outstanding = e.preserveVisible = e.online = flag;
  return e;
}

std::string next(const std::string& state, const LiveRecoveryEvent& e) {
  // Converts from name to state and back, so expectations stay in text form.
  return liveRecoveryStateName(nextLiveRecoveryState(liveRecoveryStateNamed(state).value(), e));
}

// Every state under every event, each flag both ways: one row per event,
// one column per state (hidden, offline-delay, offline-visible,
// reconnecting-delay, retryable, retrying, terminal).
TEST(LiveRecovery, EveryTransition) {
  // Reading the table: terminal is left only through a reset without its flag, a reset with the
  // flag leads to terminal from any state, and publish-failed ends in retryable only with its
  // flag.
  struct Row {
    const char* type;
    bool flag;
    std::vector<const char*> next;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"terminal", false,
       {"terminal", "terminal", "terminal", "terminal", "terminal", "terminal", "terminal"}},
      {"reset", false,
       {"hidden", "hidden", "hidden", "hidden", "hidden", "hidden", "hidden"}},
      {"reset", true,
       {"terminal", "terminal", "terminal", "terminal", "terminal", "terminal", "terminal"}},
      {"offline-start", false,
       {"offline-delay", "offline-delay", "offline-visible", "offline-delay",
        "offline-visible", "offline-visible", "terminal"}},
      {"offline-delay-elapsed", false,
       {"hidden", "offline-visible", "offline-visible", "reconnecting-delay",
        "retryable", "retrying", "terminal"}},
      {"online", false,
       {"hidden", "hidden", "hidden", "hidden", "hidden", "hidden", "terminal"}},
      {"online", true,
       {"reconnecting-delay", "reconnecting-delay", "retrying", "reconnecting-delay",
        "retryable", "retrying", "terminal"}},
      {"retry-delay-elapsed", false,
       {"hidden", "hidden", "hidden", "hidden", "hidden", "hidden", "terminal"}},
      {"retry-delay-elapsed", true,
       {"hidden", "offline-delay", "offline-visible", "retryable",
        "retryable", "retrying", "terminal"}},
      {"publish-started", false,
       {"reconnecting-delay", "reconnecting-delay", "retrying", "reconnecting-delay",
        "retrying", "retrying", "terminal"}},
      {"publish-started", true,
       {"retrying", "retrying", "retrying", "retrying", "retrying", "retrying", "terminal"}},
      {"publish-succeeded", false,
       {"hidden", "hidden", "hidden", "hidden", "hidden", "hidden", "terminal"}},
      {"publish-failed", false,
       {"offline-visible", "offline-visible", "offline-visible", "offline-visible",
        "offline-visible", "offline-visible", "terminal"}},
      {"publish-failed", true,
       {"retryable", "retryable", "retryable", "retryable", "retryable", "retryable", "terminal"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    // Stops a row with the wrong number of columns before it is compared state by state.
    ASSERT_EQ(row.next.size(), std::size(kStates)) << row.type;
    for (size_t i = 0; i < row.next.size(); ++i) {
      // The message shows the transition as state --event--> so a failure names its cell.
      EXPECT_EQ(next(kStates[i], event(row.type, row.flag)), row.next[i])
          << kStates[i] << " --" << row.type << (row.flag ? " (flag)" : "") << "-->";
    }
  }
}

// An event reads only its own flag: the others set change nothing.
TEST(LiveRecovery, EachEventReadsOnlyItsOwnFlag) {
  struct Case {
    const char* type;
    LiveRecoveryEvent others;  // every flag but the event's own set
    const char* from;
    const char* expected;
  };
  // Builds an event with the chosen flags; the type is filled in for each case.
  auto with = [](bool terminal, bool outstanding, bool preserveVisible, bool online) {
    LiveRecoveryEvent e;
    e.terminal = terminal;
    e.outstanding = outstanding;
    e.preserveVisible = preserveVisible;
    e.online = online;
    return e;
  };
  // The one false flag in each case shows what that event reads: terminal for reset, outstanding
  // for online and retry-delay-elapsed, preserveVisible for publish-started, and online for
  // publish-failed. offline-start reads none, so all four are set. Each result matches the table
  // row with the flag off.
  const std::vector<Case> cases = {
      {"reset", with(false, true, true, true), "retrying", "hidden"},
      {"online", with(true, false, true, true), "offline-visible", "hidden"},
      {"retry-delay-elapsed", with(true, false, true, true), "reconnecting-delay", "hidden"},
      {"publish-started", with(true, true, false, true), "hidden", "reconnecting-delay"},
      {"publish-failed", with(true, true, true, false), "hidden", "offline-visible"},
      {"offline-start", with(true, true, true, true), "hidden", "offline-delay"},
  };
  // Taken by copy so the type can be set on this case's event.
  for (Case c : cases) {
    c.others.type = liveRecoveryEventTypeNamed(c.type).value();
    EXPECT_EQ(next(c.from, c.others), c.expected) << c.type;
  }
}

// What the director sees over a whole episode, one event after another.
TEST(LiveRecovery, TypicalRuns) {
  struct Step {
    LiveRecoveryEvent event;
    const char* expected;
  };
  struct Run {
    const char* what;
    std::vector<Step> steps;
  };
  // In the lost-connection run, online with its flag from offline-visible goes straight to
  // retrying rather than reconnecting-delay, and a failed publication with its flag offers the
  // retry.
  const std::vector<Run> runs = {
      {"a save answered quickly never shows",
       {{event("online", true), "reconnecting-delay"}, {event("publish-succeeded"), "hidden"}}},
      {"a slow publication offers a retry until answered",
       {{event("online", true), "reconnecting-delay"},
        {event("retry-delay-elapsed", true), "retryable"},
        {event("publish-succeeded"), "hidden"}}},
      {"a lost connection shows after the delay and retries when it returns",
       {{event("offline-start"), "offline-delay"},
        {event("offline-delay-elapsed"), "offline-visible"},
        {event("online", true), "retrying"},
        {event("publish-started", true), "retrying"},
        {event("publish-failed", true), "retryable"},
        {event("publish-started", true), "retrying"},
        {event("publish-succeeded"), "hidden"}}},
      {"a refusal for good stays until a new share resets it",
       {{event("online", true), "reconnecting-delay"},
        {event("terminal"), "terminal"},
        {event("online", true), "terminal"},
        {event("offline-start"), "terminal"},
        {event("reset"), "hidden"}}},
  };
  for (const Run& run : runs) {
    // Each run starts hidden and checks the state after every event, in order.
    std::string state = "hidden";
    for (size_t i = 0; i < run.steps.size(); ++i) {
      state = next(state, run.steps[i].event);
      EXPECT_EQ(state, run.steps[i].expected) << run.what << ", step " << i + 1;
    }
  }
}

TEST(LiveRecovery, NamesReadBackAndUnknownNamesAreNone) {
  // Every state and event name reads back unchanged.
  for (const char* name : kStates) {
    EXPECT_EQ(liveRecoveryStateName(liveRecoveryStateNamed(name).value()), std::string(name));
  }
  for (const char* name :
       {"terminal", "reset", "offline-start", "offline-delay-elapsed", "online",
        "retry-delay-elapsed", "publish-started", "publish-succeeded", "publish-failed"}) {
    EXPECT_EQ(liveRecoveryEventTypeName(liveRecoveryEventTypeNamed(name).value()),
              std::string(name));
  }
  // Lookups are exact: wrong case, a trailing space or a partial name gives no value.
  for (const char* unknown : {"", "Hidden", "offline", "hidden "}) {
    EXPECT_FALSE(liveRecoveryStateNamed(unknown)) << unknown;
  }
  for (const char* unknown : {"", "offline", "publish-start", "Online"}) {
    EXPECT_FALSE(liveRecoveryEventTypeNamed(unknown)) << unknown;
  }
}

}  // namespace
}  // namespace courtlark
