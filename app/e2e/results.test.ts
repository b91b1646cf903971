// Entering pool results as a director does: scores typed into the cards of
// a generated schedule are saved as soon as a pair is decided, the card's
// message says what is wrong with a pair, the round filter narrows the
// cards, a keyboard-only pass moves from field to field and card to card
// while each result is saved, and everything is there after a reload.
import type { Locator, Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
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

const TIE = 'A match must have one final winner.';
const NOT_WHOLE = 'Enter two non-negative whole-number scores.';
// Two pools of three, six rounds: one match per pool in each round.
const GOLD = ['Ana Ruiz / Bo Chen', 'Cy Dee', 'Eve Fox', 'Gus Hale', 'Ida Jones', 'Kai Lund'];
// Two pools of two, six rounds.
const SILVER = ['Lou Moss', 'Max Ng', 'Ola Park', 'Pia Quinn'];

const cards = (page: Page) => page.locator('.result-card');
const fields = (card: Locator) => card.getByRole('spinbutton');

async function matchIdOf(card: Locator): Promise<string> {
  return (await card.getAttribute('data-match-id')) ?? '';
}

function storedMatch(t: Record<string, any>, matchId: string): Record<string, any> | undefined {
  return t.matches?.find((match: any) => match.id === matchId);
}

/** Waits until storage holds the match with these scores, completed. */
function eventuallyScored(page: Page, matchId: string, scoreA: number, scoreB: number): Promise<void> {
  return eventuallyStored(page, (t) => {
    const match = storedMatch(t, matchId);
    return match?.status === 'completed' && match.scoreA === scoreA && match.scoreB === scoreB;
  });
}

/** The accessible name of the focused element. */
function focusedLabel(page: Page): Promise<string | null> {
  return page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? null);
}

describe('entering results', () => {
  const session = useDeskSession();

  it('saves each decided pair as it is typed, explains the others, and keeps the results', async () => {
    const page = await session.openDesk();
    await createTournament(page, { name: 'Results Cup', date: '2025-03-05', courts: '4' });
    await waitForNotice(page, 'Tournament created.');

    // No divisions: the header leads on to the standings.
    await sidebarButton(page, 'Enter results').click();
    await page.getByRole('heading', { name: 'No matches waiting for results' }).waitFor();
    await page.getByRole('button', { name: 'Standings →' }).click();
    expect(await sidebarButton(page, 'Standings').getAttribute('aria-current')).toBe('page');

    await addDivisions(page, ['Gold', 'Silver']);
    await addTeams(page, 'Gold', GOLD);
    await addTeams(page, 'Silver', SILVER);
    await sidebarButton(page, 'Pools').click();
    await page.locator('.empty-panel').getByRole('button', { name: 'Generate all pools' }).click();
    await waitForNotice(page, 'Pools generated. (2 divisions.)');

    // Pools without a schedule: the empty panel leads to the schedule.
    await sidebarButton(page, 'Enter results').click();
    await page.getByText('Generate and schedule pool matches first.').waitFor();
    await page.getByRole('button', { name: 'Go to schedule' }).click();
    await page.locator('.empty-panel').getByRole('button', { name: 'Generate schedule' }).click();
    await waitForNotice(page, 'Pool schedule generated.');

    await sidebarButton(page, 'Enter results').click();
    await page.getByRole('heading', { name: 'All Divisions' }).waitFor();
    const round = page.getByLabel('Round', { exact: true });
    expect(await round.locator('option').allInnerTexts()).toEqual([
      'All rounds', 'Round 1', 'Round 2', 'Round 3', 'Round 4', 'Round 5', 'Round 6',
    ]);
    expect(await cards(page).count()).toBe(24);

    // A card: court and time, each player on a line, fields named by team.
    const paired = cards(page).filter({ has: page.getByLabel('Ana Ruiz / Bo Chen score') }).first();
    expect(await paired.locator('.result-card__line').allInnerTexts()).toEqual(
      expect.arrayContaining(['Ana Ruiz', 'Bo Chen']),
    );
    expect(await paired.locator('.result-card__top').innerText()).toMatch(/^Court [1-4]\s+\d{1,2}:\d\d [AP]M$/);
    expect(await paired.locator('.result-card__meta').innerText()).toMatch(/^Gold — Pool [AB] · Round [1-6]$/);

    // A tie says so and saves nothing; breaking it saves at once.
    const first = cards(page).first();
    const firstId = await matchIdOf(first);
    const [firstA, firstB] = [fields(first).nth(0), fields(first).nth(1)];
    await firstA.fill('11');
    await firstB.fill('11');
    expect(await first.getByRole('alert').innerText()).toBe(TIE);
    await page.waitForTimeout(300);
    expect(storedMatch(await storedTournament(page), firstId)?.status).toBe('scheduled');
    await firstB.fill('9');
    await eventuallyScored(page, firstId, 11, 9);
    expect(await first.getByRole('alert').count()).toBe(0);
    await expect.poll(() => first.getAttribute('class')).toContain('result-card--completed');

    // A fraction: nothing shows while the other field is empty.
    const second = cards(page).nth(1);
    const secondId = await matchIdOf(second);
    const [secondA, secondB] = [fields(second).nth(0), fields(second).nth(1)];
    await secondA.fill('1.5');
    expect(await second.getByRole('alert').count()).toBe(0);
    await secondA.fill('');
    await secondB.fill('9');
    await secondA.fill('1.5');
    expect(await second.getByRole('alert').innerText()).toBe(NOT_WHOLE);

    // "11" typed after "1": 1 is saved first, then 11.
    await secondA.fill('');
    expect(await second.getByRole('alert').count()).toBe(0);
    await secondA.press('1');
    await eventuallyScored(page, secondId, 1, 9);
    await secondA.press('1');
    await eventuallyScored(page, secondId, 11, 9);
    expect(await secondA.inputValue()).toBe('11');

    // The schedule shows the saved result as completed.
    await sidebarButton(page, 'Schedule').click();
    await page.getByLabel('Display', { exact: true }).selectOption('all');
    expect(await page.locator(`.schedule-row[data-match-id="${firstId}"] .pill`).innerText()).toBe('Completed');

    // The round filter; another division starts again from all rounds.
    await sidebarButton(page, 'Enter results').click();
    await round.selectOption({ label: 'Round 2' });
    await expect.poll(() => cards(page).count()).toBe(4);
    for (const meta of await page.locator('.result-card__meta').allInnerTexts()) expect(meta).toMatch(/ · Round 2$/);
    await page.locator('.context-bar select').selectOption({ label: 'Silver' });
    expect(await round.inputValue()).toBe('all');
    expect(await round.locator('option:checked').innerText()).toBe('All rounds');
    await expect.poll(() => cards(page).count()).toBe(12);

    // Keyboard only, on Gold's last round (nothing typed there yet):
    // a → b → the next card's a, each pair saved while the director keeps
    // typing; a save moves neither the focus nor the caret.
    await page.locator('.context-bar select').selectOption({ label: 'Gold' });
    await expect.poll(() => cards(page).count()).toBe(12);
    const [lateOne, lateTwo] = [cards(page).nth(10), cards(page).nth(11)];
    for (const card of [lateOne, lateTwo]) {
      expect(await fields(card).evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value))).toEqual(['', '']);
    }
    const [oneId, twoId] = [await matchIdOf(lateOne), await matchIdOf(lateTwo)];
    const oneLabels = await fields(lateOne).evaluateAll((inputs) => inputs.map((input) => input.getAttribute('aria-label')));
    const twoLabels = await fields(lateTwo).evaluateAll((inputs) => inputs.map((input) => input.getAttribute('aria-label')));
    await fields(lateOne).nth(0).focus();
    await page.keyboard.type('11');
    await page.keyboard.press('Tab');
    expect(await focusedLabel(page)).toBe(oneLabels[1]);
    await page.keyboard.type('1');
    await eventuallyScored(page, oneId, 11, 1);
    expect(await focusedLabel(page)).toBe(oneLabels[1]);
    await page.keyboard.type('0');
    await eventuallyScored(page, oneId, 11, 10);
    expect(await fields(lateOne).nth(1).inputValue()).toBe('10');
    await page.keyboard.press('Tab');
    expect(await focusedLabel(page)).toBe(twoLabels[0]);
    await page.keyboard.type('3');
    await page.keyboard.press('Tab');
    expect(await focusedLabel(page)).toBe(twoLabels[1]);
    await page.keyboard.type('11');
    await eventuallyScored(page, twoId, 3, 11);
    await expect.poll(() => lateTwo.getAttribute('class')).toContain('result-card--completed');

    // After a reload the saved scores show in their cards, completed.
    await page.reload();
    await page.locator('.tournament-card', { hasText: 'Results Cup' }).click();
    await sidebarButton(page, 'Enter results').click();
    for (const [matchId, a, b] of [[firstId, '11', '9'], [secondId, '11', '9'], [oneId, '11', '10'], [twoId, '3', '11']]) {
      const card = page.locator(`.result-card[data-match-id="${matchId}"]`);
      expect(await fields(card).nth(0).inputValue()).toBe(a);
      expect(await fields(card).nth(1).inputValue()).toBe(b);
      expect(await card.getAttribute('class')).toContain('result-card--completed');
    }
    expect(await page.locator('.result-card--completed').count()).toBe(4);
  });
});
