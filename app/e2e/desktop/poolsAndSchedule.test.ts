// The day's first steps in the real desktop window: pools dealt and a team
// dragged to another pool, the schedule built, saved in the SQLite file, and
// the schedule PDF offered through the host's downloads (a second copy of
// the same name is kept beside the first).
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { By, until } from 'selenium-webdriver';
import { describe, expect, it } from 'vitest';
import { inPage } from './support/desktopWindow';
import { button, navItem, openSeededTournament, storedTournament, useDesktopSession, WAIT_MS } from './support/deskSteps';

const TEAMS = ['Ana Ruiz / Bo Chen', 'Cy Dee', 'Eve Fox', 'Gus Hale', 'Ida Jones', 'Kai Lund'];

function seededTournament() {
  return {
    id: 'club-day', name: 'Club Day 2025', date: '2025-03-05', location: 'Riverside Courts', courtCount: 2,
    createdAt: '2025-03-01T12:00:00.000Z', updatedAt: '2025-03-01T12:00:00.000Z',
    divisions: [{
      id: 'gold', tournamentId: 'club-day', name: 'Gold', startTime: '2025-03-05T09:00', poolCount: 2,
      poolRoundCount: 6, gameMinutes: 20, minimumRestMinutes: 15, playoffTeamCount: 2,
    }],
    teams: TEAMS.map((name, index) => ({ id: `t${index}`, divisionId: 'gold', name })),
    pools: [], poolMemberships: [], matches: [], playoffMatches: [], standingsDraws: {}, generation: { pools: {} },
  };
}

describe('pools and schedule in the desktop window', { timeout: 120_000 }, () => {
  const session = useDesktopSession();
  const { dataFolder } = session;

  it('deals pools, moves a team by drag, builds the schedule and downloads its PDF twice', async () => {
    const window = await session.openWindow();
    const { driver, home } = window;
    await openSeededTournament(driver, session.door(), seededTournament());

    await (await navItem(driver, 'Pools')).click();
    await (await button(driver, 'Generate all pools')).click();
    await driver.wait(until.elementLocated(By.xpath("//*[normalize-space(.)='Pools generated. (1 divisions.)']")), WAIT_MS);
    await driver.wait(until.elementLocated(By.css('.pool-card')), WAIT_MS);

    // WebDriver cannot drive HTML5 drag and drop: the page's own events carry it.
    const moved = await inPage<string>(
      driver,
      `const [from, to] = document.querySelectorAll('.pool-card');
       const row = from.querySelector('.pool-member');
       const name = row.querySelector('.pool-member__name').textContent;
       const data = new DataTransfer();
       row.dispatchEvent(new DragEvent('dragstart', { bubbles: true, dataTransfer: data }));
       to.dispatchEvent(new DragEvent('dragover', { bubbles: true, cancelable: true, dataTransfer: data }));
       to.dispatchEvent(new DragEvent('drop', { bubbles: true, cancelable: true, dataTransfer: data }));
       row.dispatchEvent(new DragEvent('dragend', { bubbles: true, dataTransfer: data }));
       return name;`,
    );
    await driver.wait(
      until.elementLocated(By.xpath(`(//section[contains(concat(' ', @class, ' '), ' pool-card ')])[2]//*[normalize-space(.)='${moved}']`)),
      WAIT_MS,
    );

    await (await navItem(driver, 'Schedule')).click();
    await (await button(driver, 'Generate schedule')).click();
    await driver.wait(until.elementLocated(By.xpath("//*[normalize-space(.)='Pool schedule generated.']")), WAIT_MS);
    await driver.wait(until.elementLocated(By.css('.schedule-row')), WAIT_MS);
    await expect
      .poll(async () => {
        const stored = await storedTournament(dataFolder);
        return (stored.matches ?? []).filter((m: any) => m.scheduledStartTime).length;
      }, { timeout: WAIT_MS })
      .toBeGreaterThan(0);
    const stored = await storedTournament(dataFolder);
    const movedId = stored.teams.find((team: any) => team.name === moved)?.id;
    const secondPool = stored.pools.find((pool: any) => pool.sortOrder === 1)?.id;
    expect(stored.poolMemberships).toContainEqual({ poolId: secondPool, teamId: movedId });

    // Two prints: the host keeps both files.
    for (const expected of ['club-day-2025-schedule.pdf', 'club-day-2025-schedule (2).pdf']) {
      await (await button(driver, 'Print schedule')).click();
      await expect
        .poll(() => readdirSync(home).includes(expected), { timeout: WAIT_MS })
        .toBe(true);
    }
    await expect
      .poll(() => {
        try {
          return execFileSync('pdfinfo', [join(home, 'club-day-2025-schedule (2).pdf')]).toString();
        } catch {
          return '';
        }
      }, { timeout: WAIT_MS })
      .toMatch(/Pages:\s+[1-9]/);
    const text = execFileSync('pdftotext', ['-layout', join(home, 'club-day-2025-schedule.pdf'), '-']).toString();
    expect(text).toContain('Gold');
  });
});
