// Which view shows and which divisions it works on. Pure functions of the
// open tournament and the navigation state, so that every view derives the
// same selected division and scope.
import type { Division, Tournament } from '../core/types';
import { isDivisionScoped, PAGE_SEQUENCE, type PageId, type ViewId } from '../views/registry';

export const ALL_DIVISIONS = 'all';
export const ALL_ROUNDS = 'all';

export interface NavigationState {
  view: ViewId;
  /** Empty (no division), "all", or the id of one division. */
  scope: string;
  /** The round filters of the score sheets and results views. */
  sheetsRound: string;
  resultsRound: string;
}

export const INITIAL_NAVIGATION: NavigationState = {
  view: 'overview',
  scope: '',
  sheetsRound: ALL_ROUNDS,
  resultsRound: ALL_ROUNDS,
};

function firstDivisionId(tournament: Tournament | undefined): string {
  return tournament?.divisions[0]?.id ?? '';
}

function withRoundsReset(state: NavigationState): NavigationState {
  return { ...state, sheetsRound: ALL_ROUNDS, resultsRound: ALL_ROUNDS };
}

export function navigateTo(
  state: NavigationState,
  tournament: Tournament | undefined,
  view: ViewId,
): NavigationState {
  if (isDivisionScoped(view)) return withRoundsReset({ ...state, view, scope: ALL_DIVISIONS });
  const scope = state.scope === ALL_DIVISIONS ? firstDivisionId(tournament) : state.scope;
  return { ...state, view, scope };
}

export function selectDivision(state: NavigationState, id: string): NavigationState {
  return withRoundsReset({ ...state, scope: id });
}

/** The score sheets view's round filter: "all" or a round number as text. */
export function withSheetsRound(state: NavigationState, round: string): NavigationState {
  return { ...state, sheetsRound: round };
}

/** The results view's round filter: "all" or a round number as text. */
export function withResultsRound(state: NavigationState, round: string): NavigationState {
  return { ...state, resultsRound: round };
}

/** A division in scope and the view where its work goes on. */
export function withDivisionWork(state: NavigationState, divisionId: string, view: ViewId): NavigationState {
  return { ...state, scope: divisionId, view };
}

/** The scoped division, else the first in stored order, else none. */
export function selectedDivision(
  tournament: Tournament | undefined,
  scope: string,
): Division | undefined {
  if (!tournament) return undefined;
  return tournament.divisions.find((division) => division.id === scope) ?? tournament.divisions[0];
}

export function isAllDivisionsMode(tournament: Tournament | undefined, state: NavigationState): boolean {
  return (
    tournament !== undefined &&
    tournament.divisions.length > 0 &&
    state.scope === ALL_DIVISIONS &&
    isDivisionScoped(state.view)
  );
}

/** The divisions a view works on; `ordered` is the divisions in start order. */
export function divisionsInScope(
  tournament: Tournament | undefined,
  state: NavigationState,
  ordered: Division[],
): Division[] {
  if (isAllDivisionsMode(tournament, state)) return ordered;
  const selected = selectedDivision(tournament, state.scope);
  return selected ? [selected] : [];
}

/**
 * The ids of the divisions an engine action works on: every division in
 * stored order with all divisions in scope, else the selected one.
 */
export function operationDivisionIds(tournament: Tournament | undefined, state: NavigationState): string[] {
  if (!tournament) return [];
  if (isAllDivisionsMode(tournament, state)) return tournament.divisions.map((division) => division.id);
  const selected = selectedDivision(tournament, state.scope);
  return selected ? [selected.id] : [];
}

export interface PageNeighbour {
  id: PageId;
  label: string;
}

/** The pages before and after a view along the page bar's sequence. */
export function pageNeighbours(view: ViewId): {
  previous?: PageNeighbour;
  next?: PageNeighbour;
} {
  const index = PAGE_SEQUENCE.findIndex((page) => page.id === view);
  return { previous: PAGE_SEQUENCE[index - 1], next: PAGE_SEQUENCE[index + 1] };
}
