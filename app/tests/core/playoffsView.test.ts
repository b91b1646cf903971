// The playoffs view and its actions answer through the WebAssembly module
// exactly as through the native command, under the names the typed
// operations send.
import { spawnSync } from 'node:child_process';
import { beforeAll, describe, expect, it } from 'vitest';
import { invokeWith, type CoreCall, type CoreDoor } from '../../src/core/door';
import { playoffsViewOperations } from '../../src/core/operations/playoffsView';
import type { Tournament } from '../../src/core/types';
import { nativeCore } from '../support/paths';
import { loadWasmCore } from '../support/wasmCore';

const team = (id: string, name: string) => ({ id, divisionId: 'd1', name });
const played = (id: string, a: string, b: string, scoreA: number, scoreB: number) => ({
  id, divisionId: 'd1', matchType: 'pool', poolId: 'p1', roundNumber: 1, teamAId: a, teamBId: b,
  status: 'completed', scheduledStartTime: '2025-03-05T14:00:00.000Z', scoreA, scoreB,
});

// "Mixed": one pool of four whose matches are all played, four playoff teams.
const tournament: Tournament = {
  id: 'tour-1',
  name: 'Spring Open',
  date: '2025-03-05',
  location: '',
  courtCount: 4,
  createdAt: '2025-03-01T12:00:00.000Z',
  updatedAt: '2025-03-01T12:00:00.000Z',
  divisions: [{
    id: 'd1', tournamentId: 'tour-1', name: 'Mixed', startTime: '2025-03-05T09:00',
    poolCount: 1, poolRoundCount: 1, gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 4,
  }],
  teams: [team('t1', 'Ana / Bo'), team('t2', 'Cy / Di'), team('t3', 'Ed / Flo'), team('t4', 'Gus / Hal')],
  pools: [{ id: 'p1', divisionId: 'd1', name: 'Pool A', sortOrder: 0 }],
  poolMemberships: ['t1', 't2', 't3', 't4'].map((teamId) => ({ poolId: 'p1', teamId })),
  matches: [
    played('m1', 't1', 't2', 11, 2), played('m2', 't1', 't3', 11, 3), played('m3', 't1', 't4', 11, 4),
    played('m4', 't2', 't3', 11, 5), played('m5', 't2', 't4', 11, 6), played('m6', 't3', 't4', 11, 7),
  ],
  playoffMatches: [],
  standingsDraws: {},
  generation: { pools: {} },
};

function native(operation: string, args: string): string {
  return spawnSync(nativeCore, ['invoke', operation], { input: args }).stdout.toString().trimEnd();
}

const RANDOM_ID = /[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}/g;

/** New records' ids are random: the two doors may only differ there. */
function comparable(answer: string): unknown {
  return JSON.parse(answer.replace(RANDOM_ID, 'new'));
}

describe('the playoffs view through the module', () => {
  let door: CoreDoor;
  let views: ReturnType<typeof playoffsViewOperations>;

  beforeAll(async () => {
    door = await loadWasmCore();
    // Every call goes through both doors; the answers must agree.
    const bothDoors: CoreCall = async <T>(operation: string, args: object) => {
      const text = JSON.stringify(args);
      expect(comparable(door.invoke(operation, text))).toEqual(comparable(native(operation, text)));
      return invokeWith<T>(door, operation, args);
    };
    views = playoffsViewOperations(bothDoors);
  });

  it('offers the bracket, builds it, and saves a result after asking what it clears', async () => {
    const before = await views.playoffsView(tournament, ['d1'], false, {});
    expect(before).toMatchObject({ showHeader: true, heading: 'Mixed' });
    expect(before.sections[0]?.panel).toMatchObject({
      heading: 'Pool play completed', buttons: [{ label: 'Generate bracket', action: 'create' }],
    });
    expect(before.sections[0]?.settings.seeding.value).toBe('cross-pool');

    const created = await views.runCreateBracket(tournament, 'd1', [0.5]);
    expect(created.notice).toBe('Playoff bracket created.');
    let t = created.tournament!;
    const view = await views.playoffsView(t, ['d1'], false, {});
    const columns = view.sections[0]?.columns ?? [];
    expect(columns.map((column) => [column.title, column.cards.length])).toEqual([['Semifinals', 2], ['Finals', 2]]);
    const semi = columns[0]!.cards[0]!;
    expect(semi.slots[0].lines).toEqual(['Ana', 'Bo']);
    expect(semi.slots[0].field).toEqual({ label: 'Ana / Bo score', text: '' });
    expect(semi.action).toEqual({ label: 'Save result', kind: 'save' });
    expect(columns[1]!.cards[1]!.label).toBe('Bronze');

    expect(await views.playoffEntryText('1.5')).toBe('15');
    expect((await views.runPlayoffResult(t, semi.matchId, '7', '7', false)).error)
      .toBe('Enter two different non-negative whole-number scores.');
    for (const card of columns[0]!.cards) {
      const run = await views.runPlayoffResult(t, card.matchId, '11', '4', false);
      expect(run.notice).toBe('Playoff result saved and bracket advanced.');
      t = run.tournament!;
    }
    const final = columns[1]!.cards[0]!;
    t = (await views.runPlayoffResult(t, final.matchId, '11', '9', false)).tournament!;
    const asked = await views.runPlayoffResult(t, semi.matchId, '4', '11', false);
    expect(asked).toEqual({ question: 'Changing this result clears the result of Finals. Continue?' });
    const confirmed = await views.runPlayoffResult(t, semi.matchId, '4', '11', true);
    expect(confirmed.notice).toBe('Playoff result saved and bracket advanced.');

    const after = await views.playoffsView(t, ['d1'], false, { [semi.matchId]: { a: '12', b: '' } });
    const edited = after.sections[0]!.columns![0]!.cards[0]!;
    expect(edited.slots.map((slot) => slot.field?.text)).toEqual(['12', '']);
    expect(edited.action).toEqual({ label: 'Update result', kind: 'save' });
  });
});
