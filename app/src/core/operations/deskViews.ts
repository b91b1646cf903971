// What the desk's views show, decided by the core: each answers a view's
// whole content for the divisions in scope, what its action asks first and
// what it says after. The views render the answers.
import { callCore, type CoreCall } from '../door';
import type { Tournament } from '../types';

export interface PoolMemberRow {
  teamId: string;
  name: string;
  /** The pool picker's accessible name. */
  moveLabel: string;
}

export interface PoolCard {
  poolId: string;
  name: string;
  countLabel: string;
  members: PoolMemberRow[];
}

export interface DivisionPools {
  divisionId: string;
  name: string;
  teamCountLabel: string;
  pools: PoolCard[];
  /** The pools a member may move to. */
  options: Array<{ poolId: string; name: string }>;
}

/** What the pools view shows for the operation divisions. */
export interface PoolsView {
  panel: 'noDivisions' | 'ready' | 'pools';
  /** The toolbars' generation button, with its arrow. */
  generateLabel: string;
  /** The empty panel's generation button. */
  readyLabel: string;
  /** Asked before generating, when pool matches would be discarded. */
  question?: string;
  sections: DivisionPools[];
}

export interface ScheduleRow {
  matchId: string;
  time: string;
  /** On the first row and whenever the time changes. */
  date?: string;
  court: string;
  division: string;
  label: string;
  teams: string;
  status: string;
  completed: boolean;
}

export interface EmptyPanel {
  icon: string;
  heading: string;
  text?: string;
  /** "pools" goes to the pools view; "schedule" runs the schedule action. */
  button?: { label: string; target: 'pools' | 'schedule' };
}

export type ScheduleDisplay = 'scheduled' | 'all';

/** What the schedule view shows for the operation divisions. */
export interface ScheduleView {
  showHeader: boolean;
  heading?: string;
  showToolbar: boolean;
  showDisplayFilter: boolean;
  showPrint: boolean;
  scheduleButton?: { label: string; primary: boolean };
  pageAction?: string;
  rows: ScheduleRow[];
  empty?: EmptyPanel;
  /** Asked before the schedule action, when pool results would be discarded. */
  question?: string;
}

export interface RoundOption {
  /** "all", or the round number as text. */
  value: string;
  label: string;
}

/** One score sheet as the view previews it. */
export interface ScoreSheetCard {
  matchId: string;
  /** "Court 2", "Court -" without a court. */
  court: string;
  time: string;
  teamA: string;
  teamB: string;
  /** "{division} — {pool} · Round {n}". */
  meta: string;
}

/** What the score sheets view shows for the operation divisions and round filter. */
export interface ScoreSheetsView {
  showHeader: boolean;
  heading?: string;
  /** The round filter, and the print button with it. */
  showRoundFilter: boolean;
  roundOptions: RoundOption[];
  /** The round filter in force. */
  round: string;
  /** "▤ Print {n} sheets". */
  printLabel: string;
  pageAction?: string;
  cards: ScoreSheetCard[];
  /** What the print button prints, in order. */
  printMatchIds: string[];
  /** Its button goes to the schedule view. */
  empty?: EmptyPanel;
}

/** One reason the overview lists as pending: "{scope}: {title}" over its detail. */
export interface PendingRow {
  key: string;
  line: string;
  detail: string;
}

/** The schedule action: commit `built` first, then `tournament`; or show `error`. */
export interface ScheduleRun {
  built?: Tournament;
  tournament?: Tournament;
  error?: string;
  notice?: string;
}

export function deskViewsOperations(call: CoreCall = callCore) {
  return {
    poolsView: (tournament: Tournament, divisionIds: string[], allDivisions: boolean) =>
      call<PoolsView>('poolsView', { tournament, divisionIds, allDivisions }),
    scheduleView: (tournament: Tournament, divisionIds: string[], allDivisions: boolean, show: ScheduleDisplay) =>
      call<ScheduleView>('scheduleView', { tournament, divisionIds, allDivisions, show }),
    scoreSheetsView: (tournament: Tournament, divisionIds: string[], allDivisions: boolean, round: string) =>
      call<ScoreSheetsView>('scoreSheetsView', { tournament, divisionIds, allDivisions, round }),
    pendingChanges: (tournament: Tournament) => call<{ rows: PendingRow[] }>('pendingChanges', { tournament }),
    runScheduleGeneration: (tournament: Tournament, divisionIds: string[], allDivisions: boolean, random?: number[]) =>
      call<ScheduleRun>(
        'runScheduleGeneration',
        random === undefined ? { tournament, divisionIds, allDivisions } : { tournament, divisionIds, allDivisions, random },
      ),
    runPoolGeneration: (tournament: Tournament, divisionIds: string[], allDivisions: boolean, random?: number[]) =>
      call<{ tournament: Tournament; notice: string }>(
        'runPoolGeneration',
        random === undefined ? { tournament, divisionIds, allDivisions } : { tournament, divisionIds, allDivisions, random },
      ),
  };
}

export const deskViews = deskViewsOperations();
