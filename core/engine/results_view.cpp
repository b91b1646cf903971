/*
 * Builds the results page: one card per scheduled pool match in the chosen round, with typed but
 * unsaved scores shown over stored ones. resultsView takes the scope and its scheduled matches
 * from the schedule helpers, sets the header and filter flags, and builds each card with one
 * shared ClockTimes. resultCard builds the card for a single pool match with no typed entries, so
 * it carries no message.
 */
#include "engine/results_view.hpp"

#include <string_view>

#include "engine/pool_results.hpp"
#include "engine/results_playoff_texts.hpp"
#include "engine/results_view_texts.hpp"
#include "engine/tournament_lookup.hpp"
#include "engine/schedule_view_texts.hpp"
#include "model/display_labels.hpp"
#include "model/match_times.hpp"
#include "model/typed_text.hpp"

namespace courtlark {

namespace texts = results_view_texts;

namespace {

// An unset score shows as empty text.
std::string storedText(const std::optional<int>& score) {
  return score ? std::to_string(*score) : std::string();
}

// The match must have a scheduled start time, since it is read without a check.
ResultCard cardOf(const Match& match, const MatchWords& words, ClockTimes& times,
                  const TypedEntries& entries) {
  ResultCard card;
  card.matchId = match.id;
  card.court = labels::courtLabel(match.courtNumber);
  // A time ClockTimes cannot give falls back to the schedule view's no-time text.
  card.time = times.of(*match.scheduledStartTime).value_or(schedule_view_texts::kNoTime);
  const std::string nameA = words.team(match.teamAId);
  const std::string nameB = words.team(match.teamBId);
  card.teamA = nameLines(nameA);
  card.teamB = nameLines(nameB);
  card.labelA = nameA + texts::kScoreLabelSuffix;
  card.labelB = nameB + texts::kScoreLabelSuffix;
  card.textA = storedText(match.scoreA);
  card.textB = storedText(match.scoreB);
  // A message belongs to what was typed: a card nobody typed into has none,
  // whatever its stored scores.
  if (const auto typed = entries.find(match.id); typed != entries.end()) {
    // Each side is replaced on its own: typing only side A keeps B's stored score.
    if (typed->second.a) card.textA = *typed->second.a;
    if (typed->second.b) card.textB = *typed->second.b;
    // The typed and stored texts are checked together; an empty result means they are acceptable.
    std::string message = scoreEntryError(card.textA, card.textB);
    if (!message.empty()) card.message = std::move(message);
  }
  card.meta = words.meta(match);
  card.completed = match.status == engine_texts::kCompleted;
  return card;
}

}  // namespace

// Pieces between separators are trimmed and empty ones dropped, so a name of only separators and
// spaces gives no lines.
std::vector<std::string> nameLines(const std::string& name) {
  std::vector<std::string> lines;
  const std::string_view separator = texts::kNameLineSeparator;
  const std::string_view whole = name;
  size_t begin = 0;
  while (true) {
    const size_t end = whole.find(separator, begin);
    std::string line = trimTyped(whole.substr(begin, end == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : end - begin));
    if (!line.empty()) lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    // Skips the whole separator, not a single character.
    begin = end + separator.size();
  }
  return lines;
}

ResultsView resultsView(const Tournament& tournament, const std::vector<std::string>& divisionIds,
                        bool allDivisions, const std::string& round,
                        const TypedEntries& entries) {
  const ScheduleScope scope = scheduleScope(tournament, divisionIds, allDivisions);
  const std::vector<const Match*> scheduled = scheduledList(scope);
  const bool hasPools = scopeHasPools(tournament, scope);
  const bool hasSchedule = !scheduled.empty();
  const bool noDivisions = tournament.divisions.empty();

  ResultsView view;
  // The header also shows with no divisions, so the standings page action has a place.
  view.showHeader = hasPools || hasSchedule || noDivisions;
  if (hasPools) view.heading = scopeHeading(scope, allDivisions);
  view.showRoundFilter = hasSchedule;
  view.roundOptions = scopeRoundOptions(scope);
  view.round = round;
  if (noDivisions) view.pageAction = texts::kStandingsPageAction;

  const MatchWords words(tournament);
  ClockTimes times;
  for (const Match* match : scheduled) {
    // One ClockTimes serves every card in the list.
    if (inRound(*match, round)) view.cards.push_back(cardOf(*match, words, times, entries));
  }
  // The empty panel appears whenever no card is left, including when the round filter removes them
  // all.
  if (view.cards.empty()) {
    view.empty = EmptyPanel{texts::kEmptyIcon, texts::kEmptyHeading, texts::kEmptyText,
                            PanelButton{texts::kGoToSchedule, texts::kTargetSchedule}};
  }
  return view;
}

std::optional<ResultCard> resultCard(const Tournament& tournament, const std::string& matchId) {
  for (const Match& match : tournament.matches) {
    if (match.id != matchId) continue;
    // The first match with the id decides: a playoff or unscheduled match gives no card.
    if (!isPoolMatch(match) || !match.scheduledStartTime) return std::nullopt;
    ClockTimes times;
    return cardOf(match, MatchWords(tournament), times, {});
  }
  return std::nullopt;
}

}  // namespace courtlark
