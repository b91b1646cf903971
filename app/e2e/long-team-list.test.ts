// A team list longer than the screen, with all divisions in scope: rows away
// from the screen are drawn as they come near, and the keyboard still walks
// through every row's controls in order, each division picker listing every
// division when reached.
import { describe, expect, it } from 'vitest';
import { invokeWith } from '../src/core/door';
import { division, tournament } from '../tests/frame/fixtures';
import { loadWasmCore } from '../tests/support/wasmCore';
import { useDeskSession } from './support/deskPage';

const DIVISIONS = [division('gold', 'Gold'), division('silver', 'Silver', '2025-03-05T10:00')];
const TEAMS_PER_DIVISION = 30;
const teams = DIVISIONS.flatMap((d) =>
  Array.from({ length: TEAMS_PER_DIVISION }, (_, k) => ({
    id: `${d.id}-${k + 1}`,
    divisionId: d.id,
    name: `${d.name} ${k + 1}`,
  })),
);

async function storedDocument(): Promise<string> {
  const door = await loadWasmCore();
  return invokeWith<string>(door, 'serializeLocalTournamentsDocument', {
    tournaments: [tournament({ divisions: DIVISIONS, teams })],
  });
}

/** Where the focus is: the row's team and the control's name. */
interface Stop {
  teamId?: string;
  control: string;
  options: number;
}

describe('a long team list', () => {
  const session = useDeskSession();

  it('is reached row after row by the keyboard', async () => {
    const page = await session.openDesk({ width: 1100, height: 600, stored: await storedDocument() });
    await page.locator('.tournament-card').first().click();
    await page.locator('.sidebar').getByRole('button', { name: 'Teams', exact: true }).click();
    await page.locator('.context-bar select').selectOption('all');
    await page.locator('.division-sections .team-row').first().waitFor();
    // Not every row is drawn at first, or this would test a short list.
    expect(await page.locator('.team-row').count()).toBeLessThan(teams.length);

    await page.getByLabel('Move Gold 1 to division').focus();
    const stops: Stop[] = [];
    for (let press = 0; press < teams.length * 3; press += 1) {
      stops.push(
        await page.evaluate(() => {
          const focused = document.activeElement as HTMLElement | null;
          const row = focused?.closest<HTMLElement>('.team-row');
          const name = focused instanceof HTMLButtonElement ? focused.textContent : focused?.tagName;
          return {
            teamId: row?.dataset.teamId,
            control: focused?.getAttribute('aria-label') ?? name ?? '',
            options: focused instanceof HTMLSelectElement ? focused.options.length : 0,
          };
        }),
      );
      await page.keyboard.press('Tab');
    }

    const expected = teams.flatMap((team) => [
      { teamId: team.id, control: `Move ${team.name} to division`, options: DIVISIONS.length },
      { teamId: team.id, control: 'Edit', options: 0 },
      { teamId: team.id, control: 'Remove', options: 0 },
    ]);
    expect(stops).toEqual(expected);
  });
});
