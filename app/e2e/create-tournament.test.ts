// Creating a tournament from the list: the do-nothing cases, a cancelled
// dialog, the first overview, and the list after a reload.
import { describe, expect, it } from 'vitest';
import { createTournament, storedTournaments, useDeskSession, waitForNotice } from './support/deskPage';

describe('creating a tournament', () => {
  const session = useDeskSession();

  it('opens one dialog from both buttons and keeps typed values when it is closed', async () => {
    const page = await session.openDesk();
    await page.getByText('Time to get pickling!').waitFor();

    await page.locator('.empty-panel').getByRole('button', { name: 'Create tournament' }).click();
    const dialog = page.getByRole('dialog');
    expect(await dialog.getByText('NEW TOURNAMENT').isVisible()).toBe(true);
    expect(await dialog.getByRole('heading').innerText()).toBe('Set up a tournament');
    // Opened in the page's first moments, the fields fill in once the core has given the defaults.
    await expect.poll(() => dialog.getByLabel('Courts').inputValue()).toBe('4');
    expect(await dialog.getByLabel('Date').inputValue()).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    await dialog.getByLabel('Tournament name').fill('Club Night');
    await dialog.getByLabel('Location').fill('Pier 4');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    expect(await page.getByRole('dialog').count()).toBe(0);

    await page.getByRole('button', { name: '+ New tournament' }).click();
    expect(await page.getByRole('dialog').getByLabel('Tournament name').inputValue()).toBe('Club Night');
    await page.getByRole('button', { name: 'Close' }).click();
    await page.getByRole('button', { name: '+ New tournament' }).click();
    await page.mouse.click(5, 5);
    expect(await page.getByRole('dialog').count()).toBe(0);
    await page.getByRole('button', { name: '+ New tournament' }).click();
    expect(await page.getByRole('dialog').getByLabel('Location').inputValue()).toBe('Pier 4');
  });

  it('does nothing for a blank name, zero courts or the Enter key', async () => {
    const page = await session.openDesk();
    const cases: Array<{ name: string; courts: string }> = [
      { name: '    ', courts: '4' },
      { name: 'Club Night', courts: '0' },
      { name: 'Club Night', courts: '' },
    ];
    for (const fields of cases) {
      await createTournament(page, fields);
      expect(await page.getByRole('dialog').isVisible()).toBe(true);
      await page.getByRole('dialog').getByRole('button', { name: 'Cancel' }).click();
    }
    await page.getByRole('button', { name: '+ New tournament' }).click();
    await page.getByRole('dialog').getByLabel('Courts').fill('4');
    await page.getByRole('dialog').getByLabel('Tournament name').press('Enter');
    await page.waitForTimeout(300);
    expect(await page.getByRole('dialog').isVisible()).toBe(true);
    expect(await page.locator('.notice').count()).toBe(0);
    expect(await storedTournaments(page)).toEqual([]);
  });

  it('lands on a fresh overview, and the list shows the tournament after a reload', async () => {
    const page = await session.openDesk();
    await createTournament(page, {
      name: '  Spring Open 2025  ',
      date: '2025-03-05',
      courts: '6',
      location: 'Riverside Courts',
    });
    await waitForNotice(page, 'Tournament created.');
    const welcome = page.locator('.welcome');
    expect(await welcome.getByRole('heading').innerText()).toBe('Spring Open 2025');
    expect(await welcome.locator('.welcome__line').innerText()).toBe('Riverside Courts · Mar 5, 2025');
    const stats = await page.locator('.stat').allInnerTexts();
    expect(stats.map((s) => s.replace(/\s+/g, ' '))).toEqual([
      'DIVISIONS 0',
      'REGISTERED TEAMS 0',
      'POOL MATCHES 0',
      'COURTS 6',
    ]);
    const marks = await page.locator('.checklist__mark').allInnerTexts();
    expect(marks).toEqual(['1', '2', '3', '4', '5', '6']);
    expect(await page.getByText('Pending changes').count()).toBe(0);
    await page.screenshot({ path: '/tmp/courtlark-overview.png' });

    const [stored] = await storedTournaments(page);
    expect(stored).toMatchObject({ name: 'Spring Open 2025', courtCount: 6, date: '2025-03-05' });

    await page.reload();
    const card = page.locator('.tournament-card');
    await card.waitFor();
    expect((await card.innerText()).replace(/\s+/g, ' ')).toBe(
      'Mar 5, 2025 → Spring Open 2025 Riverside Courts 0 divisions 0 teams 6 courts',
    );
    await page.screenshot({ path: '/tmp/courtlark-list.png' });
    await card.click();
    await page.locator('.welcome').waitFor();
    expect(await page.locator('.sidebar__name').innerText()).toBe('Spring Open 2025');
  });
});
