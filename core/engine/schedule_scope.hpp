// The pool matches the schedule and score sheets views work on, and how
// each of their matches reads. Both views take the operation divisions
// (every division in stored order when all divisions are in scope, else the
// selected one) and read the scope's matches the same way, so a sheet
// previews exactly the row the schedule shows.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records.hpp"
#include "model/team_lookup.hpp"

namespace courtlark {

struct RoundOption {
  std::string value;  // "all" or the round number
  std::string label;  // "All rounds", "Round 2"
};

struct ScheduleScope {
  std::vector<const Division*> divisions;  // the operation divisions, stored order
  std::vector<const Match*> matches;       // the scope's pool matches, stored order
};

// The scope points into the tournament, which must outlive it unchanged.
ScheduleScope scheduleScope(const Tournament& tournament,
                            const std::vector<std::string>& divisionIds, bool allDivisions);
ScheduleScope scheduleScope(const Tournament&& tournament, const std::vector<std::string>&,
                            bool) = delete;

// Scheduled matches by start text, then court (none counts as 0); ties keep
// their stored order.
std::vector<const Match*> scheduledList(const ScheduleScope& scope);

// The scope names a division and every division in it has a pool.
bool scopeHasPools(const Tournament& tournament, const ScheduleScope& scope);

// The round filter's choices: "All rounds", then every round the scope's
// matches play, scheduled or not, in ascending order.
std::vector<RoundOption> scopeRoundOptions(const ScheduleScope& scope);

// Whether the match plays the round the filter names ("all", or a round
// number as text).
bool inRound(const Match& match, const std::string& round);

// "All Divisions", or the selected division's name.
std::string scopeHeading(const ScheduleScope& scope, bool allDivisions);

// The words of one match of the scope: its division, its label and its
// teams. Built once per view, it points into the tournament it was built from.
class MatchWords {
 public:
  explicit MatchWords(const Tournament& tournament);
  explicit MatchWords(const Tournament&& tournament) = delete;

  std::string division(const Match& match) const;  // "Unassigned" when gone
  std::string label(const Match& match) const;     // "Pool A · Round 1"
  std::string team(const std::string& teamId) const;  // "TBD" when gone
  std::string meta(const Match& match) const;  // "Mixed — Pool A · Round 1"

 private:
  TeamIndex teams_;
  std::unordered_map<std::string, const Division*> divisions_;
  std::unordered_map<std::string, const Pool*> pools_;
};

}  // namespace courtlark
