// Which view shows and which divisions it works on.
import { describe, expect, it } from 'vitest';
import {
  divisionsInScope,
  INITIAL_NAVIGATION,
  isAllDivisionsMode,
  navigateTo,
  pageNeighbours,
  selectDivision,
  selectedDivision,
  type NavigationState,
} from '../../src/session/navigation';
import type { ViewId } from '../../src/views/registry';
import { division, tournament } from './fixtures';

const late = division('d-late', 'Late', '2025-03-05T11:00');
const early = division('d-early', 'Early', '2025-03-05T08:00');
const twoDivisions = tournament({ divisions: [late, early] });
const filtered: NavigationState = { ...INITIAL_NAVIGATION, sheetsRound: '2', resultsRound: '3' };

describe('navigateTo', () => {
  const cases: Array<[string, NavigationState, ViewId, Partial<NavigationState>]> = [
    ['a scoped view shows all divisions and resets the round filters',
      { ...filtered, scope: 'd-early' }, 'teams', { scope: 'all', sheetsRound: 'all', resultsRound: 'all' }],
    ['leaving "all" for an unscoped view picks the first stored division',
      { ...filtered, view: 'teams', scope: 'all' }, 'divisions', { scope: 'd-late', sheetsRound: '2' }],
    ['an unscoped view keeps a chosen division',
      { ...filtered, scope: 'd-early' }, 'overview', { scope: 'd-early', resultsRound: '3' }],
    ['an unscoped view keeps an empty scope', { ...filtered, scope: '' }, 'export', { scope: '' }],
  ];
  it.each(cases)('%s', (_name, state, view, expected) => {
    const next = navigateTo(state, twoDivisions, view);
    expect(next).toEqual({ ...state, view, ...expected });
  });

  it('leaves the scope empty when "all" is left in a tournament without divisions', () => {
    const next = navigateTo({ ...INITIAL_NAVIGATION, scope: 'all' }, tournament(), 'overview');
    expect(next.scope).toBe('');
  });
});

describe('the scope', () => {
  it('selectDivision sets the scope and resets both round filters', () => {
    expect(selectDivision(filtered, 'd-early')).toEqual({
      ...filtered, scope: 'd-early', sheetsRound: 'all', resultsRound: 'all',
    });
  });

  const cases: Array<[string, string, ViewId, string | undefined, boolean]> = [
    ['a known id selects that division', 'd-early', 'teams', 'd-early', false],
    ['"all" in a scoped view is all-divisions mode', 'all', 'teams', 'd-late', true],
    ['"all" in an unscoped view is not', 'all', 'divisions', 'd-late', false],
    ['an id that no longer exists falls back to the first division', 'gone', 'pools', 'd-late', false],
    ['an empty scope falls back to the first division', '', 'results', 'd-late', false],
  ];
  it.each(cases)('%s', (_name, scope, view, selectedId, allMode) => {
    const state = { ...INITIAL_NAVIGATION, scope, view };
    expect(selectedDivision(twoDivisions, scope)?.id).toBe(selectedId);
    expect(isAllDivisionsMode(twoDivisions, state)).toBe(allMode);
    const ordered = [early, late];
    const inScope = divisionsInScope(twoDivisions, state, ordered).map((d) => d.id);
    expect(inScope).toEqual(allMode ? ['d-early', 'd-late'] : [selectedId]);
  });

  it('has no selected division and no all-divisions mode without divisions', () => {
    const state = { ...INITIAL_NAVIGATION, scope: 'all', view: 'teams' as const };
    expect(selectedDivision(tournament(), 'all')).toBeUndefined();
    expect(isAllDivisionsMode(tournament(), state)).toBe(false);
    expect(divisionsInScope(tournament(), state, [])).toEqual([]);
  });
});

describe('the page sequence', () => {
  it('starts at the tournament list and ends at the export page', () => {
    expect(pageNeighbours('overview')).toEqual({
      previous: { id: 'tournaments', label: 'Tournaments' },
      next: { id: 'divisions', label: 'Divisions' },
    });
    expect(pageNeighbours('playoffs').next).toEqual({ id: 'export', label: 'Export' });
    expect(pageNeighbours('export')).toEqual({
      previous: { id: 'playoffs', label: 'Playoffs' },
      next: undefined,
    });
  });
});
