// Backups leave as files named for the tournament and come back through
// "↥ Import from file"; files that are not backups say why; deleting takes
// two presses and downloads a backup first.
import { readFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import {
  createTournament,
  sidebarButton,
  storedTournaments,
  useDeskSession,
  waitForNotice,
} from './support/deskPage';

async function downloadOf(page: Page, press: () => Promise<void>) {
  const [download] = await Promise.all([page.waitForEvent('download'), press()]);
  const path = await download.path();
  return { name: download.suggestedFilename(), text: await readFile(path, 'utf8') };
}

function chooseFile(page: Page, name: string, text: string | Buffer, mimeType = 'application/octet-stream') {
  return page.locator('.file-button__input').setInputFiles({
    name,
    mimeType,
    buffer: typeof text === 'string' ? Buffer.from(text) : text,
  });
}

describe('backup, restore and delete', () => {
  const session = useDeskSession();

  it('downloads a backup and restores it over a changed tournament', async () => {
    const page = await session.openDesk();
    await createTournament(page, { name: 'Spring Open 2025', date: '2025-03-05', courts: '5' });
    await waitForNotice(page, 'Tournament created.');
    const backup = await downloadOf(page, () => sidebarButton(page, 'Export').click());
    expect(backup.name).toBe('spring-open-2025.tournament');
    expect(backup.text.startsWith('{\n  "format": "courtlark",\n  "schemaVersion": 1,')).toBe(true);
    expect(await page.locator('.welcome').isVisible()).toBe(true);

    // Change the stored tournament, then restore the file over it.
    await sidebarButton(page, 'Divisions').click();
    await page.getByPlaceholder('New division name').fill('Open');
    await page.getByPlaceholder('New division name').press('Enter');
    await waitForNotice(page, 'Division added.');
    await sidebarButton(page, '‹ All tournaments').click();
    await page.locator('.tournament-card', { hasText: '1 divisions' }).waitFor();

    await chooseFile(page, backup.name, backup.text, 'application/json');
    await waitForNotice(page, 'Tournament restored.');
    expect(await page.locator('.stat').first().innerText()).toContain('0');
    const stored = await storedTournaments(page);
    expect(stored).toHaveLength(1);
    expect(stored[0]?.divisions).toEqual([]);
    expect(stored[0]?.updatedAt).toBe(JSON.parse(backup.text).tournament.updatedAt);

    // The chooser was cleared: the same file can be chosen again.
    await sidebarButton(page, '‹ All tournaments').click();
    expect(await page.locator('.file-button__input').inputValue()).toBe('');
  });

  it('refuses files that are not backups with their own sentence', async () => {
    const page = await session.openDesk();
    await createTournament(page, { name: 'Kept Open' });
    await waitForNotice(page, 'Tournament created.');
    await sidebarButton(page, '‹ All tournaments').click();
    const before = await storedTournaments(page);

    const backup = (overrides: object) =>
      JSON.stringify({ format: 'courtlark', schemaVersion: 1, exportedAt: '2025-03-05T12:00:00.000Z',
        tournament: before[0], ...overrides });
    const cases: Array<[string, string | Buffer, string]> = [
      ['rules.pdf', Buffer.from('%PDF-1.7\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n', 'latin1'),
        'That file is not valid JSON.'],
      ['other.tournament', backup({ format: 'bracketeer' }), 'That file is not a valid Courtlark tournament export.'],
      ['newer.tournament', backup({ schemaVersion: 2 }), 'Unsupported tournament export schema version: 2.'],
    ];
    for (const [name, content, sentence] of cases) {
      await chooseFile(page, name, content);
      await waitForNotice(page, sentence, true);
      expect(await storedTournaments(page)).toEqual(before);
      expect(await page.locator('.tournament-card').count()).toBe(1);
    }
  });

  it('deletes only on the second press, after downloading a backup', async () => {
    const page = await session.openDesk();
    await createTournament(page, { name: 'Spring Open 2025' });
    await waitForNotice(page, 'Tournament created.');
    const deleteButton = page.locator('.sidebar__footer .button');
    expect(await deleteButton.innerText()).toBe('Delete tournament');
    await deleteButton.click();
    expect(await deleteButton.innerText()).toBe('Confirm deletion');
    expect(await storedTournaments(page)).toHaveLength(1);

    // The armed state is shared with the export page and survives moving.
    await sidebarButton(page, 'Teams').click();
    await page.setViewportSize({ width: 600, height: 860 });
    const nextPage = page.locator('.page-bar__arrow').last();
    for (let step = 0; step < 7; step += 1) await nextPage.click();
    expect(await page.locator('.page-bar__label').innerText()).toBe('Export');
    expect(await page.locator('.export-view .alert').innerText()).toBe('Are you sure? Click the button again to confirm deletion.');
    const confirm = page.getByRole('button', { name: 'Confirm Delete' });
    const backup = await downloadOf(page, () => confirm.click());
    expect(backup.name).toBe('spring-open-2025.tournament');
    await page.getByText('Time to get pickling!').waitFor();
    expect(await storedTournaments(page)).toEqual([]);
  });
});
