// The views' content as the core decides it, answered at once for a render.
// The desk has loaded the core before any tournament is open, so these are
// only undefined before then; a record the core refuses throws its sentence.
import { callLoadedCore } from '../door';
import type { Tournament } from '../types';
import type { PoolsView, ScheduleDisplay, ScheduleView, ScoreSheetsView } from './deskViews';
import type { StandingsView } from './standingsView';
import type { ResultCard, ResultsView } from './resultsView';
import type { PlayoffEntries, PlayoffsView } from './playoffsView';

export interface ViewScope {
  divisionIds: string[];
  allDivisions: boolean;
}

// The last answer of each operation: a view and the context bar above it
// ask the same question in one paint, and only the first reaches the core.
const lastAnswers = new Map<string, { tournament: Tournament; key: string; answer: unknown }>();

function askOnce<T>(operation: string, tournament: Tournament, args: Record<string, unknown>): T | undefined {
  const key = JSON.stringify(args);
  const last = lastAnswers.get(operation);
  if (last && last.tournament === tournament && last.key === key) return last.answer as T;
  const answer = callLoadedCore<T>(operation, { tournament, ...args });
  if (answer !== undefined) lastAnswers.set(operation, { tournament, key, answer });
  return answer;
}

export function shownPoolsView(tournament: Tournament, scope: ViewScope): PoolsView | undefined {
  return askOnce<PoolsView>('poolsView', tournament, { ...scope });
}

export function shownScheduleView(
  tournament: Tournament,
  scope: ViewScope,
  show: ScheduleDisplay,
): ScheduleView | undefined {
  return askOnce<ScheduleView>('scheduleView', tournament, { ...scope, show });
}

/** `round` is the sheets round filter: "all" or a round number as text. */
export function shownScoreSheetsView(
  tournament: Tournament,
  scope: ViewScope,
  round: string,
): ScoreSheetsView | undefined {
  return askOnce<ScoreSheetsView>('scoreSheetsView', tournament, { ...scope, round });
}

export function shownStandingsView(tournament: Tournament, scope: ViewScope): StandingsView | undefined {
  return askOnce<StandingsView>('standingsView', tournament, { ...scope });
}

/**
 * `round` is the results round filter. The cards show the stored scores:
 * what the director types lives with the view, so a keystroke asks nothing
 * of the whole tournament.
 */
export function shownResultsView(tournament: Tournament, scope: ViewScope, round: string): ResultsView | undefined {
  return askOnce<ResultsView>('resultsView', tournament, { ...scope, round });
}

/**
 * After a score saved from the results view: the view of the record `to`
 * made from `from` by that score is the view of `from` with the match's new
 * card, for a saved score changes nothing else there. Shown at once, with
 * no call for the thousands of other cards.
 */
export function carryResultsView(from: Tournament, to: Tournament, card: ResultCard): void {
  const last = lastAnswers.get('resultsView');
  if (!last || last.tournament !== from) return;
  const view = last.answer as ResultsView;
  const cards = view.cards.map((shown) => (shown.matchId === card.matchId ? card : shown));
  lastAnswers.set('resultsView', { tournament: to, key: last.key, answer: { ...view, cards } });
}

/**
 * The message of a results card's two typed texts ("" when none): answered
 * at once, so the keystroke that typed them paints it.
 */
export function shownScoreEntryError(a: string, b: string): string | undefined {
  return callLoadedCore<string>('scoreEntryError', { a, b });
}

/** `entries` are the unsaved playoff entries, by playoff match id. */
export function shownPlayoffsView(
  tournament: Tournament,
  scope: ViewScope,
  entries: PlayoffEntries,
): PlayoffsView | undefined {
  return askOnce<PlayoffsView>('playoffsView', tournament, { ...scope, entries });
}

/** What a playoff score field keeps of a typed text, at once for the keystroke. */
export function typedPlayoffScore(text: string): string | undefined {
  return callLoadedCore<string>('playoffEntryText', { text });
}
