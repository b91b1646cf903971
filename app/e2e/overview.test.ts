// The overview of a tournament under way: counts, the checklist with its
// done marks, the pending changes the engine reports, and the way the
// checklist and the next-step buttons move through the views.
import { describe, expect, it } from 'vitest';
import { sidebarButton, useDeskSession } from './support/deskPage';

const division = (id: string, name: string, poolCount: number) => ({
  id, tournamentId: 't-under-way', name, startTime: '2025-07-12T09:00', poolCount, poolRoundCount: 1,
  gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2,
});

const underWay = {
  id: 't-under-way', name: 'Riverside Summer Slam', date: '2025-07-12', location: '', courtCount: 3,
  createdAt: '2025-03-01T12:00:00.000Z', updatedAt: '2025-03-01T12:00:00.000Z',
  divisions: [division('gold', 'Gold', 2), division('silver', 'Silver', 1)],
  teams: [
    { id: 'a', divisionId: 'gold', name: 'Team A' },
    { id: 'b', divisionId: 'gold', name: 'Team B' },
    { id: 'c', divisionId: 'silver', name: 'Team C' },
    { id: 'd', divisionId: 'silver', name: 'Team D' },
  ],
  pools: [
    { id: 'gold-a', divisionId: 'gold', name: 'Pool A', sortOrder: 0 },
    { id: 'silver-a', divisionId: 'silver', name: 'Pool A', sortOrder: 0 },
  ],
  poolMemberships: [
    { poolId: 'gold-a', teamId: 'a' }, { poolId: 'gold-a', teamId: 'b' },
    { poolId: 'silver-a', teamId: 'c' }, { poolId: 'silver-a', teamId: 'd' },
  ],
  matches: [
    { id: 'm1', divisionId: 'gold', matchType: 'pool', poolId: 'gold-a', roundNumber: 1,
      teamAId: 'a', teamBId: 'b', status: 'completed', scheduledStartTime: '2025-07-12T13:00:00.000Z',
      courtNumber: 1, scoreA: 11, scoreB: 7 },
    { id: 'm2', divisionId: 'silver', matchType: 'pool', poolId: 'silver-a', roundNumber: 1,
      teamAId: 'c', teamBId: 'd', status: 'scheduled' },
  ],
  playoffMatches: [],
  standingsDraws: {},
  generation: {
    pools: {
      gold: { poolCount: 1, teamIds: ['a', 'b'], poolSizes: [2] },
      silver: { poolCount: 1, teamIds: ['c', 'd'], poolSizes: [2] },
    },
  },
};

describe('the overview', () => {
  const session = useDeskSession();

  it('shows counts, done steps and the pending changes, and leads into the views', async () => {
    const page = await session.openDesk({
      stored: JSON.stringify({ format: 'courtlark', schemaVersion: 1, tournaments: [underWay] }),
    });
    await page.locator('.tournament-card').click();
    expect(await page.locator('.welcome__line').innerText()).toBe('Jul 12, 2025');
    const stats = await page.locator('.stat__value').allInnerTexts();
    expect(stats).toEqual(['2', '4', '2', '3']);
    expect(await page.locator('.checklist__mark').allInnerTexts()).toEqual(['✓', '✓', '✓', '✓', '✓', '6']);

    const pending = page.locator('.pending__row');
    await pending.first().waitFor();
    // Pool reasons come first, then schedule reasons (a timed match without
    // a schedule baseline is one).
    expect(await pending.locator('strong').allInnerTexts()).toEqual([
      'Pools: Gold: pool count changed',
      'Schedule: Schedule generation details are unavailable',
    ]);
    expect(await pending.first().locator('.pending__detail').innerText()).toBe(
      'Pools would be rebuilt to use 2 pools instead of the generated 1.',
    );
    await page.screenshot({ path: '/tmp/courtlark-overview-under-way.png', fullPage: true });

    // The checklist navigates; a scoped view starts with all divisions.
    await page.getByRole('button', { name: /Register teams/ }).click();
    const picker = page.locator('.context-bar select');
    expect(await picker.inputValue()).toBe('all');
    expect(await page.locator('.context-bar__counts').innerText()).toBe('4 teams');
    await picker.selectOption({ label: 'Silver' });
    expect(await page.locator('.context-bar__counts').innerText()).toBe('2 teams');
    await page.getByRole('button', { name: 'Pools →' }).click();
    expect(await picker.inputValue()).toBe('all');
    expect(await page.locator('.context-bar__counts').innerText()).toBe('4 teams · 2 pools');
    await page.getByRole('button', { name: 'Schedule →' }).click();
    expect(await page.locator('.desk__view').getAttribute('data-view')).toBe('schedule');

    // The playoffs view's context bar offers the backup instead of a next step.
    await sidebarButton(page, 'Playoffs').click();
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.locator('.context-bar').getByRole('button', { name: /Export/ }).click(),
    ]);
    expect(download.suggestedFilename()).toBe('riverside-summer-slam.tournament');
  });
});
