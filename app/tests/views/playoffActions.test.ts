// The playoffs view's actions through a desk on the real core: what a typed
// score keeps, which unsaved entries outlive a change of the tournament,
// what the result action asks, saves and says, and the create action.
import { describe, expect, it, vi } from 'vitest';
import type { Match, PlayoffMatch, Tournament } from '../../src/core/types';
import { results } from '../../src/core/operations/resultsView';
import { poolSchedule } from '../../src/core/operations/poolSchedule';
import { ALL_DIVISIONS } from '../../src/session/navigation';
import { createBracket, editPlayoffResult, savePlayoffResult, typePlayoffScore } from '../../src/views/playoffs/actions';
import { playoffsState } from '../../src/views/playoffs/state';
import { division, tournament } from '../frame/fixtures';
import { openTestDesk, type TestDesk } from './support/testDesk';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

const START = '2025-03-05T14:00:00.000Z';

/** One pool of four teams in a division, its six matches played but those left open. */
function poolOfFour(divisionId: string, names: string[], unplayed: number[] = []) {
  const teams = names.map((name, i) => ({ id: `${divisionId}-t${i + 1}`, divisionId, name }));
  const poolId = `${divisionId}-pool`;
  const pairs = [[0, 1], [0, 2], [0, 3], [1, 2], [1, 3], [2, 3]] as const;
  const matches = pairs.map(([a, b], i) => {
    const played = !unplayed.includes(i);
    return {
      id: `${divisionId}-m${i + 1}`,
      divisionId,
      matchType: 'pool',
      poolId,
      roundNumber: 1,
      teamAId: teams[a]!.id,
      teamBId: teams[b]!.id,
      status: played ? 'completed' : 'scheduled',
      scheduledStartTime: START,
      // The earlier-listed team wins by a margin that keeps the order clear.
      ...(played ? { scoreA: 11, scoreB: 2 + i } : {}),
    } as Match;
  });
  return {
    divisions: [{ ...division(divisionId, divisionId === 'mixed' ? 'Mixed' : 'Open'), playoffTeamCount: 4 }],
    teams,
    pools: [{ id: poolId, divisionId, name: 'Pool A', sortOrder: 0 }],
    poolMemberships: teams.map((team) => ({ poolId, teamId: team.id })),
    matches,
  };
}

// Mixed has played every pool match; Open has one left, so its bracket
// follows the standings until a playoff score is in.
const mixed = poolOfFour('mixed', ['Ana / Bo', 'Cy / Di', 'Ed / Flo', 'Gus / Hal']);
const open = poolOfFour('open', ['Ida', 'Jo', 'Kai', 'Lu'], [5]);
const registered = tournament({
  divisions: [...mixed.divisions, ...open.divisions],
  teams: [...mixed.teams, ...open.teams],
  pools: [...mixed.pools, ...open.pools],
  poolMemberships: [...mixed.poolMemberships, ...open.poolMemberships],
  matches: [...mixed.matches, ...open.matches],
});

interface Harness extends TestDesk {
  entries(): string[];
  bracket(divisionId: string): PlayoffMatch[];
}

/** A desk on the record with all divisions in scope on the playoffs view. */
async function openDesk(record: Tournament, answer = true): Promise<Harness> {
  const h = await openTestDesk(record, answer);
  const { desk } = h;
  desk.navigateTo('playoffs');
  desk.selectDivision(ALL_DIVISIONS);
  return {
    ...h,
    entries: () => Object.keys(playoffsState.of(desk).entries.peek()).sort(),
    bracket: (divisionId) => (desk.open.peek()?.playoffMatches ?? []).filter((m) => m.divisionId === divisionId),
  };
}

/** Both divisions with their brackets built and nothing else said yet. */
async function withBrackets(answer = true): Promise<Harness> {
  const h = await openDesk(registered, answer);
  await createBracket(h.desk, 'mixed');
  await createBracket(h.desk, 'open');
  h.notices.length = 0;
  return h;
}

const semifinals = (h: Harness, divisionId: string) => h.bracket(divisionId).filter((m) => m.stage === 'Semifinals');
const finals = (h: Harness, divisionId: string) => h.bracket(divisionId).find((m) => m.stage === 'Finals')!;
const type = (h: Harness, matchId: string, a: string, b: string) => {
  typePlayoffScore(h.desk, matchId, 'a', a, { a: '', b: '' });
  typePlayoffScore(h.desk, matchId, 'b', b, playoffsState.of(h.desk).entries.peek()[matchId]!);
};

describe('a typed playoff score', () => {
  it.each([
    ['1.5', '15'],
    ['-3', '3'],
    ['12', '12'],
    ['', ''],
  ])('"%s" keeps "%s", the other side as shown, and saves nothing', async (typed, kept) => {
    const h = await withBrackets();
    const [semi] = semifinals(h, 'mixed');
    const before = h.desk.open.peek();
    typePlayoffScore(h.desk, semi!.id, 'b', typed, { a: '9', b: '' });
    expect(playoffsState.of(h.desk).entries.peek()[semi!.id]).toEqual({ a: '9', b: kept });
    expect(h.desk.open.peek()).toBe(before);
  });
});

describe('unsaved playoff entries after a change of the tournament', () => {
  // Entries are typed into Mixed's two semifinals and Open's first; each case
  // names, by those three places, the entries that are left.
  it.each<[string, (h: Harness, typed: string[]) => Promise<void>, number[]]>([
    [
      'a saved result takes only its own entry',
      async (h, typed) => savePlayoffResult(h.desk, typed[0]!, { a: '', b: '' }),
      [1, 2],
    ],
    ['a bracket built again drops its own entries only', async (h) => createBracket(h.desk, 'mixed'), [2]],
    [
      'a pool result that rebuilds an untouched bracket drops its entries',
      async (h) => {
        const entered = await results.enterPoolScore(h.desk.open.peek()!, 'open-m6', '11', '9');
        expect(entered.changed).toBe(true);
        await h.desk.commit(entered.tournament!);
      },
      [0, 1],
    ],
    [
      'a change elsewhere keeps them',
      async (h) => h.desk.commit(await poolSchedule.renameTeam(h.desk.open.peek()!, 'mixed-t1', 'Ana / Bea')),
      [0, 1, 2],
    ],
    ['closing the tournament keeps them', async (h) => h.desk.closeTournament(), [0, 1, 2]],
    [
      'another tournament opened over it (a restore) keeps them',
      async (h) => h.desk.openTournament(tournament({ id: 'tournament-2', name: 'Autumn Open' })),
      [0, 1, 2],
    ],
  ])('%s', async (_label, change, left) => {
    const h = await withBrackets();
    const typed = [...semifinals(h, 'mixed'), semifinals(h, 'open')[0]!].map((match) => match.id);
    type(h, typed[0]!, '11', '4');
    type(h, typed[1]!, '6', '');
    type(h, typed[2]!, '3', '');
    await change(h, typed);
    expect(h.entries()).toEqual(left.map((place) => typed[place]).sort());
  });

  it('all go with a deleted tournament', async () => {
    const h = await withBrackets();
    type(h, semifinals(h, 'mixed')[0]!.id, '11', '');
    await h.desk.deleteOpenTournament();
    await h.desk.deleteOpenTournament();
    expect(h.desk.open.peek()).toBeUndefined();
    expect(h.entries()).toEqual([]);
  });
});

describe('the playoff result action', () => {
  it.each<[string, [string, string], string | undefined]>([
    ['an equal pair is refused', ['7', '7'], 'Enter two different non-negative whole-number scores.'],
    ['an empty side does nothing yet', ['11', ''], undefined],
  ])('%s, and the entry stays', async (_label, [a, b], error) => {
    const h = await withBrackets();
    const semi = semifinals(h, 'mixed')[0]!;
    type(h, semi.id, a, b);
    const before = h.desk.open.peek();
    await savePlayoffResult(h.desk, semi.id, { a: '', b: '' });
    expect(h.notices).toEqual(error === undefined ? [] : [{ text: error, isError: true }]);
    expect(h.desk.open.peek()).toBe(before);
    expect(h.entries()).toEqual([semi.id]);
  });

  it('says the engine’s sentence for a match still waiting for its teams', async () => {
    const h = await withBrackets();
    const final = finals(h, 'mixed');
    type(h, final.id, '11', '4');
    await savePlayoffResult(h.desk, final.id, { a: '', b: '' });
    expect(h.notices).toEqual([{ text: 'This playoff match is not ready for a result.', isError: true }]);
    expect(finals(h, 'mixed').status).toBe('scheduled');
  });

  it('saves a result, advances the winner and the loser, and keeps it after a save', async () => {
    const h = await withBrackets();
    const [semi] = semifinals(h, 'mixed');
    type(h, semi!.id, '4', '11');
    await savePlayoffResult(h.desk, semi!.id, { a: '', b: '' });
    expect(h.notices).toEqual([{ text: 'Playoff result saved and bracket advanced.', isError: false }]);
    expect(h.entries()).toEqual([]);
    const stored = (await h.stored())!.playoffMatches.filter((m) => m.divisionId === 'mixed');
    const saved = stored.find((m) => m.id === semi!.id)!;
    expect(saved).toMatchObject({ status: 'completed', scoreA: 4, scoreB: 11, winnerId: semi!.teamBId });
    expect(stored.find((m) => m.stage === 'Finals')?.teamAId).toBe(semi!.teamBId);
    expect(stored.find((m) => m.stage === 'Third Place')?.teamAId).toBe(semi!.teamAId);
  });

  it('saves the texts a card shows when it has no entry', async () => {
    const h = await withBrackets();
    const [semi] = semifinals(h, 'mixed');
    await savePlayoffResult(h.desk, semi!.id, { a: '11', b: '5' });
    expect(semifinals(h, 'mixed')[0]).toMatchObject({ scoreA: 11, scoreB: 5 });
  });

  it.each([
    ['declined: nothing changes and the typed change stays', false],
    ['accepted: the final loses its result', true],
  ])('asks before a changed semifinal clears the final (%s)', async (_label, answer) => {
    const h = await withBrackets(answer);
    const [one, two] = semifinals(h, 'mixed');
    await savePlayoffResult(h.desk, one!.id, { a: '11', b: '4' });
    await savePlayoffResult(h.desk, two!.id, { a: '11', b: '6' });
    await savePlayoffResult(h.desk, finals(h, 'mixed').id, { a: '11', b: '9' });
    h.notices.length = 0;
    const played = h.desk.open.peek();

    // "Update result" brings the stored scores back as the entry.
    editPlayoffResult(h.desk, one!.id, { a: '11', b: '4' });
    typePlayoffScore(h.desk, one!.id, 'a', '4', { a: '11', b: '4' });
    typePlayoffScore(h.desk, one!.id, 'b', '11', { a: '4', b: '4' });
    await savePlayoffResult(h.desk, one!.id, { a: '', b: '' });

    expect(h.questions).toEqual(['Changing this result clears the result of Finals. Continue?']);
    const final = finals(h, 'mixed');
    if (answer) {
      expect(h.notices).toEqual([{ text: 'Playoff result saved and bracket advanced.', isError: false }]);
      expect(h.entries()).toEqual([]);
      expect(final).toMatchObject({ status: 'scheduled', teamAId: one!.teamBId });
      expect(final.scoreA).toBeUndefined();
      expect((await h.stored())!.playoffMatches.find((m) => m.id === final.id)?.scoreA).toBeUndefined();
    } else {
      expect(h.notices).toEqual([]);
      expect(h.desk.open.peek()).toBe(played);
      expect(playoffsState.of(h.desk).entries.peek()[one!.id]).toEqual({ a: '4', b: '11' });
    }
  });
});

describe('the create action', () => {
  it('says what a division without pool play still needs', async () => {
    const h = await openDesk(tournament({ divisions: [division('gold', 'Gold')] }));
    await createBracket(h.desk, 'gold');
    expect(h.notices).toEqual([{ text: 'Generate pools and matches for Gold first.', isError: true }]);
    expect(h.desk.open.peek()?.playoffMatches).toEqual([]);
  });

  it('builds the bracket again over results without asking', async () => {
    const h = await withBrackets();
    const [semi] = semifinals(h, 'mixed');
    await savePlayoffResult(h.desk, semi!.id, { a: '11', b: '4' });
    h.notices.length = 0;
    await createBracket(h.desk, 'mixed');
    expect(h.questions).toEqual([]);
    expect(h.notices).toEqual([{ text: 'Playoff bracket created.', isError: false }]);
    const rebuilt = h.bracket('mixed');
    expect(rebuilt.map((m) => m.id)).not.toContain(semi!.id);
    expect(rebuilt.every((m) => m.scoreA === undefined)).toBe(true);
    expect((await h.stored())?.generation.playoffs?.mixed).toEqual({ playoffTeamCount: 4, playoffSeedingMethod: 'cross-pool' });
  });
});
