// What the standings view shows, decided by the core: the pool standings of
// the divisions in scope as cards of ranked rows. Computing them may draw a
// tie for the first time; the answer then carries the tournament with the
// new draws, which the page makes the open tournament and saves at once, so
// the tie stays broken the same way.
import { callCore, type CoreCall } from '../door';
import type { Tournament } from '../types';
import type { EmptyPanel } from './deskViews';

export interface StandingsTableRow {
  teamId: string;
  rank: number;
  teamName: string;
  wins: number;
  losses: number;
  pointsFor: number;
  pointsAgainst: number;
  /** One decimal with its sign: "+2.3", "0.0", "-0.0". */
  differential: string;
  trend: 'positive' | 'negative' | 'even';
}

export interface StandingsCard {
  poolId: string;
  /** "POOL STANDINGS". */
  eyebrow: string;
  poolName: string;
  /** "{n} matches played". */
  playedLabel: string;
  rows: StandingsTableRow[];
}

export interface StandingsSection {
  divisionId: string;
  /** The division's name, in all-divisions mode only. */
  name?: string;
  cards: StandingsCard[];
}

/** What the standings view shows for the operation divisions. */
export interface StandingsView {
  showHeader: boolean;
  heading?: string;
  /** "Playoffs →", with no divisions at all. */
  pageAction?: string;
  /** The table's column headers. */
  columns: string[];
  sections: StandingsSection[];
  /** Its button goes to the pools view. */
  empty?: EmptyPanel;
  /** Present when a tie was drawn for the first time: save it at once. */
  tournament?: Tournament;
}

export function standingsViewOperations(call: CoreCall = callCore) {
  return {
    standingsView: (tournament: Tournament, divisionIds: string[], allDivisions: boolean, random?: number[]) =>
      call<StandingsView>(
        'standingsView',
        random === undefined ? { tournament, divisionIds, allDivisions } : { tournament, divisionIds, allDivisions, random },
      ),
  };
}

export const standingsViews = standingsViewOperations();
