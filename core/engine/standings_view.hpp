// What the standings view shows: the pool standings of the divisions in
// scope as cards of ranked rows, grouped by division in all-divisions mode.
// Computing standings may draw a new tie; the drawn values must be stored at
// once so that the tie stays broken the same way, so the view hands back the
// tournament carrying them for the page to save.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/random_source.hpp"
#include "engine/schedule_view.hpp"
#include "model/records.hpp"

namespace courtlark {

struct StandingsTableRow {
  std::string teamId;
  int64_t rank = 0;
  std::string teamName;
  int64_t wins = 0;
  int64_t losses = 0;
  int64_t pointsFor = 0;
  int64_t pointsAgainst = 0;
  std::string differential;  // "+2.3", "0.0", "-0.0"
  std::string trend;         // "positive", "negative" or "even"
};

struct StandingsCard {
  std::string poolId;
  std::string eyebrow;
  std::string poolName;
  std::string playedLabel;              // "{n} matches played"
  std::vector<StandingsTableRow> rows;  // in rank order
};

struct StandingsSection {
  std::string divisionId;
  std::optional<std::string> name;   // in all-divisions mode only
  std::vector<StandingsCard> cards;  // pools by sort order
};

struct StandingsView {
  bool showHeader = false;
  std::optional<std::string> heading;
  std::optional<std::string> pageAction;  // with no divisions at all
  std::vector<std::string> columns;
  std::vector<StandingsSection> sections;
  std::optional<EmptyPanel> empty;  // when there are no standings
  // Present when a tie was drawn for the first time: the tournament with
  // the grown draws, to be saved at once.
  std::optional<Tournament> tournament;
};

// `divisionIds` are the operation divisions: every division with all
// divisions in scope, else the selected one. New draws come from `random`.
StandingsView standingsView(const Tournament& tournament,
                            const std::vector<std::string>& divisionIds, bool allDivisions,
                            const RandomSource& random);

// A differential as a row shows it: one decimal rounded from the exact value
// with halves away from zero, "+" above zero ("+2.3", "0.0", "-0.0").
std::string differentialText(double differential);
// "positive" above zero, "negative" below, else "even".
std::string differentialTrend(double differential);

}  // namespace courtlark
