// The standings view answers through the WebAssembly module exactly as
// through the native command, and its differentials read as JavaScript's own
// toFixed(1) reads the same averages.
import { spawnSync } from 'node:child_process';
import { beforeAll, describe, expect, it } from 'vitest';
import { invokeWith, type CoreCall, type CoreDoor } from '../../src/core/door';
import {
  standingsViewOperations,
  type StandingsCard,
  type StandingsView,
} from '../../src/core/operations/standingsView';
import type { Match, Tournament } from '../../src/core/types';
import { nativeCore } from '../support/paths';
import { loadWasmCore } from '../support/wasmCore';

const division = (id: string, name: string, startTime: string) => ({
  id, tournamentId: 'tour-1', name, startTime,
  poolCount: 1, poolRoundCount: 1, gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2,
});

const result = (id: string, divisionId: string, poolId: string, a: string, b: string, scoreA: number, scoreB: number): Match => ({
  id, divisionId, matchType: 'pool', poolId, roundNumber: 1,
  teamAId: a, teamBId: b, status: 'completed', scoreA, scoreB,
});

// "Late" (stored first, 10:00): Pool A, where t1 beats t2 by 29 points over
// 20 matches (an average of 1.45, held a little below it), and Pool B, where
// t4 beats t5 by 9 over 4 (exactly 2.25). "Early" (9:00): three teams in one
// pool and no results, a tie the first view draws.
const tournament: Tournament = {
  id: 'tour-1',
  name: 'Spring Open',
  date: '2025-03-05',
  location: '',
  courtCount: 4,
  createdAt: '2025-03-01T12:00:00.000Z',
  updatedAt: '2025-03-01T12:00:00.000Z',
  divisions: [division('late', 'Late', '2025-03-05T10:00'), division('early', 'Early', '2025-03-05T09:00')],
  teams: ['t1', 't2', 't4', 't5', 'e1', 'e2', 'e3'].map((id) => ({
    id, divisionId: id.startsWith('e') ? 'early' : 'late', name: `Team ${id}`,
  })),
  pools: [
    { id: 'pb', divisionId: 'late', name: 'Pool B', sortOrder: 1 },
    { id: 'pa', divisionId: 'late', name: 'Pool A', sortOrder: 0 },
    { id: 'pe', divisionId: 'early', name: 'Pool A', sortOrder: 0 },
  ],
  poolMemberships: (
    [['pa', 't1'], ['pa', 't2'], ['pb', 't4'], ['pb', 't5'], ['pe', 'e1'], ['pe', 'e2'], ['pe', 'e3']] as const
  ).map(([poolId, teamId]) => ({ poolId, teamId })),
  matches: [
    ...Array.from({ length: 19 }, (_, i) => result(`a${i}`, 'late', 'pa', 't1', 't2', 11, 10)),
    result('a19', 'late', 'pa', 't2', 't1', 1, 11),
    result('b1', 'late', 'pb', 't4', 't5', 11, 4),
    result('b2', 'late', 'pb', 't4', 't5', 11, 9),
    result('b3', 'late', 'pb', 't5', 't4', 11, 9),
    result('b4', 'late', 'pb', 't4', 't5', 13, 11),
  ],
  playoffMatches: [],
  standingsDraws: {},
  generation: { pools: {} },
};

function native(operation: string, args: string): string {
  return spawnSync(nativeCore, ['invoke', operation], { input: args }).stdout.toString().trimEnd();
}

/** A card of the view by its pool; the test fails when it is missing. */
function card(view: StandingsView, poolId: string): StandingsCard {
  const found = view.sections.flatMap((section) => section.cards).find((c) => c.poolId === poolId);
  if (!found) throw new Error(`no card for ${poolId}`);
  return found;
}

/** The differential as JavaScript writes the same average. */
const fixed = (average: number) => (average > 0 ? '+' : '') + average.toFixed(1);

describe('the standings view through the module', () => {
  let door: CoreDoor;
  let views: ReturnType<typeof standingsViewOperations>;

  beforeAll(async () => {
    door = await loadWasmCore();
    // Every call goes through both doors; the answers must agree.
    const bothDoors: CoreCall = async <T>(operation: string, args: object) => {
      const text = JSON.stringify(args);
      expect(JSON.parse(door.invoke(operation, text))).toEqual(JSON.parse(native(operation, text)));
      return invokeWith<T>(door, operation, args);
    };
    views = standingsViewOperations(bothDoors);
  });

  it('shows a section per division by start time and a card per pool', async () => {
    const view = await views.standingsView(tournament, ['late', 'early'], true, [0.5, 0.25, 0.75, 0.1]);
    expect(view.showHeader).toBe(false);
    expect(view.columns).toEqual(['#', 'Team', 'W', 'L', 'PF', 'PA', '+/-']);
    expect(view.sections.map((s) => [s.divisionId, s.name, s.cards.map((c) => c.poolId)])).toEqual([
      ['early', 'Early', ['pe']],
      ['late', 'Late', ['pa', 'pb']],
    ]);
    const poolA = card(view, 'pa');
    const poolB = card(view, 'pb');
    expect(poolA).toMatchObject({ eyebrow: 'POOL STANDINGS', poolName: 'Pool A', playedLabel: '20 matches played' });
    expect(poolA.rows.map((row) => [row.rank, row.teamName, row.wins, row.losses, row.pointsFor, row.pointsAgainst]))
      .toEqual([[1, 'Team t1', 20, 0, 220, 191], [2, 'Team t2', 0, 20, 191, 220]]);
    expect(poolB.playedLabel).toBe('4 matches played');
    // Exact values, halves away from zero, as toFixed rounds them.
    expect([...poolA.rows, ...poolB.rows].map((row) => [row.differential, row.trend])).toEqual([
      [fixed(29 / 20), 'positive'], [fixed(-29 / 20), 'negative'],
      [fixed(9 / 4), 'positive'], [fixed(-9 / 4), 'negative'],
    ]);
    expect(poolA.rows.map((row) => row.differential)).toEqual(['+1.4', '-1.4']);
    expect(poolB.rows.map((row) => row.differential)).toEqual(['+2.3', '-2.3']);
  });

  it('hands back the drawn tie to be saved, then holds it', async () => {
    const view = await views.standingsView(tournament, ['early'], false, [0.5, 0.25, 0.75, 0.1]);
    expect(view).toMatchObject({ showHeader: true, heading: 'Early' });
    expect(view.sections.map((section) => [section.divisionId, section.name])).toEqual([['early', undefined]]);
    const saved = view.tournament;
    if (!saved) throw new Error('the drawn tie was not handed back');
    const drawn = saved.standingsDraws;
    expect(Object.keys(drawn).every((key) => key.startsWith('pe:'))).toBe(true);
    expect(Object.keys(drawn)).toHaveLength(4);
    const order = card(view, 'pe').rows.map((row) => row.teamId);

    const again = await views.standingsView(saved, ['early'], false, [0.9, 0.9, 0.9, 0.9]);
    expect(again.tournament).toBeUndefined();
    expect(card(again, 'pe').rows.map((row) => row.teamId)).toEqual(order);
  });

  it('shows the empty panel and the page action without divisions', async () => {
    const view = await views.standingsView({ ...tournament, divisions: [], pools: [], matches: [] }, [], true);
    expect(view).toEqual({
      showHeader: true,
      pageAction: 'Playoffs →',
      columns: ['#', 'Team', 'W', 'L', 'PF', 'PA', '+/-'],
      sections: [],
      empty: {
        icon: '↗',
        heading: 'Standings appear after pools are generated',
        text: 'Every registered team will appear, even before results are entered.',
        button: { label: 'Set up pools', target: 'pools' },
      },
    });
  });
});
