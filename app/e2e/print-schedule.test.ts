// Printing the schedule from the schedule view: the document is built in
// the print worker and offered as a download named for the tournament,
// with the divisions of the view's scope.
import { spawnSync } from 'node:child_process';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useDeskSession, waitForNotice } from './support/deskPage';

const division = (id: string, name: string) => ({
  id, tournamentId: 't-print', name, startTime: '2025-07-12T09:00', poolCount: 1, poolRoundCount: 1,
  gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2,
});

const team = (id: string, divisionId: string, name: string) => ({ id, divisionId, name });

const match = (id: string, divisionId: string, teamAId: string, teamBId: string) => ({
  id, divisionId, matchType: 'pool', poolId: `${divisionId}-a`, roundNumber: 1, teamAId, teamBId,
  status: 'scheduled', scheduledStartTime: '2025-07-12T13:00:00.000Z', courtNumber: 1,
});

const scheduled = {
  id: 't-print', name: 'Riverside Summer Slam!', date: '2025-07-12', location: '', courtCount: 2,
  createdAt: '2025-03-01T12:00:00.000Z', updatedAt: '2025-03-01T12:00:00.000Z',
  divisions: [division('gold', 'Gold Bracket'), division('silver', 'Silver Bracket')],
  teams: [
    team('a', 'gold', 'Ann Lee / Bo Park'), team('b', 'gold', 'Cy Doe / Di Roe'),
    team('c', 'silver', 'Ed Fox / Flo Gee'), team('d', 'silver', 'Gus Hay / Ida Jo'),
  ],
  pools: [
    { id: 'gold-a', divisionId: 'gold', name: 'Pool A', sortOrder: 0 },
    { id: 'silver-a', divisionId: 'silver', name: 'Pool A', sortOrder: 0 },
  ],
  poolMemberships: [
    { poolId: 'gold-a', teamId: 'a' }, { poolId: 'gold-a', teamId: 'b' },
    { poolId: 'silver-a', teamId: 'c' }, { poolId: 'silver-a', teamId: 'd' },
  ],
  matches: [match('m1', 'gold', 'a', 'b'), match('m2', 'silver', 'c', 'd')],
  playoffMatches: [],
  standingsDraws: {},
  generation: {
    pools: {
      gold: { poolCount: 1, teamIds: ['a', 'b'], poolSizes: [2] },
      silver: { poolCount: 1, teamIds: ['c', 'd'], poolSizes: [2] },
    },
  },
};

/** Presses "Print schedule" and gives the downloaded file's name and text. */
async function printSchedule(page: Page): Promise<{ name: string; text: string }> {
  const downloaded = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Print schedule', exact: true }).click();
  const download = await downloaded;
  const path = await download.path();
  const text = spawnSync('pdftotext', [path, '-']).stdout.toString();
  return { name: download.suggestedFilename(), text };
}

describe('printing the schedule', () => {
  const session = useDeskSession();

  it('downloads the schedule of the divisions in scope', async () => {
    const page = await session.openDesk({
      stored: JSON.stringify({ format: 'courtlark', schemaVersion: 1, tournaments: [scheduled] }),
    });
    await page.locator('.tournament-card').click();
    await page.locator('.sidebar__nav .nav-item', { hasText: 'Schedule' }).click();

    const all = await printSchedule(page);
    expect(all.name).toBe('riverside-summer-slam-schedule.pdf');
    expect(all.text).toContain('Gold Bracket');
    expect(all.text).toContain('Silver Bracket');
    await waitForNotice(page, 'Schedule PDF downloaded.');
    // Built off the page's thread, by one worker kept for later prints.
    expect(page.workers().map((worker) => worker.url())).toEqual([expect.stringMatching(/printWorker/)]);

    await page.locator('.context-bar select').selectOption({ label: 'Silver Bracket' });
    const one = await printSchedule(page);
    expect(one.name).toBe('riverside-summer-slam-schedule.pdf');
    expect(one.text).toContain('Silver Bracket');
    expect(one.text).not.toContain('Gold Bracket');
    expect(page.workers()).toHaveLength(1);
  });
});
