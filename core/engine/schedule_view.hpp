// What the schedule view shows and what its schedule action asks and says.
// Like the pools view it works on the operation divisions: every division
// in stored order when all divisions are in scope, else the selected one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/random_source.hpp"
#include "model/records.hpp"

namespace courtlark {

struct ScheduleRow {
  std::string matchId;
  std::string time;                 // "9:05 AM", "—" without a start
  std::optional<std::string> date;  // "May 3", on the first row and when the time changes
  std::string court;                // "C2"
  std::string division;
  std::string label;                // "Pool A · Round 1"
  std::string teams;                // "Team A vs Team B"
  std::string status;               // "Completed" or "Scheduled"
  bool completed = false;
};

struct ScheduleButton {
  std::string label;
  bool primary = false;  // while there is no schedule
};

struct PanelButton {
  std::string label;
  std::string target;  // "pools" (navigate) or "schedule" (the schedule action)
};

struct EmptyPanel {
  std::string icon;
  std::string heading;
  std::optional<std::string> text;
  std::optional<PanelButton> button;
};

struct ScheduleView {
  bool showHeader = false;
  std::optional<std::string> heading;
  bool showToolbar = false;       // the courts field among others
  bool showDisplayFilter = false;
  bool showPrint = false;
  std::optional<ScheduleButton> scheduleButton;
  std::optional<std::string> pageAction;  // with no divisions at all
  std::vector<ScheduleRow> rows;           // the displayed list
  std::optional<EmptyPanel> empty;         // when no row shows
  std::optional<std::string> question;     // asked before the schedule action
};

// `show` is the display filter: "scheduled" hides completed matches.
ScheduleView scheduleView(const Tournament& tournament, const std::vector<std::string>& divisionIds,
                          bool allDivisions, const std::string& show);

struct ScheduleRun {
  std::optional<Tournament> built;       // commit first, when present
  std::optional<Tournament> tournament;  // the scheduled tournament
  std::optional<std::string> error;      // the sentence that stopped it
  std::optional<std::string> notice;     // with `tournament`
};

// The schedule action on the current schedule plan: rebuilds pool matches
// when the plan says so, then places them.
ScheduleRun runScheduleGeneration(const Tournament& tournament,
                                  const std::vector<std::string>& divisionIds, bool allDivisions,
                                  const RandomSource& random);

}  // namespace courtlark
