// The pools and schedule actions through a desk on the real core: what they
// ask, what a no keeps, what they save and say, and a capacity failure that
// keeps the freshly built matches unscheduled.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Tournament } from '../../src/core/types';
import { ALL_DIVISIONS } from '../../src/session/navigation';
import { generatePools } from '../../src/views/pools/actions';
import { commitCourtCount, generateSchedule, previewCourtCount } from '../../src/views/schedule/actions';
import { scheduleState } from '../../src/views/schedule/state';
import { division, tournament } from '../frame/fixtures';
import { openTestDesk, type TestDesk } from './support/testDesk';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

const teams = (divisionId: string, count: number) =>
  Array.from({ length: count }, (_, i) => ({ id: `${divisionId}-${i}`, divisionId, name: `${divisionId} team ${i + 1}` }));

const registered = tournament({
  courtCount: 4,
  divisions: [division('gold', 'Gold'), division('silver', 'Silver'), division('bronze', 'Bronze')],
  teams: [...teams('gold', 6), ...teams('silver', 4)],
});

/** A desk on the record with one division or all of them in scope on the pools view. */
async function openDesk(record: Tournament, answer: boolean, scope: string): Promise<TestDesk> {
  const h = await openTestDesk(record, answer);
  h.desk.navigateTo('pools');
  h.desk.selectDivision(scope);
  await h.desk.saveChain.settled();
  return h;
}

describe('the pool generation action', () => {
  it('deals every division with teams and counts them in the notice', async () => {
    const h = await openDesk(registered, true, ALL_DIVISIONS);
    await generatePools(h.desk);
    await h.desk.saveChain.settled();
    expect(h.questions).toEqual([]);
    expect(h.notices.at(-1)).toEqual({ text: 'Pools generated. (2 divisions.)', isError: false });
    const stored = await h.stored();
    expect(new Set(stored?.pools.map((pool) => pool.divisionId))).toEqual(new Set(['gold', 'silver']));
    expect(stored?.poolMemberships).toHaveLength(10);
  });

  it.each([
    ['declined: nothing changes', false],
    ['accepted: pools dealt again, matches discarded', true],
  ])('asks before discarding pool matches (%s)', async (_label, answer) => {
    const first = await openDesk(registered, true, 'gold');
    await generatePools(first.desk);
    await generateSchedule(first.desk);
    await first.desk.saveChain.settled();
    const scheduled = first.desk.open.peek() as Tournament;
    expect(scheduled.matches.length).toBeGreaterThan(0);

    const h = await openDesk(scheduled, answer, 'gold');
    await generatePools(h.desk);
    await h.desk.saveChain.settled();
    expect(h.questions).toEqual(['Regenerate pools and discard this division’s pool schedule and results?']);
    const open = h.desk.open.peek() as Tournament;
    if (answer) {
      expect(open.matches.filter((match) => match.divisionId === 'gold')).toEqual([]);
      expect(h.notices.at(-1)?.text).toBe('Pools randomized evenly.');
    } else {
      expect(open).toEqual(scheduled);
      expect(h.notices).toEqual([]);
    }
  });

  it('does nothing without a division in scope', async () => {
    const h = await openDesk(tournament(), true, ALL_DIVISIONS);
    await generatePools(h.desk);
    expect(h.notices).toEqual([]);
    expect(h.desk.open.peek()?.pools).toEqual([]);
  });
});

describe('the schedule action', () => {
  let pooled: Tournament;
  beforeEach(async () => {
    const h = await openDesk(registered, true, ALL_DIVISIONS);
    await generatePools(h.desk);
    pooled = h.desk.open.peek() as Tournament;
  });

  it('builds the matches and the schedule in one go and lands on the schedule of all divisions', async () => {
    const h = await openDesk(pooled, true, 'gold');
    scheduleState.of(h.desk).filter.value = 'all';
    await generateSchedule(h.desk);
    await h.desk.saveChain.settled();
    expect(h.notices.at(-1)).toEqual({ text: 'Pool schedule generated.', isError: false });
    expect(h.desk.navigation.peek()).toMatchObject({ view: 'schedule', scope: ALL_DIVISIONS });
    expect(scheduleState.of(h.desk).filter.peek()).toBe('scheduled');
    const gold = (await h.stored())?.matches.filter((match) => match.divisionId === 'gold') ?? [];
    expect(gold.length).toBeGreaterThan(0);
    expect(gold.every((match) => typeof match.scheduledStartTime === 'string')).toBe(true);
  });

  it('keeps freshly built matches, unscheduled, when the courts cannot hold a round', async () => {
    const onePool = {
      ...registered,
      courtCount: 2,
      divisions: [{ ...division('gold', 'Gold'), poolCount: 1 }],
      teams: teams('gold', 8),
    };
    const dealt = await openDesk(onePool, true, 'gold');
    await generatePools(dealt.desk);
    const h = await openDesk(dealt.desk.open.peek() as Tournament, true, 'gold');
    await generateSchedule(h.desk);
    await h.desk.saveChain.settled();
    const notice = h.notices.at(-1);
    expect(notice?.isError).toBe(true);
    expect(notice?.text).toBe('Pool A requires 4 simultaneous courts in round 1, but this tournament has only 2 courts.');
    const stored = await h.stored();
    // Six rounds of four matches: the division plays six pool rounds.
    expect(stored?.matches.length).toBe(24);
    expect(stored?.matches.some((match) => match.scheduledStartTime !== undefined)).toBe(false);
    expect(h.desk.navigation.peek().view).toBe('pools');
  });

  it('a typed court count shows at once, a refused one is never stored', async () => {
    const h = await openDesk(pooled, true, ALL_DIVISIONS);
    await previewCourtCount(h.desk, 3);
    expect(h.desk.open.peek()?.courtCount).toBe(3);
    expect((await h.stored())?.courtCount).toBe(4);
    await commitCourtCount(h.desk);
    await h.desk.saveChain.settled();
    expect((await h.stored())?.courtCount).toBe(3);

    for (const typed of [0, 2.5, undefined]) {
      await previewCourtCount(h.desk, typed);
      await commitCourtCount(h.desk);
      await h.desk.saveChain.settled();
      expect(h.notices.at(-1)).toEqual({ text: 'Tournament export has invalid court count.', isError: true });
      expect((await h.stored())?.courtCount).toBe(3);
    }
  });
});
