// A whole tournament day for three divisions, typed in as a director does:
// divisions with their settings and teams, pools and the schedule, every
// pool result (a tie refused, a saved score changed), standings whose
// three-way tie is settled by a draw that is stored, brackets of four and
// two teams, a pool result that rebuilds a bracket nobody has played yet,
// semifinals and the final, and a changed semifinal that clears the final
// once the director agrees. After a reload everything is still there.
import type { Locator, Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import {
  addTeams,
  answerNextQuestion,
  createTournament,
  eventuallyStored,
  sidebarButton,
  storedTournament,
  useDeskSession,
  waitForNotice,
} from './support/deskPage';

const GOLD = ['Ana / Bo', 'Cy / Di', 'Ed / Flo', 'Gus / Hal'];
const SILVER = ['Ivy', 'Jo', 'Kit'];
const BRONZE = ['Lee', 'Max'];
// Each division in one pool; rounds enough for one full round robin.
const SETTINGS: Array<[string, string]> = [['Gold', '3'], ['Silver', '3'], ['Bronze', '1']];
// Silver's results go round in a circle: every team wins once, 11–9.
const SILVER_BEATS: Record<string, string> = { Ivy: 'Jo', Jo: 'Kit', Kit: 'Ivy' };

const resultCards = (page: Page) => page.locator('.result-card');
const section = (page: Page, name: string) => page.getByRole('region', { name, exact: true });
const column = (within: Locator, title: string) => within.getByRole('region', { name: title, exact: true });
const playoffCards = (within: Locator) => within.locator('.playoff-card-place');

/** The two team names of a results card, read from its fields' names. */
async function cardTeams(card: Locator): Promise<[string, string]> {
  const labels = await card
    .getByRole('spinbutton')
    .evaluateAll((inputs) => inputs.map((input) => input.getAttribute('aria-label') ?? ''));
  const [a = '', b = ''] = labels.map((label) => label.replace(/ score$/, ''));
  return [a, b];
}

/** The scores of a pair in which `winner` (one of the two) wins 11–`losing`. */
function scoresFor(teams: [string, string], winner: string, losing = 9): [string, string] {
  return teams[0] === winner ? ['11', String(losing)] : [String(losing), '11'];
}

async function typeScores(card: Locator, [a, b]: [string, string]): Promise<void> {
  await card.getByRole('spinbutton').nth(0).fill(a);
  await card.getByRole('spinbutton').nth(1).fill(b);
}

function storedPoolMatch(t: Record<string, any>, matchId: string): Record<string, any> | undefined {
  return t.matches?.find((match: any) => match.id === matchId);
}

async function addDivisionsWithSettings(page: Page): Promise<void> {
  await sidebarButton(page, 'Divisions').click();
  const field = page.getByPlaceholder('New division name');
  for (const [index, [name, rounds]] of SETTINGS.entries()) {
    await field.fill(name);
    await field.press('Enter');
    await waitForNotice(page, 'Division added.');
    // A new division is selected, with its settings open.
    const card = page.locator('.division-card[aria-current="true"]');
    await card.getByLabel('Number of pools').fill('1');
    await card.getByLabel('Pool-play rounds').fill(rounds);
    await eventuallyStored(page, (t) => t.divisions?.[index]?.poolCount === 1 && t.divisions[index].poolRoundCount === Number(rounds));
  }
}

describe('a tournament day', () => {
  const session = useDeskSession();

  it('runs from the first team to the final and keeps all of it', async () => {
    const page = await session.openDesk();
    await createTournament(page, { name: 'Summer Slam', date: '2025-06-14', courts: '3' });
    await waitForNotice(page, 'Tournament created.');
    await addDivisionsWithSettings(page);
    await addTeams(page, 'Gold', GOLD);
    await addTeams(page, 'Silver', SILVER);
    await addTeams(page, 'Bronze', BRONZE);

    await sidebarButton(page, 'Pools').click();
    await page.locator('.empty-panel').getByRole('button', { name: 'Generate all pools' }).click();
    await waitForNotice(page, 'Pools generated. (3 divisions.)');
    await sidebarButton(page, 'Schedule').click();
    await page.locator('.empty-panel').getByRole('button', { name: 'Generate schedule' }).click();
    await waitForNotice(page, 'Pool schedule generated.');

    // Results, all divisions: six Gold matches, three Silver, one Bronze.
    await sidebarButton(page, 'Enter results').click();
    await expect.poll(() => resultCards(page).count()).toBe(10);
    const byDivision = async (name: string) => resultCards(page).filter({ hasText: `${name} — ` }).all();
    const gold = await byDivision('Gold');
    const silver = await byDivision('Silver');
    const [bronze] = await byDivision('Bronze');
    expect([gold.length, silver.length, bronze ? 1 : 0]).toEqual([6, 3, 1]);

    // Gold: the earlier team of the list wins, so Ana / Bo is first and
    // Gus / Hal last. The first pair is typed as a tie first, and its saved
    // score is changed afterwards.
    const [firstGold] = gold;
    const firstGoldId = (await firstGold!.getAttribute('data-match-id')) ?? '';
    await typeScores(firstGold!, ['11', '11']);
    expect(await firstGold!.getByRole('alert').innerText()).toBe('A match must have one final winner.');
    await page.waitForTimeout(300);
    expect(storedPoolMatch(await storedTournament(page), firstGoldId)?.status).toBe('scheduled');
    for (const card of gold) {
      const teams = await cardTeams(card);
      const winner = GOLD.find((team) => teams.includes(team)) ?? '';
      await typeScores(card, scoresFor(teams, winner));
    }
    await eventuallyStored(page, (t) => t.matches.filter((m: any) => m.status === 'completed').length === 6);
    const firstTeams = await cardTeams(firstGold!);
    const corrected = scoresFor(firstTeams, GOLD.find((team) => firstTeams.includes(team)) ?? '', 4);
    await typeScores(firstGold!, corrected);
    await eventuallyStored(page, (t) => {
      const match = storedPoolMatch(t, firstGoldId);
      return String(match?.scoreA) === corrected[0] && String(match?.scoreB) === corrected[1];
    });

    for (const card of silver) {
      const teams = await cardTeams(card);
      const winner = teams.find((team) => teams.includes(SILVER_BEATS[team] ?? '')) ?? '';
      await typeScores(card, scoresFor(teams, winner));
    }
    await eventuallyStored(page, (t) => t.matches.filter((m: any) => m.status === 'completed').length === 9);

    // Standings: Gold in list order; Silver all level, its order settled by
    // a stored draw that stays the same.
    await sidebarButton(page, 'Standings').click();
    const goldStandings = section(page, 'Gold');
    await goldStandings.getByText('6 matches played').waitFor();
    expect(await goldStandings.locator('tbody td:nth-child(2)').allInnerTexts()).toEqual(GOLD);
    const silverStandings = section(page, 'Silver');
    await silverStandings.getByText('3 matches played').waitFor();
    const silverRows = silverStandings.locator('tbody tr');
    expect(await silverRows.count()).toBe(3);
    for (const row of await silverRows.all()) {
      expect(await row.locator('td').allInnerTexts()).toEqual([expect.any(String), expect.any(String), '1', '1', '20', '20', '0.0']);
    }
    await eventuallyStored(page, (t) => Object.keys(t.standingsDraws ?? {}).length > 0);
    const silverOrder = await silverStandings.locator('tbody td:nth-child(2)').allInnerTexts();
    expect([...silverOrder].sort()).toEqual([...SILVER].sort());

    // Playoffs: Gold with four teams; Bronze before its only pool match.
    await sidebarButton(page, 'Playoffs').click();
    const goldPlayoffs = section(page, 'Gold');
    expect(await goldPlayoffs.locator('.empty-panel h2').innerText()).toBe('Pool play completed');
    await goldPlayoffs.getByLabel('Playoff teams').fill('4');
    await eventuallyStored(page, (t) => t.divisions?.find((d: any) => d.name === 'Gold')?.playoffTeamCount === 4);
    await goldPlayoffs.getByRole('button', { name: 'Generate bracket' }).click();
    await waitForNotice(page, 'Playoff bracket created.');
    await column(goldPlayoffs, 'Semifinals').waitFor();

    const bronzePlayoffs = section(page, 'Bronze');
    expect(await bronzePlayoffs.locator('.empty-panel p').innerText()).toMatch(/^0 of 1 pool matches have scores\./);
    await bronzePlayoffs.getByRole('button', { name: 'Generate bracket' }).click();
    await waitForNotice(page, 'Playoff bracket created.');
    await column(bronzePlayoffs, 'Finals').waitFor();
    const bronzeFinal = playoffCards(column(bronzePlayoffs, 'Finals')).first();
    const seededSecond = (await bronzeFinal.locator('.playoff-slot__name').nth(1).innerText()).trim();
    expect(BRONZE).toContain(seededSecond);

    // Bronze's pool result, won by the team seeded second: the bracket
    // nobody has played is built again from the new standings.
    await sidebarButton(page, 'Enter results').click();
    const bronzeCard = resultCards(page).filter({ hasText: 'Bronze — ' });
    await typeScores(bronzeCard, scoresFor(await cardTeams(bronzeCard), seededSecond));
    await eventuallyStored(page, (t) => t.matches.every((m: any) => m.status === 'completed'));
    await sidebarButton(page, 'Playoffs').click();
    expect((await bronzeFinal.locator('.playoff-slot__name').first().innerText()).trim()).toBe(seededSecond);

    // Semifinals: 1 v 4 and 2 v 3; the better seed wins each, then the final.
    const semis = playoffCards(column(goldPlayoffs, 'Semifinals'));
    const goldFinal = playoffCards(column(goldPlayoffs, 'Finals')).first();
    const semiOne = semis.nth(0);
    await semiOne.getByLabel('Ana / Bo score').fill('11');
    await semiOne.getByLabel('Gus / Hal score').fill('3');
    await semiOne.getByRole('button', { name: 'Save result' }).click();
    await waitForNotice(page, 'Playoff result saved and bracket advanced.');
    const semiTwo = semis.nth(1);
    await semiTwo.getByLabel('Cy / Di score').fill('11');
    await semiTwo.getByLabel('Ed / Flo score').press('7');
    await page.keyboard.press('Enter');
    await waitForNotice(page, 'Playoff result saved and bracket advanced.');
    await goldFinal.getByLabel('Ana / Bo score').fill('11');
    await goldFinal.getByLabel('Cy / Di score').fill('8');
    await goldFinal.getByRole('button', { name: 'Save result' }).click();
    await eventuallyStored(page, (t) => t.playoffMatches.some((m: any) => m.stage === 'Finals' && m.scoreA === 11 && m.scoreB === 8));
    await expect.poll(() => goldFinal.locator('.playoff-slot--winner').innerText()).toMatch(/Ana\s+Bo/);

    // The first semifinal changed: the director is asked, and the final,
    // which no longer stands, is cleared.
    await semiOne.getByRole('button', { name: 'Update result' }).click();
    await semiOne.getByLabel('Ana / Bo score').fill('5');
    await semiOne.getByLabel('Gus / Hal score').fill('11');
    const asked = answerNextQuestion(page, true);
    await semiOne.getByRole('button', { name: 'Update result' }).click();
    expect(await asked).toBe('Changing this result clears the result of Finals. Continue?');
    await waitForNotice(page, 'Playoff result saved and bracket advanced.');
    await goldFinal.getByLabel('Gus / Hal score').waitFor();
    await eventuallyStored(page, (t) => {
      const final = t.playoffMatches.find((m: any) => m.divisionId === t.divisions[0].id && m.stage === 'Finals');
      return final?.status === 'scheduled' && final.scoreA === undefined;
    });

    // After a reload: results, standings and brackets as they were left.
    const stored = await storedTournament(page);
    await page.reload();
    await page.locator('.tournament-card', { hasText: 'Summer Slam' }).click();
    await sidebarButton(page, 'Enter results').click();
    await expect.poll(() => page.locator('.result-card--completed').count()).toBe(10);
    const again = page.locator(`.result-card[data-match-id="${firstGoldId}"]`).getByRole('spinbutton');
    expect([await again.nth(0).inputValue(), await again.nth(1).inputValue()]).toEqual(corrected);
    await sidebarButton(page, 'Standings').click();
    await section(page, 'Silver').getByText('3 matches played').waitFor();
    expect(await section(page, 'Silver').locator('tbody td:nth-child(2)').allInnerTexts()).toEqual(silverOrder);
    await sidebarButton(page, 'Playoffs').click();
    await column(section(page, 'Gold'), 'Semifinals').waitFor();
    expect(await semiOne.locator('.playoff-slot__score').allInnerTexts()).toEqual(['5', '11']);
    expect(await goldFinal.getByLabel('Gus / Hal score').inputValue()).toBe('');
    expect((await bronzeFinal.locator('.playoff-slot__name').first().innerText()).trim()).toBe(seededSecond);
    expect(await storedTournament(page)).toEqual(stored);
  });
});
