// The results view and a card's edit answer through the WebAssembly module
// exactly as through the native command.
import { spawnSync } from 'node:child_process';
import { beforeAll, describe, expect, it } from 'vitest';
import { invokeWith, type CoreCall, type CoreDoor } from '../../src/core/door';
import { deskRulesOperations } from '../../src/core/operations/deskRules';
import { resultsViewOperations } from '../../src/core/operations/resultsView';
import type { Match, Tournament } from '../../src/core/types';
import { nativeCore } from '../support/paths';
import { loadWasmCore } from '../support/wasmCore';

const ZONE = 'America/New_York';

const match = (id: string, roundNumber: number, start: string, court: number, extra: Partial<Match> = {}): Match => ({
  id, divisionId: 'd1', matchType: 'pool', poolId: 'p1', roundNumber, teamAId: 't1', teamBId: 't2',
  status: 'scheduled', scheduledStartTime: start, courtNumber: court, ...extra,
});

// One division, one pool; round 1 played 11-7, round 2 waiting against a team since removed.
const tournament: Tournament = {
  id: 'tour-1',
  name: 'Spring Open',
  date: '2025-03-05',
  location: '',
  courtCount: 2,
  createdAt: '2025-03-01T12:00:00.000Z',
  updatedAt: '2025-03-01T12:00:00.000Z',
  divisions: [{
    id: 'd1', tournamentId: 'tour-1', name: 'Mixed', startTime: '2025-03-05T09:00',
    poolCount: 1, poolRoundCount: 2, gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2,
  }],
  teams: [{ id: 't1', divisionId: 'd1', name: 'Ana / Bo' }, { id: 't2', divisionId: 'd1', name: 'Cy / Di' }],
  pools: [{ id: 'p1', divisionId: 'd1', name: 'Pool A', sortOrder: 0 }],
  poolMemberships: [{ poolId: 'p1', teamId: 't1' }, { poolId: 'p1', teamId: 't2' }],
  matches: [
    match('m2', 2, '2025-03-05T14:30:00.000Z', 1, { teamBId: 'gone' }),
    match('m1', 1, '2025-03-05T14:00:00.000Z', 2, { status: 'completed', scoreA: 11, scoreB: 7 }),
  ],
  playoffMatches: [],
  standingsDraws: {},
  generation: { pools: {} },
};

function native(operation: string, args: string): string {
  const run = spawnSync(nativeCore, ['invoke', operation], { input: args, env: { ...process.env, TZ: ZONE } });
  return run.stdout.toString().trimEnd();
}

describe('the results view through the module', () => {
  let results: ReturnType<typeof resultsViewOperations>;
  let rules: ReturnType<typeof deskRulesOperations>;

  beforeAll(async () => {
    process.env.TZ = ZONE;
    const door: CoreDoor = await loadWasmCore();
    // Every call goes through both doors; the answers must agree.
    const bothDoors: CoreCall = async <T>(operation: string, args: object) => {
      const text = JSON.stringify(args);
      expect(JSON.parse(door.invoke(operation, text))).toEqual(JSON.parse(native(operation, text)));
      return invokeWith<T>(door, operation, args);
    };
    results = resultsViewOperations(bothDoors);
    rules = deskRulesOperations(bothDoors);
  });

  it('shows a card per scheduled match of the round, typed texts over stored scores', async () => {
    const view = await results.resultsView(tournament, ['d1'], false, 'all', { m2: { a: '1.5', b: '11' } });
    expect(view).toMatchObject({
      showHeader: true, heading: 'Mixed', showRoundFilter: true, round: 'all',
      roundOptions: [{ value: 'all', label: 'All rounds' }, { value: '1', label: 'Round 1' }, { value: '2', label: 'Round 2' }],
    });
    expect(view.pageAction).toBeUndefined();
    expect(view.empty).toBeUndefined();
    expect(view.cards).toEqual([
      {
        matchId: 'm1', court: 'Court 2', time: '9:00 AM', teamA: ['Ana', 'Bo'], teamB: ['Cy', 'Di'],
        labelA: 'Ana / Bo score', labelB: 'Cy / Di score', textA: '11', textB: '7',
        meta: 'Mixed — Pool A · Round 1', completed: true,
      },
      {
        matchId: 'm2', court: 'Court 1', time: '9:30 AM', teamA: ['Ana', 'Bo'], teamB: ['TBD'],
        labelA: 'Ana / Bo score', labelB: 'TBD score', textA: '1.5', textB: '11',
        message: 'Enter two non-negative whole-number scores.', meta: 'Mixed — Pool A · Round 2', completed: false,
      },
    ]);

    const noRound = await results.resultsView(tournament, ['d1'], false, '3', {});
    expect(noRound.cards).toEqual([]);
    expect(noRound.empty).toEqual({
      icon: '✓', heading: 'No matches waiting for results', text: 'Generate and schedule pool matches first.',
      button: { label: 'Go to schedule', target: 'schedule' },
    });
    const bare = { ...tournament, divisions: [], teams: [], pools: [], poolMemberships: [], matches: [] };
    expect(await results.resultsView(bare, [], true, 'all', {})).toMatchObject({
      showHeader: true, showRoundFilter: false, pageAction: 'Standings →', cards: [],
    });
  });

  it('refuses a malformed entry with the argument’s sentence', async () => {
    await expect(results.resultsView(tournament, ['d1'], false, 'all', { m1: { a: 11 } } as never))
      .rejects.toThrow('The argument a must be a string.');
  });

  it('saves a typed pair only when it is filled, decided and new', async () => {
    expect(await results.enterPoolScore(tournament, 'm2', '11', '', [0.5])).toEqual({ changed: false });
    expect(await results.enterPoolScore(tournament, 'm2', '11', '11', [0.5]))
      .toEqual({ message: 'A match must have one final winner.', changed: false });
    // The stored result typed again is nothing new.
    expect(await results.enterPoolScore(tournament, 'm1', '11', '7', [0.5])).toEqual({ changed: false });

    const saved = await results.enterPoolScore(tournament, 'm2', '4', '11', [0.5]);
    expect(saved.message).toBeUndefined();
    expect(saved.changed).toBe(true);
    expect(saved.tournament?.matches.find((m) => m.id === 'm2')).toMatchObject({ status: 'completed', scoreA: 4, scoreB: 11 });
    expect(saved.standings).toHaveLength(1);
    expect(saved.plans).toHaveProperty('schedule');
    // The card as the view of the saved record shows it, whatever the filter.
    const shown = await results.resultsView(saved.tournament!, ['d1'], false, 'all', {});
    expect(saved.card).toEqual(shown.cards.find((card) => card.matchId === 'm2'));
    expect(saved.card).toMatchObject({ completed: true, textA: '4', textB: '11' });
    // Where the saved record stands, as the desk would ask next.
    expect(saved.workflow).toEqual(await rules.workflowStatus(saved.tournament!));
  });
});
