// From teams to a printed schedule: pools generated and a team moved by its
// picker and by drag and drop, the schedule built from the empty panel, a
// court count change reported and the schedule built again, a refused count,
// the display filter, the schedule PDF read back, and all of it after a reload.
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import {
  addDivisions,
  addTeams,
  answerNextQuestion,
  createTournament,
  sidebarButton,
  eventuallyStored,
  storedTournament,
  useDeskSession,
  waitForNotice,
} from './support/deskPage';

function poolCard(page: Page, division: string, pool: string) {
  return page
    .getByRole('region', { name: division, exact: true })
    .getByRole('region', { name: pool, exact: true });
}

function memberNames(card: ReturnType<typeof poolCard>) {
  return card.locator('.pool-member__name').allInnerTexts();
}

const GOLD = ['Ana Ruiz / Bo Chen', 'Cy Dee', 'Eve Fox', 'Gus Hale', 'Ida Jones', 'Kai Lund'];
const SILVER = ['Lou Moss', 'Max Ng', 'Ola Park', 'Pia Quinn'];

describe('pools and schedule', () => {
  const session = useDeskSession();

  it('builds pools and a schedule, reports a court change, prints and keeps it all', async () => {
    const page = await session.openDesk();
    const questions: string[] = [];
    page.on('dialog', (dialog) => questions.push(dialog.message()));
    await createTournament(page, { name: 'Spring Open 2025', date: '2025-03-05', courts: '4' });
    await addDivisions(page, ['Gold', 'Silver', 'Bronze']);
    await addTeams(page, 'Gold', GOLD);
    await addTeams(page, 'Silver', SILVER);

    // Pools, all divisions: the empty panel's button has no arrow; the
    // division without teams gets no pools.
    await sidebarButton(page, 'Pools').click();
    await page.getByRole('heading', { name: 'Ready to build pools' }).waitFor();
    await page.locator('.empty-panel').getByRole('button', { name: 'Generate all pools' }).click();
    await waitForNotice(page, 'Pools generated. (2 divisions.)');
    expect(questions).toEqual([]);
    await poolCard(page, 'Gold', 'Pool A').waitFor();
    expect(await page.locator('.pools-division__name').allInnerTexts()).toEqual(['Gold', 'Silver']);
    const goldA = poolCard(page, 'Gold', 'Pool A');
    const goldB = poolCard(page, 'Gold', 'Pool B');
    expect((await memberNames(goldA)).length + (await memberNames(goldB)).length).toBe(6);
    expect(await goldA.locator('.pool-card__count').innerText()).toBe(`${(await memberNames(goldA)).length} teams`);

    // Move by the picker, which names the team and lists its division's pools.
    const [first] = await memberNames(goldA);
    const picker = goldA.getByLabel(`Move ${first} to pool`);
    expect(await picker.locator('option').allInnerTexts()).toEqual(['Pool A', 'Pool B']);
    await picker.selectOption({ label: 'Pool B' });
    await goldB.locator('.pool-member__name', { hasText: first }).waitFor();
    await eventuallyStored(page, (t) => {
      const teamId = t.teams?.find((team: any) => team.name === first)?.id;
      const poolId = t.pools?.find((pool: any) => pool.name === 'Pool B' && pool.divisionId === t.teams?.find((x: any) => x.id === teamId)?.divisionId)?.id;
      return t.poolMemberships?.some((m: any) => m.teamId === teamId && m.poolId === poolId);
    });

    // Move by drag and drop, back into Pool A.
    await goldB.locator('.pool-member', { hasText: first }).dragTo(goldA);
    await goldA.locator('.pool-member__name', { hasText: first }).waitFor();
    expect(await memberNames(goldB)).not.toContain(first);

    // A division with no teams is removed before scheduling.
    await removeDivision(page, 'Bronze');
    await sidebarButton(page, 'Pools').click();
    await generateButton(page, '⤨ Re-randomize all').waitFor();

    // No sheets before the schedule: the panel leads to the schedule view.
    await sidebarButton(page, 'Score sheets').click();
    await page.getByRole('heading', { name: 'No scheduled matches' }).waitFor();
    await page.getByText('Generate the schedule to create printable score sheets.').waitFor();
    await page.getByRole('button', { name: 'Go to schedule' }).click();
    await page.getByRole('heading', { name: /No schedule yet/ }).waitFor();

    // Schedule of one division from the empty panel: matches and the schedule
    // are built in one go and the view lands on all divisions.
    await sidebarButton(page, 'Schedule').click();
    await page.locator('.context-bar select').selectOption({ label: 'Gold' });
    await page.getByRole('heading', { name: 'No schedule yet' }).waitFor();
    await page.getByText("Now that pools have been assigned for this division, it's time to generate matches.").waitFor();
    await page.locator('.empty-panel').getByRole('button', { name: 'Generate schedule' }).click();
    await waitForNotice(page, 'Pool schedule generated.');
    expect(await page.locator('.context-bar select option:checked').innerText()).toBe('All');
    const rows = page.locator('.schedule-row');
    await rows.first().waitFor();
    const firstRow = rows.first();
    expect(await firstRow.locator('.schedule-row__time').innerText()).toBe('9:00 AM');
    expect(await firstRow.locator('.schedule-row__date').innerText()).toBe('Mar 5');
    expect(await firstRow.locator('.court-badge').innerText()).toMatch(/^C[1-4]$/);
    expect(await firstRow.locator('.pill').innerText()).toBe('Scheduled');
    expect(await firstRow.locator('.schedule-row__teams').innerText()).toMatch(/ vs /);
    expect(await page.getByRole('button', { name: /generate schedule/i }).count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Print schedule' }).count()).toBe(1);
    await eventuallyStored(page, (t) => t.matches?.length > 0 && t.matches.every((m: any) => m.scheduledStartTime));

    // Courts 4 → 3: the overview lists the change and the button comes back
    // without a question (court changes do not rebuild matches).
    const courts = page.getByLabel('Courts');
    await courts.fill('3');
    await courts.press('Enter');
    await page.getByRole('button', { name: 'Re-generate schedule' }).waitFor();
    await eventuallyStored(page, (t) => t.courtCount === 3);
    await sidebarButton(page, 'Overview').click();
    await page.getByText('Schedule: Court count changed').waitFor();
    await sidebarButton(page, 'Schedule').click();
    const asked = questions.length;
    await page.getByRole('button', { name: 'Re-generate schedule' }).click();
    await waitForNotice(page, 'Pool schedule regenerated.');
    expect(questions.length).toBe(asked);
    expect(await page.locator('.court-badge').allInnerTexts()).not.toContain('C4');

    // A refused count: the save's sentence, the field keeps it, storage does not.
    await courts.fill('0');
    await courts.press('Enter');
    await waitForNotice(page, 'Tournament export has invalid court count.', true);
    expect(await courts.inputValue()).toBe('0');
    expect((await storedTournament(page)).courtCount).toBe(3);
    await courts.fill('3');
    await courts.press('Enter');

    // The display filter.
    const display = page.getByLabel('Display', { exact: true });
    expect(await display.locator('option').allInnerTexts()).toEqual(['Scheduled', 'Show all']);
    await display.selectOption('all');
    expect(await rows.count()).toBeGreaterThan(0);

    // The schedule PDF, read back.
    const downloading = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Print schedule' }).click();
    const download = await downloading;
    expect(download.suggestedFilename()).toBe('spring-open-2025-schedule.pdf');
    const file = join(mkdtempSync(join(tmpdir(), 'courtlark-pdf-')), download.suggestedFilename());
    await download.saveAs(file);
    await waitForNotice(page, 'Schedule PDF downloaded.');
    expect(execFileSync('pdfinfo', [file]).toString()).toMatch(/Pages:\s+[1-9]/);
    const text = execFileSync('pdftotext', ['-layout', file, '-']).toString();
    expect(text).toContain('Gold');
    expect(text).toContain(SILVER[0]);

    // Score sheets: a round filter, a preview card per match and their PDF.
    await sidebarButton(page, 'Score sheets').click();
    const round = page.getByLabel('Round', { exact: true });
    await page.locator('.sheet-card').first().waitFor();
    const roundLabels = await round.locator('option').allInnerTexts();
    expect(roundLabels[0]).toBe('All rounds');
    expect(roundLabels.slice(1, 3)).toEqual(['Round 1', 'Round 2']);
    const cards = page.locator('.sheet-card');
    await cards.first().waitFor();
    await round.selectOption({ label: 'Round 1' });
    await page.locator('.sheet-card__meta').first().waitFor();
    const metas = await page.locator('.sheet-card__meta').allInnerTexts();
    expect(metas.length).toBeGreaterThan(0);
    for (const meta of metas) expect(meta).toMatch(/^(Gold|Silver) — Pool [AB] · Round 1$/);
    const card = cards.first();
    expect(await card.locator('.sheet-card__top').innerText()).toMatch(/^Court [1-3]\s+\d{1,2}:\d\d [AP]M$/);
    expect(await card.locator('.sheet-card__versus').innerText()).toBe('vs.');
    const printSheets = page.getByRole('button', { name: `▤ Print ${metas.length} sheets` });
    const sheetsDownload = page.waitForEvent('download');
    await printSheets.click();
    const sheets = await sheetsDownload;
    expect(sheets.suggestedFilename()).toBe('spring-open-2025-score-sheets.pdf');
    const sheetsFile = join(mkdtempSync(join(tmpdir(), 'courtlark-pdf-')), sheets.suggestedFilename());
    await sheets.saveAs(sheetsFile);
    await waitForNotice(page, 'Score sheets PDF downloaded.');
    const pages = Math.ceil(metas.length / 2);
    expect(execFileSync('pdfinfo', [sheetsFile]).toString()).toMatch(new RegExp(`Pages:\\s+${pages}\\b`));
    const firstTeams = (await card.locator('.sheet-card__team > span:first-child').allInnerTexts());
    const sheetsText = execFileSync('pdftotext', ['-layout', sheetsFile, '-']).toString();
    for (const team of firstTeams) expect(sheetsText).toContain(team);
    // A new division scope starts again from all rounds.
    await page.locator('.context-bar select').selectOption({ label: 'Silver' });
    expect(await round.inputValue()).toBe('all');

    // After a reload everything is still there.
    await page.reload();
    await page.locator('.tournament-card', { hasText: 'Spring Open 2025' }).click();
    await sidebarButton(page, 'Schedule').click();
    await rows.first().waitFor();
    await sidebarButton(page, 'Pools').click();
    await goldA.locator('.pool-member__name', { hasText: first }).waitFor();
  });

  it('asks before dealing pools again over pool matches, and a no keeps everything', async () => {
    const page = await session.openDesk();
    await createTournament(page, { name: 'Club Night', date: '2025-05-03', courts: '2' });
    await addDivisions(page, ['Gold']);
    await addTeams(page, 'Gold', GOLD.slice(0, 4));

    // A first run in one division asks nothing.
    await sidebarButton(page, 'Pools').click();
    await page.locator('.context-bar select').selectOption({ label: 'Gold' });
    await page.locator('.empty-panel').getByRole('button', { name: 'Generate pools' }).click();
    await waitForNotice(page, 'Pools generated.');
    await generateButton(page, '⤨ Re-randomize').waitFor();

    await sidebarButton(page, 'Schedule').click();
    await page.locator('.empty-panel').getByRole('button', { name: 'Generate schedule' }).click();
    await waitForNotice(page, 'Pool schedule generated.');
    await eventuallyStored(page, (t) => t.matches?.length > 0 && t.matches.every((m: any) => m.scheduledStartTime));
    const before = await storedTournament(page);

    // Dealing again over pool matches asks; a no keeps everything.
    await sidebarButton(page, 'Pools').click();
    await page.locator('.context-bar select').selectOption({ label: 'Gold' });
    const declined = answerNextQuestion(page, false);
    await generateButton(page, '⤨ Re-randomize').click();
    expect(await declined).toBe('Regenerate pools and discard this division’s pool schedule and results?');
    await page.waitForTimeout(300);
    const after = await storedTournament(page);
    expect(after.poolMemberships).toEqual(before.poolMemberships);
    expect(after.matches).toEqual(before.matches);

    const accepted = answerNextQuestion(page, true);
    await generateButton(page, '⤨ Re-randomize').click();
    await accepted;
    await waitForNotice(page, 'Pools randomized evenly.');
    await eventuallyStored(page, (t) => t.matches?.length === 0);

    // A new team turns the button into "Re-generate".
    await addTeams(page, 'Gold', ['Zed Young']);
    await sidebarButton(page, 'Pools').click();
    await page.locator('.context-bar select').selectOption({ label: 'Gold' });
    await generateButton(page, '⤨ Re-generate').click();
    await waitForNotice(page, 'Pools regenerated.');
    await page.locator('.pool-member__name', { hasText: 'Zed Young' }).waitFor();
  });

  it('shows the header toolbar in a narrow window, where the context bar hides its actions', async () => {
    const page = await session.openDesk({ width: 600, height: 860 });
    await createTournament(page, { name: 'Narrow Open', date: '2025-05-03', courts: '2' });
    await waitForNotice(page, 'Tournament created.');
    const next = page.locator('.page-bar__arrow').last();
    await next.click();
    const field = page.getByPlaceholder('New division name');
    await field.fill('Gold');
    await field.press('Enter');
    await waitForNotice(page, 'Division added.');
    await next.click();
    await page.locator('.context-bar select').selectOption({ label: 'Gold' });
    const teamField = page.getByPlaceholder('New team name');
    for (const name of GOLD.slice(0, 4)) {
      await teamField.fill(name);
      await teamField.press('Enter');
      await page.locator('.team-row__name', { hasText: name }).waitFor();
    }
    await next.click();
    expect(await page.locator('.page-bar__label').innerText()).toBe('Pools');
    const header = page.getByRole('main').locator('.toolbar').getByRole('button', { name: '⤨ Generate all pools' });
    expect(await header.isVisible()).toBe(true);
    expect(await page.locator('.context-bar').getByRole('button', { name: '⤨ Generate all pools' }).isVisible()).toBe(false);
    await header.click();
    await waitForNotice(page, 'Pools generated. (1 divisions.)');
    await page.locator('.pool-card').first().waitFor();
  });
});

/** The pool generation button where the window shows it (context bar or header). */
function generateButton(page: Page, name: string) {
  return page.getByRole('button', { name, exact: true }).locator('visible=true');
}

async function removeDivision(page: Page, name: string) {
  await sidebarButton(page, 'Divisions').click();
  const card = page.locator('.division-card', { has: page.locator('.division-card__name', { hasText: name }) });
  await card.getByRole('button', { name: 'Delete' }).click();
  await card.waitFor({ state: 'detached' });
}
