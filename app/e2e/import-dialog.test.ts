// Bringing registrations into an open tournament through the import
// dialog: each kind of source read into a review that the director edits
// (a division typed for a row that had none, rows excluded and brought
// back, a duplicate included anyway), an unlabelled list given the division
// chosen on the teams view, a paste overtaken by a file, an export over the
// size limit, a file closed while it is read, the template, a printout, and
// what the import leaves in storage.
import { readFileSync } from 'node:fs';
import type { Locator, Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { CoreDoor } from '../src/core/coreModule';
import { loadWasmCore } from '../tests/support/wasmCore';
import {
  addDivisions,
  addTeams,
  createTournament,
  eventuallyStored,
  sidebarButton,
  storedTournament,
  useDeskSession,
  waitForNotice,
} from './support/deskPage';
import {
  DIVISION_SHEETS,
  LADDER,
  PASTED_ROWS,
  PRINTED_DIVISION,
  PRINTED_TEAMS,
  divisionWorkbook,
  ladderList,
  manyPastedRows,
  oversizedExport,
  paddedRosterCsv,
  schedulePrintout,
  semicolonRoster,
  sourceFolder,
  type SourceFile,
} from './support/importFiles';

const TITLE = 'Import Teams/Divisions';
const HELP =
  'Add a roster file or paste a table, then review the teams and divisions before importing. ' +
  'Divisions included in the import are created automatically, and teams are assigned to them.';
const TARGET_HELP = (name: string) =>
  `Teams without a division label will be assigned to ${name}; labeled teams stay in their source divisions.`;
const TOO_LARGE =
  'This file is larger than 10 MB. Choose a smaller workbook or paste only the registration rows.';
const TEMPLATE = 'division,team\nMixed 3.5,Smith / Jones\nMixed 3.5,Davis / Chen';

/** One line of the review table as the director sees it: division, team, action. */
type Line = [string, string, string];

const importDialog = (page: Page) => page.getByRole('dialog', { name: TITLE });
const importButton = (dialog: Locator) => dialog.getByRole('button', { name: /^Import \d+ teams$/ });
const squeeze = (text: string) => text.replace(/\s+/g, ' ').trim();

/** The dialog's help text, with the sentence about a target division when there is one. */
function helpText(dialog: Locator): Promise<string> {
  return dialog.getByText(HELP, { exact: false }).innerText().then(squeeze);
}

async function chooseFile(dialog: Locator, file: SourceFile): Promise<void> {
  await dialog.locator('input[type=file]').setInputFiles(file.path);
}

function reviewSummary(dialog: Locator): Locator {
  return dialog.locator('summary', { hasText: 'Review teams & divisions' });
}

/** The number of rows that the review card's title counts, or none without a card. */
async function reviewCount(dialog: Locator): Promise<number | undefined> {
  const summary = reviewSummary(dialog);
  if ((await summary.count()) === 0) return undefined;
  const counted = /^Review teams & divisions\s*(\d+)$/.exec(squeeze(await summary.innerText()));
  if (!counted) throw new Error(`the review card is titled "${await summary.innerText()}"`);
  return Number(counted[1]);
}

/**
 * Starts noting every row count that the review card's title shows from
 * now on; the answer reads them back.
 */
async function watchReviewCounts(dialog: Locator): Promise<() => Promise<number[]>> {
  await dialog.evaluate((element) => {
    const seen: number[] = [];
    (window as any).reviewCountsSeen = seen;
    new MutationObserver(() => {
      const summary = [...element.querySelectorAll('summary')].find((candidate) =>
        candidate.textContent?.startsWith('Review teams & divisions'),
      );
      const counted = /(\d+)\s*$/.exec(summary?.textContent ?? '');
      if (counted && seen.at(-1) !== Number(counted[1])) seen.push(Number(counted[1]));
    }).observe(element, { subtree: true, childList: true, characterData: true });
  });
  return () => dialog.page().evaluate(() => (window as any).reviewCountsSeen as number[]);
}

/** Waits for the review card of `rows` rows and opens it. */
async function openReview(dialog: Locator, rows: number): Promise<void> {
  await expect.poll(() => reviewCount(dialog)).toBe(rows);
  await reviewSummary(dialog).click();
  await expect.poll(() => reviewLines(dialog).then((lines) => lines.length)).toBe(rows);
}

/** Every line of the open review card, in review order. */
function reviewLines(dialog: Locator): Promise<Line[]> {
  return dialog
    .getByRole('row')
    .filter({ has: dialog.page().getByRole('textbox') })
    .evaluateAll((rows) =>
      rows.map((row) => {
        const [division, team] = [...row.querySelectorAll('input')].map((field) => field.value);
        return [division ?? '', team ?? '', row.querySelector('button')?.textContent?.trim() ?? ''] as Line;
      }),
    );
}

/** The action button of the review line at `index`. */
function lineAction(dialog: Locator, index: number): Locator {
  return dialog.getByRole('row').filter({ has: dialog.page().getByRole('textbox') }).nth(index).getByRole('button');
}

/** The figure shown beside `label` ("new divisions", "duplicates"). */
async function figure(dialog: Locator, label: string): Promise<number> {
  const text = squeeze(await dialog.locator('p', { has: dialog.page().getByText(label, { exact: true }) }).innerText());
  expect(text).toMatch(new RegExp(`^\\d+ ${label}$`));
  return Number.parseInt(text, 10);
}

/** What the footer's import button says, and whether it can be pressed. */
async function importState(dialog: Locator): Promise<[string, boolean]> {
  const button = importButton(dialog);
  return [await button.innerText(), await button.isEnabled()];
}

/** A paste: the whole text arrives in the field at once, as one input. */
async function pasteInto(field: Locator, text: string): Promise<void> {
  await field.evaluate((area, pastedText) => {
    (area as HTMLTextAreaElement).value = pastedText;
    area.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
  }, text);
}

function teamsByDivision(tournament: Record<string, any>): Record<string, string[]> {
  const byDivision: Record<string, string[]> = {};
  for (const division of tournament.divisions ?? []) byDivision[division.name] = [];
  for (const team of tournament.teams ?? []) {
    const division = tournament.divisions.find((candidate: any) => candidate.id === team.divisionId);
    byDivision[division?.name ?? '(none)']?.push(team.name);
  }
  return byDivision;
}

describe('the import dialog', () => {
  const session = useDeskSession();
  const folder = sourceFolder();
  let door: CoreDoor;

  beforeAll(async () => {
    door = await loadWasmCore();
  });

  it('reads a semicolon export, takes the edits that make every row ready, and imports it', async () => {
    const page = await session.openDesk();
    await createTournament(page, { name: 'Spring Classic', date: '2025-04-12' });
    await waitForNotice(page, 'Tournament created.');
    await addDivisions(page, ["Women's 4.0"]);
    await page.getByRole('button', { name: '↥ Import roster' }).click();
    const dialog = importDialog(page);
    expect(await helpText(dialog)).toBe(HELP);
    await expect.poll(() => importState(dialog)).toEqual(['Import 0 teams', false]);

    // The byte-order mark and the semicolons are read away: the first
    // column is the division, the e-mail column is left out, and both
    // spellings of Mixed 3.5 land in one division.
    await chooseFile(dialog, semicolonRoster(folder));
    await openReview(dialog, 4);
    await dialog.getByText('spring-registrations.csv', { exact: true }).waitFor();
    await dialog.getByText('Using file import', { exact: true }).waitFor();
    expect(await reviewLines(dialog)).toEqual([
      ['', 'Gil Hale / Ivy Jones', 'Include'],
      ['Mixed 3.5', 'Ann Lee / Bo Park', 'Exclude'],
      ['Mixed 3.5', 'Cy Diaz / Di Eng', 'Exclude'],
      ["Women's 4.0", 'Fay Gold / Hope Ives', 'Exclude'],
    ]);
    await expect.poll(async () => [await figure(dialog, 'new divisions'), await figure(dialog, 'duplicates')]).toEqual([1, 0]);
    await expect.poll(() => importState(dialog)).toEqual(['Import 3 teams', true]);

    // The total under the table is left out, numbered by its line in the
    // file (the blank line before it counts).
    const excluded = dialog.locator('summary', { hasText: 'Excluded rows' });
    expect(squeeze(await excluded.innerText())).toMatch(/^Excluded rows\s*1$/);
    await excluded.click();
    const entry = dialog.getByRole('listitem').filter({ hasText: 'Excluded · row' });
    expect(squeeze(await entry.innerText())).toBe('Excluded · row 7 Total: 4 teams Instruction, contact, or total row.');

    // The row without a division, included, blocks the import until it has one.
    await lineAction(dialog, 0).click();
    expect(await lineAction(dialog, 0).innerText()).toBe('Exclude');
    await expect.poll(() => importState(dialog)).toEqual(['Import 3 teams', false]);
    const division = dialog.getByRole('textbox', { name: 'Division for row 2' });
    await expect.poll(() => division.getAttribute('placeholder')).toBe('Choose division');

    // The "new divisions" figure follows the typed text: a division of its
    // own counts, one that folds onto the tournament's Women's 4.0 does
    // not, and mixed 3.5 counts once with Mixed 3.5. The figure follows an
    // edit once it is painted, so each step moves it: a figure not yet
    // updated cannot pass for the new one.
    const newDivisionsAfterTyping: Array<[string, number]> = [
      ['Mixed 4.0', 2],
      ['womens 4.0', 1],
      ['Mixed 4.0', 2],
      ['mixed 3.5', 1],
    ];
    for (const [typed, expected] of newDivisionsAfterTyping) {
      await division.fill(typed);
      await expect.poll(() => figure(dialog, 'new divisions'), { message: typed }).toBe(expected);
      await expect.poll(() => importState(dialog)).toEqual(['Import 4 teams', true]);
    }

    // Every ready row excluded: nothing to import. Brought back: all four.
    for (let index = 0; index < 4; index += 1) await lineAction(dialog, index).click();
    await expect.poll(() => importState(dialog)).toEqual(['Import 0 teams', false]);
    expect((await reviewLines(dialog)).map(([, , action]) => action)).toEqual(['Include', 'Include', 'Include', 'Include']);
    for (let index = 0; index < 4; index += 1) await lineAction(dialog, index).click();
    await expect.poll(() => importState(dialog)).toEqual(['Import 4 teams', true]);

    await importButton(dialog).click();
    await waitForNotice(page, '4 teams imported.');
    expect(await importDialog(page).count()).toBe(0);
    await eventuallyStored(page, (t) => t.teams?.length === 4);
    const stored = await storedTournament(page);
    // The new division is named as its first row wrote it, and starts at
    // nine on the tournament's day.
    expect(teamsByDivision(stored)).toEqual({
      "Women's 4.0": ['Fay Gold / Hope Ives'],
      'mixed 3.5': ['Gil Hale / Ivy Jones', 'Ann Lee / Bo Park', 'Cy Diaz / Di Eng'],
    });
    expect(stored.divisions[1]).toMatchObject({ startTime: '2025-04-12T09:00', poolCount: 2, gameMinutes: 13 });
  });

  it('reads a workbook with a sheet per division, takes the XLS dropped on it, and imports a duplicate anyway', async () => {
    const page = await session.openDesk();
    await createTournament(page, { name: 'Club Night', date: '2025-05-02' });
    await waitForNotice(page, 'Tournament created.');
    await addDivisions(page, ['Mixed 3.5']);
    await addTeams(page, 'Mixed 3.5', ['Ann Lee / Bo Park']);
    await sidebarButton(page, 'Divisions').click();
    await page.getByRole('button', { name: '↥ Import roster' }).click();
    const dialog = importDialog(page);

    // Each sheet's name is its rows' division; Ann Lee / Bo Park is already
    // registered, so that line arrives excluded as a duplicate.
    const expected: Line[] = [
      ['Mixed 3.5', 'Ann Lee / Bo Park', 'Include anyway'],
      ['Mixed 3.5', 'Cy Diaz / Di Eng', 'Exclude'],
      ...DIVISION_SHEETS["Men's 4.0"]!.map(([a, b]): Line => ["Men's 4.0", `${a} / ${b}`, 'Exclude']),
    ];
    await chooseFile(dialog, divisionWorkbook(folder, 'xlsx'));
    await openReview(dialog, expected.length);
    expect(await reviewLines(dialog)).toEqual(expected);
    await expect.poll(async () => [await figure(dialog, 'new divisions'), await figure(dialog, 'duplicates')]).toEqual([1, 1]);
    await expect.poll(() => importState(dialog)).toEqual(['Import 4 teams', true]);

    // The same workbook saved as XLS and dropped on the dialog replaces the
    // review with its own, line for line the same.
    const xls = divisionWorkbook(folder, 'biff8');
    const transfer = await page.evaluateHandle(
      ({ name, base64 }) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const data = new DataTransfer();
        data.items.add(new File([bytes], name, { type: 'application/vnd.ms-excel' }));
        return data;
      },
      { name: xls.name, base64: xls.bytes.toString('base64') },
    );
    await dialog.dispatchEvent('dragenter', { dataTransfer: transfer });
    await dialog.dispatchEvent('dragover', { dataTransfer: transfer });
    await dialog.dispatchEvent('drop', { dataTransfer: transfer });
    await dialog.getByText('club-roster.xls', { exact: true }).waitFor();
    await openReview(dialog, expected.length);
    expect(await reviewLines(dialog)).toEqual(expected);

    // Included anyway: the duplicate counts among the ready rows and stays
    // counted as a duplicate.
    await lineAction(dialog, 0).click();
    expect(await lineAction(dialog, 0).innerText()).toBe('Exclude');
    await expect.poll(() => importState(dialog)).toEqual(['Import 5 teams', true]);
    await expect.poll(() => figure(dialog, 'duplicates')).toBe(1);

    await importButton(dialog).click();
    await waitForNotice(page, '5 teams imported.');
    await eventuallyStored(page, (t) => t.teams?.length === 6);
    expect(teamsByDivision(await storedTournament(page))).toEqual({
      'Mixed 3.5': ['Ann Lee / Bo Park', 'Ann Lee / Bo Park', 'Cy Diaz / Di Eng'],
      "Men's 4.0": DIVISION_SHEETS["Men's 4.0"]!.map(([a, b]) => `${a} / ${b}`),
    });
  });

  it('gives an unlabelled list the division chosen on the teams view, after dropping a paste overtaken by it', async () => {
    const page = await session.openDesk();
    await page.clock.install();
    await createTournament(page, { name: 'Ladder Week', date: '2025-06-07' });
    await waitForNotice(page, 'Tournament created.');
    await addDivisions(page, ['Gold', 'Silver']);
    await sidebarButton(page, 'Teams').click();
    await page.locator('.context-bar select').selectOption({ label: 'Silver' });
    await page.getByRole('button', { name: '↥ Import teams' }).click();
    const dialog = importDialog(page);
    expect(await helpText(dialog)).toBe(`${HELP} ${TARGET_HELP('Silver')}`);

    // Rows copied from a spreadsheet are split at the tabs; their own
    // division stays theirs.
    const pasted = dialog.getByRole('textbox', { name: 'Paste teams and divisions' });
    await pasted.fill(PASTED_ROWS);
    await dialog.getByRole('status').filter({ hasText: 'Inspecting pasted rows…' }).waitFor();
    await openReview(dialog, 2);
    expect(await reviewLines(dialog)).toEqual([
      ['Mixed 3.5', 'Nia Oh / Pam Quin', 'Exclude'],
      ['Mixed 3.5', 'Rex Sun / Tia Vo', 'Exclude'],
    ]);
    await expect.poll(() => importState(dialog)).toEqual(['Import 2 teams', true]);

    // A long paste is being inspected when the director chooses the file
    // instead: the file's review is the one that stays, and the paste's
    // never shows. The page's clock is held so that the file is chosen
    // just after the inspection has started, 120 ms after the paste.
    await page.clock.pauseAt(Date.now() + 1_000);
    await pasteInto(pasted, manyPastedRows(4_999));
    await dialog.getByRole('status').filter({ hasText: 'Inspecting pasted rows…' }).waitFor();
    await page.clock.runFor(120);
    await chooseFile(dialog, ladderList(folder));
    const countsSeen = await watchReviewCounts(dialog);
    await page.clock.resume();
    const ladder: Line[] = LADDER.pairs.map(([a, b]) => ['Silver', `${a} / ${b}`, 'Exclude']);
    await openReview(dialog, ladder.length);
    await page.waitForTimeout(2_000);
    expect(await reviewLines(dialog)).toEqual(ladder);
    expect(await countsSeen()).toEqual([ladder.length]);
    expect(await dialog.getByRole('textbox', { name: 'Paste teams and divisions' }).count()).toBe(0);
    await expect.poll(() => figure(dialog, 'new divisions')).toBe(0);

    await importButton(dialog).click();
    await waitForNotice(page, '3 teams imported.');
    await eventuallyStored(page, (t) => t.teams?.length === 3);
    expect(teamsByDivision(await storedTournament(page))).toEqual({
      Gold: [],
      Silver: LADDER.pairs.map(([a, b]) => `${a} / ${b}`),
    });
  });

  it('refuses an export over the limit, forgets a file closed mid-read, offers the template, and reads a printout', async () => {
    const page = await session.openDesk();
    await createTournament(page, { name: 'Fall Open', date: '2025-09-20' });
    await waitForNotice(page, 'Tournament created.');
    await sidebarButton(page, 'Divisions').click();
    await page.locator('.empty-panel').getByRole('button', { name: '↥ Import roster' }).click();
    const dialog = importDialog(page);

    // 12 MB: refused before it is read, with nothing to review.
    await chooseFile(dialog, oversizedExport(folder));
    await expect.poll(() => dialog.getByRole('alert').innerText().catch(() => '')).toBe(TOO_LARGE);
    expect(await reviewSummary(dialog).count()).toBe(0);
    await expect.poll(() => importState(dialog)).toEqual(['Import 0 teams', false]);

    // Back to pasting clears the refusal.
    await dialog.getByRole('button', { name: 'Use pasted text' }).click();
    expect(await dialog.getByRole('alert').count()).toBe(0);
    await dialog.getByRole('textbox', { name: 'Paste teams and divisions' }).waitFor();

    // The template: three lines, no line feed after the last.
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      dialog.getByRole('link', { name: 'Download simple template' }).click(),
    ]);
    expect(download.suggestedFilename()).toBe('teams-template.csv');
    expect(readFileSync(await download.path(), 'utf8')).toBe(TEMPLATE);

    // A large export closed while it is read: the dialog opened again is
    // empty once the reading would have finished, and nothing was imported.
    await chooseFile(dialog, paddedRosterCsv(folder, 'full-season.csv', 10 * 1024 * 1024 - 4096));
    await dialog.getByRole('progressbar', { name: 'Reading file' }).waitFor();
    await dialog.getByRole('button', { name: 'Close import' }).click();
    expect(await importDialog(page).count()).toBe(0);
    await page.locator('.empty-panel').getByRole('button', { name: '↥ Import roster' }).click();
    await page.waitForTimeout(4_000);
    await dialog.getByText('Import a file', { exact: true }).waitFor();
    expect(await reviewSummary(dialog).count()).toBe(0);
    expect(await dialog.getByRole('progressbar').count()).toBe(0);
    await expect.poll(() => importState(dialog)).toEqual(['Import 0 teams', false]);
    expect(await page.locator('.notice', { hasText: 'teams imported.' }).count()).toBe(0);
    expect((await storedTournament(page)).teams).toEqual([]);

    // The desk's own schedule printout: read line by line, its printed
    // division heading is a division and every player on it reaches the
    // review for the director to sort out; nothing is kept on Cancel.
    await chooseFile(dialog, await schedulePrintout(folder, door));
    await reviewSummary(dialog).waitFor();
    await openReview(dialog, (await reviewCount(dialog)) ?? 0);
    expect(await dialog.getByRole('alert').count()).toBe(0);
    const lines = await reviewLines(dialog);
    expect(lines.some(([division]) => division === PRINTED_DIVISION)).toBe(true);
    const teamTexts = lines.map(([, team]) => team).join(' / ');
    for (const player of PRINTED_TEAMS.flatMap((team) => team.split(' / '))) expect(teamTexts).toContain(player);
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    expect(await importDialog(page).count()).toBe(0);
    expect((await storedTournament(page)).teams).toEqual([]);
  });
});
