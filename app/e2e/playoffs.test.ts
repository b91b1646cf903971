// Playoffs from pool play to a finished bracket: the panels that say what
// pool play still needs, the settings row, brackets of eight, four and two
// teams, typed scores that keep only digits, results that advance the
// bracket, a refused pair, a changed semifinal that asks before it clears
// the final, the keyboard's way through the cards, and all of it after a
// reload. A tournament without divisions shows its own panel and export.
import type { Locator, Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import {
  answerNextQuestion,
  eventuallyStored,
  sidebarButton,
  storedTournament,
  useDeskSession,
  waitForNotice,
} from './support/deskPage';

const TOURNAMENT_ID = 't-playoffs';
const DAY = '2025-03-05';

const division = (id: string, name: string, hour: number, playoffTeamCount: number) => ({
  id, tournamentId: TOURNAMENT_ID, name, startTime: `${DAY}T${String(hour).padStart(2, '0')}:00`,
  poolCount: 1, poolRoundCount: 1, gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount,
});

interface PoolPlay {
  teams: Array<{ id: string; divisionId: string; name: string }>;
  pools: Array<{ id: string; divisionId: string; name: string; sortOrder: number }>;
  poolMemberships: Array<{ poolId: string; teamId: string }>;
  matches: Array<Record<string, unknown>>;
}

/**
 * Pools of a division, each a round robin of its teams in listed order. The
 * first `played` matches of the division are in, each won by the team listed
 * first; `timed` gives every match a start time.
 */
function poolPlay(divisionId: string, pools: string[][], played: number, timed = true): PoolPlay {
  const out: PoolPlay = { teams: [], pools: [], poolMemberships: [], matches: [] };
  pools.forEach((names, p) => {
    const poolId = `${divisionId}-pool-${p}`;
    out.pools.push({ id: poolId, divisionId, name: `Pool ${String.fromCharCode(65 + p)}`, sortOrder: p });
    const ids = names.map((name, t) => {
      const id = `${divisionId}-${p}-${t}`;
      out.teams.push({ id, divisionId, name });
      out.poolMemberships.push({ poolId, teamId: id });
      return id;
    });
    ids.forEach((a, i) =>
      ids.slice(i + 1).forEach((b) => {
        const n = out.matches.length;
        out.matches.push({
          id: `${divisionId}-m${n}`, divisionId, matchType: 'pool', poolId, roundNumber: 1, teamAId: a, teamBId: b,
          status: n < played ? 'completed' : 'scheduled',
          ...(timed ? { scheduledStartTime: `${DAY}T14:00:00.000Z`, courtNumber: 1 } : {}),
          ...(n < played ? { scoreA: 11, scoreB: n % 9 } : {}),
        });
      }),
    );
  });
  return out;
}

// In start order: Open (3 of 12 pool matches in), Mixed (all in), Pairs (all
// in), Novice (teams only) and Senior (matches without start times).
const divisions = [
  division('open', 'Open', 9, 2), division('mixed', 'Mixed', 10, 4), division('pairs', 'Pairs', 11, 3),
  division('novice', 'Novice', 12, 2), division('senior', 'Senior', 13, 2),
];
const play = [
  poolPlay('open', [['O1', 'O2', 'O3', 'O4'], ['O5', 'O6', 'O7', 'O8']], 3),
  poolPlay('mixed', [['Ana / Bo', 'Cy / Di', 'Ed / Flo', 'Gus / Hal']], 6),
  poolPlay('pairs', [['Pat', 'Quin', 'Rey']], 3),
  { ...poolPlay('novice', [['N1', 'N2']], 0), pools: [], poolMemberships: [], matches: [] },
  poolPlay('senior', [['S1', 'S2']], 0, false),
];

const record = (id: string, name: string, withDivisions: boolean) => ({
  id, name, date: DAY, location: 'Riverside Courts', courtCount: 4,
  createdAt: '2025-03-01T12:00:00.000Z', updatedAt: id === TOURNAMENT_ID ? '2025-03-02T12:00:00.000Z' : '2025-03-01T12:00:00.000Z',
  divisions: withDivisions ? divisions : [],
  teams: withDivisions ? play.flatMap((p) => p.teams) : [],
  pools: withDivisions ? play.flatMap((p) => p.pools) : [],
  poolMemberships: withDivisions ? play.flatMap((p) => p.poolMemberships) : [],
  matches: withDivisions ? play.flatMap((p) => p.matches) : [],
  playoffMatches: [], standingsDraws: {}, generation: { pools: {} },
});

const STORED = JSON.stringify({
  format: 'courtlark', schemaVersion: 1,
  tournaments: [record(TOURNAMENT_ID, 'Spring Open 2025', true), record('t-empty', 'Winter Ladder', false)],
});

const section = (page: Page, name: string) => page.getByRole('region', { name, exact: true });
const column = (within: Locator, title: string) => within.getByRole('region', { name: title, exact: true });
const cards = (within: Locator) => within.locator('.playoff-card-place');
const columnTitles = (within: Locator) => within.locator('.bracket-column__title').allInnerTexts();

async function openPlayoffs(page: Page): Promise<void> {
  await page.locator('.tournament-card', { hasText: 'Spring Open 2025' }).click();
  await sidebarButton(page, 'Playoffs').click();
  await section(page, 'Open').waitFor();
}

/** What the page has focused: a field's label or a button's text. */
function focused(page: Page): Promise<string> {
  return page.evaluate(() => {
    const element = document.activeElement as HTMLElement | null;
    return element?.getAttribute('aria-label') ?? element?.textContent ?? '';
  });
}

const storedMatches = (t: Record<string, any>, divisionId: string): Array<Record<string, any>> =>
  (t.playoffMatches ?? []).filter((m: any) => m.divisionId === divisionId);

describe('the playoffs view', () => {
  const session = useDeskSession();

  it('builds brackets from pool play and advances them as results are saved', async () => {
    const page = await session.openDesk({ stored: STORED });
    await openPlayoffs(page);

    // The empty panels, the first case that applies to each division.
    const panels: Array<[string, string, string, string[]]> = [
      ['Open', 'Pool play active', '3 of 12 pool matches have scores. If the playoff bracket is built now it will continue to update as more scores are recorded in Enter results.', ['Enter results', 'Generate bracket']],
      ['Mixed', 'Pool play completed', 'Use the final standings to create cross-pool single-elimination playoffs.', ['Generate bracket']],
      ['Novice', 'Set up pool play first', 'Generate pools and matches before creating the playoff bracket.', ['Set up pools']],
      ['Senior', 'Create the pool schedule', 'Schedule the pool matches before entering results and building playoffs.', ['Go to schedule']],
    ];
    for (const [name, heading, text, buttons] of panels) {
      const panel = section(page, name).locator('.empty-panel');
      expect(await panel.getByRole('heading').innerText()).toBe(heading);
      expect(await panel.locator('p').innerText()).toBe(text);
      expect(await panel.getByRole('button').allInnerTexts()).toEqual(buttons);
    }
    // A panel's way to the division's work: Novice has no pools yet.
    await section(page, 'Novice').getByRole('button', { name: 'Set up pools' }).click();
    await page.getByRole('heading', { name: 'Ready to build pools' }).waitFor();
    expect(await page.locator('.context-bar select option:checked').innerText()).toBe('Novice');
    await sidebarButton(page, 'Playoffs').click();

    // Settings row: 0 playoff teams stores 1, which the engine refuses.
    const pairs = section(page, 'Pairs');
    const pairsTeams = pairs.getByLabel('Playoff teams');
    await pairsTeams.fill('0');
    await eventuallyStored(page, (t) => t.divisions?.find((d: any) => d.id === 'pairs')?.playoffTeamCount === 1);
    await pairsTeams.press('Tab');
    expect(await pairsTeams.inputValue()).toBe('1');
    await pairs.getByRole('button', { name: 'Generate bracket' }).click();
    await waitForNotice(page, 'At least two teams are needed to create playoffs.', true);

    // Two teams: one centred "Finals" column.
    await pairsTeams.fill('2');
    await eventuallyStored(page, (t) => t.divisions?.find((d: any) => d.id === 'pairs')?.playoffTeamCount === 2);
    await pairs.getByRole('button', { name: 'Generate bracket' }).click();
    await waitForNotice(page, 'Playoff bracket created.');
    await pairs.getByRole('button', { name: '↻ Regenerate bracket' }).waitFor();
    expect(await columnTitles(pairs)).toEqual(['Finals']);
    const lone = await column(pairs, 'Finals').boundingBox();
    const bracket = await pairs.locator('.bracket').boundingBox();
    expect(Math.abs(lone!.x + lone!.width / 2 - (bracket!.x + bracket!.width / 2))).toBeLessThan(2);
    expect(await cards(pairs).first().innerText()).toMatch(/Pat[\s\S]*Quin/);

    // Eight teams, seeded overall: quarterfinals, semifinals, and the final
    // with the bronze match below it.
    const open = section(page, 'Open');
    const seeding = open.getByLabel('Seeding method', { exact: true });
    expect(await seeding.locator('option').allInnerTexts()).toEqual(['Cross-pool', 'Overall']);
    await seeding.selectOption({ label: 'Overall' });
    await open.getByLabel('Playoff teams').fill('8');
    await eventuallyStored(page, (t) => {
      const stored = t.divisions?.find((d: any) => d.id === 'open');
      return stored?.playoffTeamCount === 8 && stored?.playoffSeedingMethod === 'overall';
    });
    await open.getByRole('button', { name: 'Generate bracket' }).click();
    await waitForNotice(page, 'Playoff bracket created.');
    await column(open, 'Quarterfinals').waitFor();
    expect(await columnTitles(open)).toEqual(['Quarterfinals', 'Semifinals', 'Finals']);
    expect(await cards(column(open, 'Quarterfinals')).count()).toBe(4);
    expect(await cards(column(open, 'Finals')).allInnerTexts()).toEqual([
      expect.stringContaining('Winner of Semifinals 1'),
      expect.stringMatching(/^Bronze\s+Loser of Semifinal 1/),
    ]);
    await eventuallyStored(page, (t) => storedMatches(t, 'open').length === 8);

    // The keyboard goes a → b → the card's button → the next card.
    const quarters = cards(column(open, 'Quarterfinals'));
    await quarters.first().getByRole('spinbutton').first().focus();
    const stops = [await focused(page)];
    for (let press = 0; press < 3; press += 1) {
      await page.keyboard.press('Tab');
      stops.push(await focused(page));
    }
    const labels = async (card: Locator) =>
      Promise.all((await card.getByRole('spinbutton').all()).map((field) => field.getAttribute('aria-label')));
    const [firstA, firstB] = await labels(quarters.first());
    const [secondA] = await labels(quarters.nth(1));
    expect(stops).toEqual([firstA, firstB, 'Save result', secondA]);

    // Four teams: two semifinals, the final and the bronze match.
    const mixed = section(page, 'Mixed');
    await mixed.getByRole('button', { name: 'Generate bracket' }).click();
    await waitForNotice(page, 'Playoff bracket created.');
    await column(mixed, 'Semifinals').waitFor();
    expect(await columnTitles(mixed)).toEqual(['Semifinals', 'Finals']);
    const [semiOne, semiTwo] = [cards(column(mixed, 'Semifinals')).first(), cards(column(mixed, 'Semifinals')).nth(1)];
    const final = cards(column(mixed, 'Finals')).first();
    expect(await semiOne.locator('.playoff-slot__line').allInnerTexts()).toEqual(['Ana', 'Bo', 'Gus', 'Hal']);

    // Only digits stay in a score field.
    const anaScore = semiOne.getByLabel('Ana / Bo score');
    const gusScore = semiOne.getByLabel('Gus / Hal score');
    await anaScore.pressSequentially('1.5');
    expect(await anaScore.inputValue()).toBe('15');
    await anaScore.fill('');
    await anaScore.pressSequentially('-3');
    expect(await anaScore.inputValue()).toBe('3');

    // Typed with the keyboard and saved with Enter: the winner moves on.
    await anaScore.fill('');
    await anaScore.pressSequentially('11');
    await page.keyboard.press('Tab');
    await page.keyboard.type('4');
    expect(await gusScore.inputValue()).toBe('4');
    await page.keyboard.press('Enter');
    await waitForNotice(page, 'Playoff result saved and bracket advanced.');
    // The saved card keeps the focus, on its button; Tab goes on to the next card.
    expect(await focused(page)).toBe('Update result');
    await page.keyboard.press('Tab');
    expect(await focused(page)).toBe('Cy / Di score');
    await final.locator('.playoff-slot__line', { hasText: 'Ana' }).waitFor();
    expect(await final.innerText()).not.toContain('Winner of Semifinals 1');
    expect(await semiOne.locator('.playoff-slot__score').allInnerTexts()).toEqual(['11', '4']);
    expect(await semiOne.locator('.playoff-slot--winner').innerText()).toMatch(/Ana\s+Bo/);
    expect(await semiOne.locator('.playoff-card--completed').count()).toBe(1);

    // A pair that cannot stand is refused and nothing is saved.
    await semiTwo.getByLabel('Cy / Di score').fill('7');
    await semiTwo.getByLabel('Ed / Flo score').fill('7');
    await semiTwo.getByRole('button', { name: 'Save result' }).click();
    await waitForNotice(page, 'Enter two different non-negative whole-number scores.', true);
    expect(storedMatches(await storedTournament(page), 'mixed').find((m) => m.stage === 'Semifinals' && m.bracketPosition === 1)?.status).toBe('scheduled');
    await semiTwo.getByLabel('Cy / Di score').fill('11');
    await semiTwo.getByLabel('Ed / Flo score').fill('9');
    await semiTwo.getByRole('button', { name: 'Save result' }).click();
    await waitForNotice(page, 'Playoff result saved and bracket advanced.');
    await final.getByLabel('Ana / Bo score').fill('11');
    await final.getByLabel('Cy / Di score').fill('5');
    await final.getByRole('button', { name: 'Save result' }).click();
    await eventuallyStored(page, (t) => storedMatches(t, 'mixed').find((m) => m.stage === 'Finals')?.scoreA === 11);

    // A changed semifinal would clear the final: declined, nothing changes.
    await semiOne.getByRole('button', { name: 'Update result' }).click();
    expect(await focused(page)).toBe('Ana / Bo score');
    expect(await anaScore.inputValue()).toBe('11');
    await anaScore.fill('4');
    await gusScore.fill('11');
    const before = await storedTournament(page);
    const declined = answerNextQuestion(page, false);
    await semiOne.getByRole('button', { name: 'Update result' }).click();
    expect(await declined).toBe('Changing this result clears the result of Finals. Continue?');
    // Nothing is to happen, so there is nothing to wait for: give a save
    // that should not come the time it would take.
    await page.waitForTimeout(300);
    expect(storedMatches(await storedTournament(page), 'mixed')).toEqual(storedMatches(before, 'mixed'));
    expect(await anaScore.inputValue()).toBe('4');
    expect(await final.locator('.playoff-slot__score').allInnerTexts()).toEqual(['11', '5']);

    // Accepted: the semifinal changes and the final waits for a new result.
    const accepted = answerNextQuestion(page, true);
    await semiOne.getByRole('button', { name: 'Update result' }).click();
    await accepted;
    await waitForNotice(page, 'Playoff result saved and bracket advanced.');
    await final.getByLabel('Gus / Hal score').waitFor();
    expect(await final.getByLabel('Gus / Hal score').inputValue()).toBe('');
    await eventuallyStored(page, (t) => {
      const matches = storedMatches(t, 'mixed');
      const finalMatch = matches.find((m) => m.stage === 'Finals');
      return matches.some((m) => m.scoreA === 4 && m.scoreB === 11) && finalMatch?.status === 'scheduled' && finalMatch.scoreA === undefined;
    });

    // After a reload every bracket and result is still there.
    await page.reload();
    await openPlayoffs(page);
    expect(await columnTitles(section(page, 'Open'))).toEqual(['Quarterfinals', 'Semifinals', 'Finals']);
    expect(await columnTitles(section(page, 'Pairs'))).toEqual(['Finals']);
    const mixedAgain = section(page, 'Mixed');
    const semiOneAgain = cards(column(mixedAgain, 'Semifinals')).first();
    expect(await semiOneAgain.locator('.playoff-slot__score').allInnerTexts()).toEqual(['4', '11']);
    expect(await semiOneAgain.locator('.playoff-slot--winner').innerText()).toMatch(/Gus\s+Hal/);
    expect(await cards(column(mixedAgain, 'Finals')).first().getByRole('spinbutton').count()).toBe(2);
    expect(await section(page, 'Open').getByLabel('Seeding method', { exact: true }).inputValue()).toBe('overall');

    // One division in scope: its name heads the view.
    await page.locator('.context-bar select').selectOption({ label: 'Mixed' });
    expect(await page.locator('.playoffs-view > .toolbar .toolbar__title').innerText()).toBe('Mixed');
    expect(await page.locator('.playoffs-division').count()).toBe(1);

    // A tournament without divisions: its panel leads to the divisions view,
    // and the page action exports it.
    await page.locator('.sidebar').getByRole('button', { name: '‹ All tournaments' }).click();
    await page.locator('.tournament-card', { hasText: 'Winter Ladder' }).click();
    await sidebarButton(page, 'Playoffs').click();
    await page.getByRole('heading', { name: 'Add a division first' }).waitFor();
    await page.getByText('Set up a division before creating a playoff bracket.').waitFor();
    const downloading = page.waitForEvent('download');
    await page.locator('.playoffs-view').getByRole('button', { name: 'Export' }).click();
    expect((await downloading).suggestedFilename()).toBe('winter-ladder.tournament');
    await page.getByRole('button', { name: 'Go to divisions' }).click();
    await page.getByPlaceholder('New division name').waitFor();
  });
});
