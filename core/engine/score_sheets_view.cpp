/*
 * Builds the score sheets preview from the chosen divisions. scheduleScope narrows the tournament
 * to those divisions, and scheduledList gives the scope's scheduled matches. Each match that
 * passes the round filter becomes one card and one print id, and the two are kept in the same
 * order. Header, heading, round filter and page action depend on three things: whether the scope
 * has pools, whether anything is scheduled, and whether the tournament has any division. The empty
 * panel appears whenever no card was made.
 */
#include "engine/score_sheets_view.hpp"

#include "engine/schedule_scope.hpp"
#include "engine/schedule_view_texts.hpp"
#include "engine/score_sheets_view_texts.hpp"
#include "model/display_labels.hpp"
#include "model/match_times.hpp"

namespace courtlark {

namespace texts = score_sheets_view_texts;

namespace {

// scheduledStartTime is dereferenced without a check, so every match passed in must carry one. The
// ClockTimes object is shared across the whole loop. A time it cannot give falls back to the
// schedule view's no-time text.
ScoreSheetCard cardOf(const Match& match, const MatchWords& words, ClockTimes& times) {
  const auto& time = times.of(*match.scheduledStartTime);
  return ScoreSheetCard{match.id,
                        labels::courtLabel(match.courtNumber),
                        time.value_or(schedule_view_texts::kNoTime),
                        words.team(match.teamAId),
                        words.team(match.teamBId),
                        words.meta(match)};
}

}  // namespace

ScoreSheetsView scoreSheetsView(const Tournament& tournament,
                                const std::vector<std::string>& divisionIds, bool allDivisions,
                                const std::string& round) {
  const ScheduleScope scope = scheduleScope(tournament, divisionIds, allDivisions);
  const std::vector<const Match*> scheduled = scheduledList(scope);
  const bool hasPools = scopeHasPools(tournament, scope);
  const bool hasSchedule = !scheduled.empty();
  const bool noDivisions = tournament.divisions.empty();

  ScoreSheetsView view;
  // The header also shows when there are no divisions at all. In that case it carries the page
  // action instead of a heading.
  view.showHeader = hasPools || hasSchedule || noDivisions;
  if (hasPools) view.heading = scopeHeading(scope, allDivisions);
  view.showRoundFilter = hasSchedule;
  view.roundOptions = scopeRoundOptions(scope);
  view.round = round;
  if (noDivisions) view.pageAction = texts::kResultsPageAction;

  // Nothing prints while there is no division, whatever matches linger.
  if (!noDivisions) {
    const MatchWords words(tournament);
    ClockTimes times;
    // Order follows scheduledList, and the same order feeds both cards and printMatchIds.
    for (const Match* match : scheduled) {
      if (!inRound(*match, round)) continue;
      view.cards.push_back(cardOf(*match, words, times));
      view.printMatchIds.push_back(match->id);
    }
  }
  // Counts printMatchIds, which always matches the number of cards because both are pushed
  // together. Three cards give "▤ Print 3 sheets", and one card gives "▤ Print 1 sheets".
  view.printLabel =
      texts::kPrintBefore + std::to_string(view.printMatchIds.size()) + texts::kPrintAfter;
  // Also empty when every scheduled match falls outside the chosen round. It is empty as well when
  // there are no divisions, even if matches exist.
  if (view.cards.empty()) {
    view.empty = EmptyPanel{texts::kEmptyIcon, texts::kEmptyHeading, texts::kEmptyText,
                            PanelButton{texts::kGoToSchedule, texts::kTargetSchedule}};
  }
  return view;
}

}  // namespace courtlark
