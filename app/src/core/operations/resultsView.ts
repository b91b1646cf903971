// The results view, decided by the core: its whole content for the divisions
// in scope, the round filter and the director's unsaved typed scores; and
// what one edit of a score card does. The view renders the answers.
import { callCore, type CoreCall } from '../door';
import type { PlayoffPlan, PoolPlan, SchedulePlan, Tournament } from '../types';
import type { WorkflowStatus } from './deskRules';
import type { EmptyPanel, RoundOption } from './deskViews';

/** The two texts typed into a card and not saved; a side not typed yet is absent. */
export interface TypedScores {
  a?: string;
  b?: string;
}

/** One scheduled pool match waiting for, or showing, its result. */
export interface ResultCard {
  matchId: string;
  /** "Court 2". */
  court: string;
  time: string;
  /** The name's lines ("Ana", "Bo" for "Ana / Bo"); "TBD" when the team is gone. */
  teamA: string[];
  teamB: string[];
  /** The score fields' accessible names: "{team name} score". */
  labelA: string;
  labelB: string;
  /** What each field shows: the typed text, else the stored score, else "". */
  textA: string;
  textB: string;
  /** Shown as an alert under the fields. */
  message?: string;
  /** "{division} — {pool} · Round {n}". */
  meta: string;
  completed: boolean;
}

/** What the results view shows for the operation divisions and round filter. */
export interface ResultsView {
  showHeader: boolean;
  heading?: string;
  showRoundFilter: boolean;
  roundOptions: RoundOption[];
  /** The round filter in force. */
  round: string;
  /** "Standings →", with no divisions at all. */
  pageAction?: string;
  cards: ResultCard[];
  /** Its button goes to the schedule view. */
  empty?: EmptyPanel;
}

/**
 * One edit of a card, given both its texts. `message` is the card's new
 * entry message (absent when none). When `changed`, the pair was saved into
 * `tournament`, which becomes the open tournament and is saved; otherwise
 * nothing else comes back.
 */
export interface TypedScoreEntry {
  message?: string;
  changed: boolean;
  tournament?: Tournament;
  standings?: unknown[];
  plans?: { pools: PoolPlan; schedule: SchedulePlan; playoffs: PlayoffPlan };
  /** With the tournament: the match's card as the results view now shows it. */
  card?: ResultCard;
  /** With the tournament: where it stands in the workflow. */
  workflow?: WorkflowStatus;
}

export function resultsViewOperations(call: CoreCall = callCore) {
  return {
    resultsView: (
      tournament: Tournament,
      divisionIds: string[],
      allDivisions: boolean,
      round: string,
      entries: Record<string, TypedScores>,
    ) => call<ResultsView>('resultsView', { tournament, divisionIds, allDivisions, round, entries }),
    enterPoolScore: (tournament: Tournament, matchId: string, a: string, b: string, random?: number[]) =>
      call<TypedScoreEntry>(
        'enterPoolScore',
        random === undefined ? { tournament, matchId, a, b } : { tournament, matchId, a, b, random },
      ),
  };
}

export const results = resultsViewOperations();
