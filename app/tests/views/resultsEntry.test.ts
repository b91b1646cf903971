// Typing scores into a results card through a desk on the real core: which
// edits show a message, which reach the core to be recorded, which commit a
// new tournament, and what storage holds afterwards.
import { describe, expect, it, vi } from 'vitest';
import { deskRules } from '../../src/core/operations/deskRules';
import { results } from '../../src/core/operations/resultsView';
import { shownResultsView } from '../../src/core/operations/shownViews';
import type { Match, Tournament } from '../../src/core/types';
import { Desk } from '../../src/session/desk';
import { LocalTournamentRepository } from '../../src/storage/localTournamentRepository';
import { editedEntry, typeScore, type ScoreSide } from '../../src/views/results/actions';
import { resultsState, type ScoreEntry } from '../../src/views/results/state';
import { division, tournament } from '../frame/fixtures';
import { MemoryStorage } from '../frame/support/memoryStorage';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

const TIE = 'A match must have one final winner.';
const NOT_WHOLE = 'Enter two non-negative whole-number scores.';

const match = (id: string, teamAId: string, teamBId: string, extra: Partial<Match> = {}): Match => ({
  id, divisionId: 'gold', matchType: 'pool', poolId: 'pool-a', roundNumber: 1, teamAId, teamBId,
  status: 'scheduled', scheduledStartTime: '2025-03-05T14:00:00.000Z', courtNumber: 1, ...extra,
});

// One pool of four: two matches waiting, one played 11-7.
const pool: Tournament = tournament({
  divisions: [{ ...division('gold', 'Gold'), poolCount: 1 }],
  teams: ['t1', 't2', 't3', 't4'].map((id) => ({ id, divisionId: 'gold', name: `Team ${id}` })),
  pools: [{ id: 'pool-a', divisionId: 'gold', name: 'Pool A', sortOrder: 0 }],
  poolMemberships: ['t1', 't2', 't3', 't4'].map((teamId) => ({ poolId: 'pool-a', teamId })),
  matches: [
    match('waiting', 't1', 't2'),
    match('other', 't3', 't4', { courtNumber: 2 }),
    match('played', 't1', 't3', {
      roundNumber: 2, scheduledStartTime: '2025-03-05T14:30:00.000Z', status: 'completed', scoreA: 11, scoreB: 7,
    }),
  ],
});

interface Harness {
  desk: Desk;
  recorded: ReturnType<typeof vi.fn>;
  commits: Tournament[];
  stored(matchId: string): Promise<Pick<Match, 'status' | 'scoreA' | 'scoreB'> | undefined>;
  notices: string[];
  /** One edit, as a card makes it: the new text beside what the other field shows. */
  edit(matchId: string, side: ScoreSide, text: string): Promise<void>;
}

async function openPool(): Promise<Harness> {
  const storage = new MemoryStorage();
  const desk = new Desk({
    viewer: false,
    repository: async () => new LocalTournamentRepository(storage),
    timers: { setTimeout: () => 0 },
  });
  await desk.openCreated(structuredClone(pool));
  await desk.saveChain.settled();
  const notices: string[] = [];
  desk.notice.subscribe((notice) => notice && notices.push(notice.text));
  const recorded = vi.fn(results.enterPoolScore);
  const commits: Tournament[] = [];
  const commit = desk.commit.bind(desk);
  vi.spyOn(desk, 'commit').mockImplementation((changed, told) => {
    commits.push(changed);
    return commit(changed, told);
  });
  const shownOf = (matchId: string): ScoreEntry => {
    const typed = resultsState.of(desk).entries.peek()[matchId];
    if (typed) return typed;
    const open = desk.open.peek() as Tournament;
    const shown = shownResultsView(open, { divisionIds: ['gold'], allDivisions: false }, 'all');
    const card = shown?.cards.find((c) => c.matchId === matchId);
    return { a: card?.textA ?? '', b: card?.textB ?? '' };
  };
  return {
    desk, recorded, commits, notices,
    async stored(matchId) {
      await desk.saveChain.settled();
      const [saved] = await new LocalTournamentRepository(storage).list();
      const found = saved?.matches.find((m) => m.id === matchId);
      return found && { status: found.status, scoreA: found.scoreA, scoreB: found.scoreB };
    },
    edit: (matchId, side, text) =>
      typeScore(desk, matchId, editedEntry(shownOf(matchId), side, text), { enterPoolScore: recorded }),
  };
}

type Edit = [ScoreSide, string];
const waiting = { status: 'scheduled', scoreA: undefined, scoreB: undefined };

describe('typing a score into a card', () => {
  it.each<[string, string, Edit[], string | undefined, number, Array<[number, number]>, object]>([
    // label, match, edits, message after the last edit, core calls, committed pairs, stored afterwards
    ['one score alone', 'waiting', [['a', '11']], undefined, 0, [], waiting],
    ['a tie', 'waiting', [['a', '11'], ['b', '11']], TIE, 0, [], waiting],
    ['a tie broken', 'waiting', [['a', '11'], ['b', '11'], ['b', '9']], undefined, 1, [[11, 9]],
      { status: 'completed', scoreA: 11, scoreB: 9 }],
    ['a zero beside a score', 'waiting', [['b', '11'], ['a', '0']], undefined, 1, [[0, 11]],
      { status: 'completed', scoreA: 0, scoreB: 11 }],
    ['a fraction beside a score', 'waiting', [['b', '9'], ['a', '1.5']], NOT_WHOLE, 0, [], waiting],
    ['a fraction beside an empty field', 'waiting', [['a', '1.5']], undefined, 0, [], waiting],
    ['a negative score', 'waiting', [['a', '11'], ['b', '-3']], NOT_WHOLE, 0, [], waiting],
    ['11 typed after 1: both saved in turn', 'waiting', [['a', '5'], ['b', '1'], ['b', '11']], undefined, 2,
      [[5, 1], [5, 11]], { status: 'completed', scoreA: 5, scoreB: 11 }],
    ['a field cleared after saving: the result stays', 'waiting', [['a', '11'], ['b', '9'], ['a', '']], undefined, 1,
      [[11, 9]], { status: 'completed', scoreA: 11, scoreB: 9 }],
    ['the saved pair typed again: asked, not committed', 'waiting', [['a', '11'], ['b', '9'], ['b', ''], ['b', '9']],
      undefined, 2, [[11, 9]], { status: 'completed', scoreA: 11, scoreB: 9 }],
    ['a played match: the other side is its stored score', 'played', [['a', '7']], TIE, 0, [],
      { status: 'completed', scoreA: 11, scoreB: 7 }],
    ['a played match corrected', 'played', [['b', '5']], undefined, 1, [[11, 5]],
      { status: 'completed', scoreA: 11, scoreB: 5 }],
  ])('%s', async (_label, matchId, edits, message, calls, committed, stored) => {
    const h = await openPool();
    for (const [side, text] of edits) await h.edit(matchId, side, text);
    const state = resultsState.of(h.desk);
    expect(state.messages.peek()[matchId]).toBe(message);
    expect(h.recorded).toHaveBeenCalledTimes(calls);
    expect(h.commits.map((t) => t.matches.find((m) => m.id === matchId)).map((m) => [m?.scoreA, m?.scoreB])).toEqual(committed);
    expect(await h.stored(matchId)).toEqual(stored);
    // The other matches are untouched, and nothing was said.
    expect(await h.stored('other')).toEqual(waiting);
    expect(h.notices).toEqual([]);
  });

  it('keeps each card’s entry and message apart, and the entry after its result is saved', async () => {
    const h = await openPool();
    await h.edit('waiting', 'a', '11');
    await h.edit('waiting', 'b', '4');
    await h.edit('other', 'a', '6');
    await h.edit('other', 'b', '6');
    const state = resultsState.of(h.desk);
    expect(state.entries.peek()).toEqual({ waiting: { a: '11', b: '4' }, other: { a: '6', b: '6' } });
    expect(state.messages.peek()).toEqual({ other: TIE });
    // Fixing the tie drops its message only.
    await h.edit('other', 'b', '2');
    expect(state.messages.peek()).toEqual({});
    expect(await h.stored('other')).toEqual({ status: 'completed', scoreA: 6, scoreB: 2 });
  });

  it('saves nothing for a match the tournament no longer has', async () => {
    const h = await openPool();
    await h.edit('gone', 'a', '11');
    await h.edit('gone', 'b', '9');
    expect(h.recorded).toHaveBeenCalledTimes(1);
    expect(h.commits).toEqual([]);
    expect(h.notices).toEqual([]);
    expect(await h.stored('waiting')).toEqual(waiting);
  });

  it('drops a pair typed into a tournament that was closed before it was saved', async () => {
    const h = await openPool();
    await h.edit('waiting', 'a', '11');
    const saving = h.edit('waiting', 'b', '9');
    h.desk.closeTournament();
    await saving;
    expect(h.commits).toEqual([]);
    expect(await h.stored('waiting')).toEqual(waiting);
  });

  it('shows after a saved score what the core shows for the saved record, without asking it again', async () => {
    const h = await openPool();
    const scope = { divisionIds: ['gold'], allDivisions: false };
    const before = h.desk.open.peek() as Tournament;
    const asked = shownResultsView(before, scope, 'all');
    expect(asked?.cards.find((card) => card.matchId === 'waiting')?.completed).toBe(false);
    await h.edit('waiting', 'a', '11');
    await h.edit('waiting', 'b', '9');
    const after = h.desk.open.peek() as Tournament;
    expect(after).not.toBe(before);
    const carried = shownResultsView(after, scope, 'all');
    expect(carried).toEqual(await results.resultsView(after, scope.divisionIds, false, 'all', {}));
    expect(carried?.cards.find((card) => card.matchId === 'waiting')).toMatchObject({ completed: true, textA: '11', textB: '9' });
    // The other cards are the very ones shown before: nothing else repaints.
    expect(carried?.cards.filter((card) => card.matchId !== 'waiting')).toEqual(
      asked?.cards.filter((card) => card.matchId !== 'waiting'),
    );
    const unchanged = carried?.cards.find((card) => card.matchId === 'other');
    expect(unchanged).toBe(asked?.cards.find((card) => card.matchId === 'other'));
    // The workflow that came with the score is the one the desk would ask for.
    expect(h.desk.workflow.peek()).toEqual(await deskRules.workflowStatus(after));
  });
});
