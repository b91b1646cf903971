// What the results view shows: a score card per scheduled pool match of the
// operation divisions, optionally of one round only, each field holding
// what the director typed and has not saved, else the stored score.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/schedule_scope.hpp"
#include "engine/schedule_view.hpp"
#include "model/records.hpp"

namespace courtlark {

// The two texts typed into a card and not saved; a side not typed yet is
// absent.
struct TypedScores {
  std::optional<std::string> a;
  std::optional<std::string> b;
};

using TypedEntries = std::unordered_map<std::string, TypedScores>;  // by pool match id

struct ResultCard {
  std::string matchId;
  std::string court;               // "Court 2"
  std::string time;                // "9:05 AM"
  std::vector<std::string> teamA;  // the name's lines: "Ana", "Bo"; "TBD" when gone
  std::vector<std::string> teamB;
  std::string labelA;              // "Ana / Bo score"
  std::string labelB;
  std::string textA;               // what the field shows
  std::string textB;
  std::optional<std::string> message;  // the typed pair's error
  std::string meta;                    // "Mixed — Pool A · Round 1"
  bool completed = false;
};

struct ResultsView {
  bool showHeader = false;
  std::optional<std::string> heading;
  bool showRoundFilter = false;
  std::vector<RoundOption> roundOptions;
  std::string round;                      // the filter in force
  std::optional<std::string> pageAction;  // with no divisions at all
  std::vector<ResultCard> cards;
  std::optional<EmptyPanel> empty;        // when no card shows
};

// `round` is the round filter: "all", or a round number as text.
ResultsView resultsView(const Tournament& tournament, const std::vector<std::string>& divisionIds,
                        bool allDivisions, const std::string& round,
                        const TypedEntries& entries);

// The card of one scheduled pool match with nothing typed into it, as the
// view shows it; none for another match or an unknown id.
std::optional<ResultCard> resultCard(const Tournament& tournament, const std::string& matchId);

// A team's name as its lines: split at " / ", each part trimmed, empty
// parts dropped.
std::vector<std::string> nameLines(const std::string& name);

}  // namespace courtlark
