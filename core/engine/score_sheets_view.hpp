// What the score sheets view shows: a preview of the sheets the print
// button prints, for the scheduled pool matches of the operation divisions,
// optionally of one round only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/schedule_scope.hpp"
#include "engine/schedule_view.hpp"
#include "model/records.hpp"

namespace courtlark {

struct ScoreSheetCard {
  std::string matchId;
  std::string court;  // "Court 2", "Court -" without a court
  std::string time;   // "9:05 AM"
  std::string teamA;
  std::string teamB;
  std::string meta;   // "Mixed — Pool A · Round 1"
};

struct ScoreSheetsView {
  bool showHeader = false;
  std::optional<std::string> heading;
  bool showRoundFilter = false;  // and the print button with it
  std::vector<RoundOption> roundOptions;
  std::string round;             // the filter in force
  std::string printLabel;        // "▤ Print 3 sheets"
  std::optional<std::string> pageAction;  // with no divisions at all
  std::vector<ScoreSheetCard> cards;      // one per printable match
  std::vector<std::string> printMatchIds;  // what the print button prints, in order
  std::optional<EmptyPanel> empty;         // when nothing is printable
};

// `round` is the round filter: "all", or a round number as text.
ScoreSheetsView scoreSheetsView(const Tournament& tournament,
                                const std::vector<std::string>& divisionIds, bool allDivisions,
                                const std::string& round);

}  // namespace courtlark
