// Setting up divisions and registering teams: add, rename, settings, move
// between divisions by picker and by drag and drop, delete with and
// without a question, and everything still there after a reload.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import {
  answerNextQuestion,
  createTournament,
  sidebarButton,
  eventuallyStored,
  storedTournament,
  useDeskSession,
  waitForNotice,
} from './support/deskPage';

function divisionCard(page: Page, name: string) {
  return page.locator('.division-card', { has: page.locator('.division-card__name', { hasText: name }) });
}

function teamRow(page: Page, name: string) {
  return page.locator('.team-row', { has: page.locator('.team-row__name', { hasText: name }) });
}

function section(page: Page, name: string) {
  return page.locator('.division-section', { has: page.locator('.division-section__name', { hasText: name }) });
}

describe('divisions and teams', () => {
  const session = useDeskSession();

  it('sets up divisions and teams, moves teams between divisions and keeps it all', async () => {
    const page = await session.openDesk();
    const questions: string[] = [];
    page.on('dialog', (dialog) => questions.push(dialog.message()));
    await createTournament(page, { name: 'Spring Open 2025', date: '2025-03-05' });
    await sidebarButton(page, 'Divisions').click();
    await page.locator('.empty-panel', { hasText: 'Import your teams and divisions from a file.' }).waitFor();

    // Add: by the button, by Enter, and a blank name does nothing.
    const nameField = page.getByPlaceholder('New division name');
    await page.getByRole('button', { name: '+ Add division' }).click();
    expect(await page.locator('.division-card').count()).toBe(0);
    await nameField.fill('Open');
    await page.getByRole('button', { name: '+ Add division' }).click();
    await waitForNotice(page, 'Division added.');
    await nameField.fill('  Mixed 3.5 ');
    await nameField.press('Enter');
    await divisionCard(page, 'Mixed 3.5').waitFor();
    expect(await nameField.inputValue()).toBe('');

    // The new division is selected, with its settings at their defaults.
    const mixed = divisionCard(page, 'Mixed 3.5');
    expect(await mixed.getAttribute('aria-current')).toBe('true');
    expect(await mixed.getByLabel('Start time').inputValue()).toBe('2025-03-05T09:00');
    const settings: Array<[string, string]> = [
      ['Game minutes', '13'], ['Minimum rest minutes', '15'], ['Number of pools', '2'], ['Pool-play rounds', '6'],
    ];
    for (const [label, value] of settings) expect(await mixed.getByLabel(label).inputValue()).toBe(value);

    // Clamps: 0 pools stores 1, an emptied game length stores 0.
    await mixed.getByLabel('Number of pools').fill('0');
    await mixed.getByLabel('Game minutes').fill('');
    await eventuallyStored(page, (t) => t.divisions[1].poolCount === 1 && t.divisions[1].gameMinutes === 0);
    // A cleared start time is stored empty once the field is left.
    await mixed.getByLabel('Start time').fill('');
    await mixed.getByLabel('Pool-play rounds').click();
    await eventuallyStored(page, (t) => t.divisions[1].startTime === '');

    // Rename: an empty text keeps the field open; Save stores the trimmed name.
    const open = divisionCard(page, 'Open');
    await open.getByRole('button', { name: 'Rename' }).click();
    const edit = page.getByLabel('Division name', { exact: true });
    await edit.fill('   ');
    await page.locator('.division-card').first().getByRole('button', { name: 'Save' }).click();
    expect(await edit.isVisible()).toBe(true);
    await edit.fill(' Open 4.0 ');
    await edit.press('Enter');
    await divisionCard(page, 'Open 4.0').waitFor();

    // A card is selected by a press, or by Enter or Space from the keyboard.
    await divisionCard(page, 'Open 4.0').focus();
    await page.keyboard.press(' ');
    expect(await divisionCard(page, 'Open 4.0').getAttribute('aria-current')).toBe('true');
    expect(await divisionCard(page, 'Mixed 3.5').getAttribute('aria-current')).toBeNull();
    await divisionCard(page, 'Mixed 3.5').focus();
    await page.keyboard.press('Enter');
    expect(await divisionCard(page, 'Mixed 3.5').getAttribute('aria-current')).toBe('true');

    // "Open division →" opens the teams view on that division.
    await divisionCard(page, 'Open 4.0').getByRole('button', { name: 'Open division →' }).click();
    const picker = page.locator('.context-bar select');
    expect(await picker.locator('option:checked').innerText()).toBe('Open 4.0');
    await page.getByText('No teams in this division yet.').waitFor();
    const teamField = page.getByPlaceholder('New team name');
    await page.getByRole('button', { name: 'Add the first team' }).click();
    expect(await teamField.evaluate((field) => field === document.activeElement)).toBe(true);
    await page.locator('.empty-panel').getByRole('button', { name: '↥ Import teams' }).click();
    await page.getByRole('dialog').getByRole('button', { name: 'Close' }).click();
    expect(await page.getByRole('dialog').count()).toBe(0);
    for (const name of ['Ana Ruiz / Bo Chen', '<b>Cy</b> & Dee', 'Eve Fox / Gus Hale']) {
      await teamField.fill(name);
      await teamField.press('Enter');
      await teamRow(page, name).waitFor();
    }
    expect(await page.locator('.teams-card__count').innerText()).toBe('3 teams');
    expect(await page.locator('.team-row__number').allInnerTexts()).toEqual(['01', '02', '03']);
    expect(await teamRow(page, '<b>Cy</b> & Dee').locator('.team-row__name').innerText()).toBe('<b>Cy</b> & Dee');
    expect(await page.locator('.team-row b').count()).toBe(0);

    // Rename and remove (no pool matches: no question).
    await teamRow(page, 'Eve Fox').getByRole('button', { name: 'Edit' }).click();
    await page.getByLabel('Team name', { exact: true }).fill('Eve Fox / Gil Hale');
    await page.locator('.team-row').nth(2).getByRole('button', { name: 'Save' }).click();
    await teamRow(page, 'Eve Fox / Gil Hale').waitFor();
    await teamRow(page, '<b>Cy</b> & Dee').getByRole('button', { name: 'Remove' }).click();
    await page.locator('.teams-card__count', { hasText: '2 teams' }).waitFor();

    // All divisions: sections, numbering per section, move by picker.
    await page.getByRole('button', { name: 'Pools →' }).click();
    await sidebarButton(page, 'Teams').click();
    expect(await picker.locator('option:checked').innerText()).toBe('All');
    expect(await page.locator('.division-section').count()).toBe(1);
    await teamRow(page, 'Ana Ruiz').getByLabel('Move Ana Ruiz / Bo Chen to division').selectOption({ label: 'Mixed 3.5' });
    await waitForNotice(page, 'Ana Ruiz / Bo Chen moved to Mixed 3.5.');
    await section(page, 'Mixed 3.5').waitFor();
    expect(await section(page, 'Mixed 3.5').locator('.team-row__number').allInnerTexts()).toEqual(['01']);
    expect(await section(page, 'Mixed 3.5').locator('.teams-card__count').innerText()).toBe('1 teams');
    await page.screenshot({ path: '/tmp/courtlark-teams.png' });

    // Move back by drag and drop onto the other division's section.
    await teamRow(page, 'Ana Ruiz').dragTo(section(page, 'Open 4.0'));
    await waitForNotice(page, 'Ana Ruiz / Bo Chen moved to Open 4.0.');
    expect(await section(page, 'Mixed 3.5').count()).toBe(0);
    // Dropping onto its own section does nothing.
    await teamRow(page, 'Ana Ruiz').dragTo(section(page, 'Open 4.0').locator('.division-section__name'));
    expect(await section(page, 'Open 4.0').locator('.team-row').count()).toBe(2);
    expect(questions).toEqual([]);

    // Delete: an empty division goes without a question; one with teams asks.
    await sidebarButton(page, 'Divisions').click();
    await divisionCard(page, 'Mixed 3.5').getByRole('button', { name: 'Delete' }).click();
    await waitForNotice(page, 'Division deleted.');
    expect(questions).toEqual([]);
    const declined = answerNextQuestion(page, false);
    await divisionCard(page, 'Open 4.0').getByRole('button', { name: 'Delete' }).click();
    expect(await declined).toBe('Delete Open 4.0 and its teams, pools, schedule, and results?');
    expect(await page.locator('.division-card').count()).toBe(1);

    // Reload: everything saved is there.
    await page.reload();
    await page.locator('.tournament-card').click();
    await sidebarButton(page, 'Teams').click();
    expect(await section(page, 'Open 4.0').locator('.team-row__name').allInnerTexts()).toEqual([
      'Ana Ruiz / Bo Chen',
      'Eve Fox / Gil Hale',
    ]);
    const saved = await storedTournament(page);
    expect(saved?.divisions.map((d: { name: string }) => d.name)).toEqual(['Open 4.0']);

    const accepted = answerNextQuestion(page, true);
    await sidebarButton(page, 'Divisions').click();
    await divisionCard(page, 'Open 4.0').getByRole('button', { name: 'Delete' }).click();
    await accepted;
    await waitForNotice(page, 'Division deleted.');
    await eventuallyStored(page, (t) => t.divisions.length === 0 && t.teams.length === 0);
  });

  it('asks before a move or a removal clears generated pool data', async () => {
    const division = (id: string, name: string) => ({
      id, tournamentId: 't-pools', name, startTime: '2025-03-05T09:00', poolCount: 1, poolRoundCount: 1,
      gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2,
    });
    const tournament = {
      id: 't-pools', name: 'Pooled Open', date: '2025-03-05', location: '', courtCount: 2,
      createdAt: '2025-03-01T12:00:00.000Z', updatedAt: '2025-03-01T12:00:00.000Z',
      divisions: [division('d1', 'Gold'), division('d2', 'Silver')],
      teams: [
        { id: 'a', divisionId: 'd1', name: 'Team A' },
        { id: 'b', divisionId: 'd1', name: 'Team B' },
        { id: 'c', divisionId: 'd2', name: 'Team C' },
      ],
      pools: [{ id: 'p1', divisionId: 'd1', name: 'Pool A', sortOrder: 0 }],
      poolMemberships: [{ poolId: 'p1', teamId: 'a' }, { poolId: 'p1', teamId: 'b' }],
      matches: [{ id: 'm1', divisionId: 'd1', matchType: 'pool', poolId: 'p1', roundNumber: 1,
        teamAId: 'a', teamBId: 'b', status: 'scheduled' }],
      playoffMatches: [],
      standingsDraws: { 'd1|p1|a,b': 0.5 },
      generation: { pools: {} },
    };
    const page = await session.openDesk({
      stored: JSON.stringify({ format: 'courtlark', schemaVersion: 1, tournaments: [tournament] }),
    });
    await page.locator('.tournament-card').click();
    await sidebarButton(page, 'Teams').click();
    expect(await teamRow(page, 'Team A').locator('.team-row__pool').innerText()).toBe('Pool A');
    expect(await teamRow(page, 'Team C').locator('.team-row__pool').isVisible()).toBe(false);

    const removal = answerNextQuestion(page, false);
    await teamRow(page, 'Team A').getByRole('button', { name: 'Remove' }).click();
    expect(await removal).toBe(
      'This team already appears in scheduled matches. Remove it and clear dependent pool data?',
    );
    expect(await teamRow(page, 'Team A').count()).toBe(1);

    const question = 'Move Team C to Gold? This will clear pools, matches, schedules, results, and playoffs for both divisions so they can be rebuilt.';
    const declined = answerNextQuestion(page, false);
    await teamRow(page, 'Team C').getByLabel('Move Team C to division').selectOption({ label: 'Gold' });
    expect(await declined).toBe(question);
    expect(await section(page, 'Silver').locator('.team-row').count()).toBe(1);

    const accepted = answerNextQuestion(page, true);
    await teamRow(page, 'Team C').dragTo(section(page, 'Gold'));
    await accepted;
    await waitForNotice(page, 'Team C moved to Gold.');
    await eventuallyStored(page, (t) => t.pools.length === 0 && t.matches.length === 0 &&
      Object.keys(t.standingsDraws).length === 0 && t.teams.every((team: { divisionId: string }) => team.divisionId === 'd1'));

    // Without pool matches any more, removing a team asks nothing.
    await teamRow(page, 'Team C').getByRole('button', { name: 'Remove' }).click();
    await eventuallyStored(page, (t) => t.teams.length === 2);
  });
});
