// The rest of the day in the real desktop window, on a scheduled pool of
// four: pool scores typed into their cards (a tie refused and left unsaved),
// the standings that count what was saved, the bracket built from them, a
// semifinal result that sends its winner to the final, and all of it in the
// window's SQLite file.
import { By, until, type WebDriver, type WebElement } from 'selenium-webdriver';
import { describe, expect, it } from 'vitest';
import type { CoreDoor } from '../../src/core/coreModule';
import { invokeWith } from '../../src/core/door';
import {
  button,
  navItem,
  openSeededTournament,
  shown,
  storedTournament,
  useDesktopSession,
  WAIT_MS,
  xpathText,
} from './support/deskSteps';

const TIE = 'A match must have one final winner.';
const TEAMS = ['Ana Ruiz / Bo Chen', 'Cy Dee', 'Eve Fox', 'Gus Hale'];
const DIVISION = 'gold';

/** One pool of four with its round robin scheduled by the core: six matches, four playoff teams. */
function scheduledTournament(door: CoreDoor): Record<string, any> {
  const registered = {
    id: 'club-day', name: 'Club Day 2025', date: '2025-03-05', location: 'Riverside Courts', courtCount: 2,
    createdAt: '2025-03-01T12:00:00.000Z', updatedAt: '2025-03-01T12:00:00.000Z',
    divisions: [{
      id: DIVISION, tournamentId: 'club-day', name: 'Gold', startTime: '2025-03-05T09:00', poolCount: 1,
      poolRoundCount: 3, gameMinutes: 20, minimumRestMinutes: 15, playoffTeamCount: 4,
    }],
    teams: TEAMS.map((name, index) => ({ id: `t${index}`, divisionId: DIVISION, name })),
    pools: [], poolMemberships: [], matches: [], playoffMatches: [], standingsDraws: {}, generation: { pools: {} },
  };
  const divisionIds = [DIVISION];
  const pooled = invokeWith<{ tournament: object }>(door, 'generatePools', { tournament: registered, divisionIds }).tournament;
  const withMatches = invokeWith<object>(door, 'generatePoolMatches', {
    tournament: pooled, divisionIds, allDivisions: true, rebuild: false,
  });
  const built = invokeWith<{ tournament?: Record<string, any>; error?: string }>(door, 'generateSchedule', {
    tournament: withMatches, divisionIds, allDivisions: true,
    plan: { action: 'generate', reasons: [], rebuildPoolMatches: false },
  });
  if (!built.tournament) throw new Error(`the pool was not scheduled: ${built.error}`);
  return built.tournament;
}

const teamName = (id: string) => TEAMS[Number(id.slice(1))] as string;

function resultCard(driver: WebDriver, matchId: string): Promise<WebElement> {
  return driver.wait(until.elementLocated(By.css(`.result-card[data-match-id="${matchId}"]`)), WAIT_MS);
}

function scoreField(within: WebElement, team: string): Promise<WebElement> {
  return within.findElement(By.xpath(`.//input[@aria-label=${xpathText(`${team} score`)}]`));
}

const COMPLETED_CARD = 'result-card--completed';

function untilCompleted(card: WebElement) {
  return async () => (await card.getAttribute('class')).split(/\s+/).includes(COMPLETED_CARD);
}

describe('the tournament day in the desktop window', { timeout: 180_000 }, () => {
  const session = useDesktopSession();
  const { dataFolder } = session;

  it('takes typed pool scores to standings and a bracket that advances, all saved in the file', async () => {
    const seeded = scheduledTournament(session.door());
    const matches: Array<Record<string, any>> = seeded.matches;
    expect(matches).toHaveLength(6);
    const window = await session.openWindow();
    const { driver } = window;
    await openSeededTournament(driver, session.door(), seeded as { id: string; name: string; updatedAt: string });
    await (await navItem(driver, 'Enter results')).click();

    // A tie, typed a key at a time: the card says why and nothing is saved.
    const [tied, ...played] = matches;
    const tiedCard = await resultCard(driver, tied!.id);
    await (await scoreField(tiedCard, teamName(tied!.teamAId))).sendKeys('7');
    await (await scoreField(tiedCard, teamName(tied!.teamBId))).sendKeys('7');
    const alert = await driver.wait(until.elementLocated(By.css(`.result-card[data-match-id="${tied!.id}"] [role="alert"]`)), WAIT_MS);
    expect(await alert.getText()).toBe(TIE);

    // The others: 11 against a single digit, saved as soon as the second
    // score is typed; each card turns completed.
    const scores = new Map<string, [number, number]>();
    for (const [index, match] of played.entries()) {
      const card = await resultCard(driver, match.id);
      const pair: [number, number] = [11, index + 2];
      scores.set(match.id, pair);
      await (await scoreField(card, teamName(match.teamAId))).sendKeys(String(pair[0]));
      await (await scoreField(card, teamName(match.teamBId))).sendKeys(String(pair[1]));
      await driver.wait(untilCompleted(card), WAIT_MS);
    }
    await expect
      .poll(async () => {
        const stored = (await storedTournament(dataFolder)).matches ?? [];
        return stored.filter((match: any) => match.status === 'completed').length;
      }, { timeout: WAIT_MS })
      .toBe(played.length);
    expect(await alert.getText()).toBe(TIE);
    expect(await tiedCard.getAttribute('class')).not.toContain(COMPLETED_CARD);

    // The standings count the five saved matches and list every team.
    await (await navItem(driver, 'Standings')).click();
    const standings = await driver.wait(until.elementLocated(By.css('.standings-card')), WAIT_MS);
    await shown(driver, `${played.length} matches played`);
    const rows = await standings.findElements(By.css('tbody tr'));
    expect(rows).toHaveLength(TEAMS.length);

    // Pool play is still open (the tie): the bracket can be built anyway.
    await (await navItem(driver, 'Playoffs')).click();
    await shown(driver, 'Pool play active');
    await shown(
      driver,
      `${played.length} of ${matches.length} pool matches have scores. If the playoff bracket is built now it will continue to update as more scores are recorded in Enter results.`,
    );
    await (await button(driver, 'Generate bracket')).click();
    await shown(driver, 'Playoff bracket created.');
    const semifinals = await driver.wait(until.elementLocated(By.css('section.bracket-column[aria-label="Semifinals"]')), WAIT_MS);
    const finals = await driver.findElement(By.css('section.bracket-column[aria-label="Finals"]'));
    expect(await finals.getText()).toContain('Winner of Semifinals 1');

    // The first semifinal: its first team wins, and takes its place in the final.
    const semifinal = await semifinals.findElement(By.css('.playoff-card-place'));
    const semifinalId = await semifinal.getAttribute('data-match-id');
    const [fieldA, fieldB] = await semifinal.findElements(By.css('input'));
    const winnerLabel = (await fieldA!.getAttribute('aria-label')).replace(/ score$/, '');
    await fieldA!.sendKeys('11');
    await fieldB!.sendKeys('4');
    await (await semifinal.findElement(By.xpath(".//button[normalize-space(.)='Save result']"))).click();
    await shown(driver, 'Playoff result saved and bracket advanced.');
    await driver.wait(async () => !(await finals.getText()).includes('Winner of Semifinals 1'), WAIT_MS);
    const finalCard = await finals.findElement(By.css('.playoff-card-place'));
    for (const part of winnerLabel.split(' / ')) expect(await finalCard.getText()).toContain(part);

    // The file: five pool results as typed, the tie never stored, and the
    // bracket with the semifinal's winner in the final.
    const finalId = await finalCard.getAttribute('data-match-id');
    await expect
      .poll(async () => {
        const bracket = (await storedTournament(dataFolder)).playoffMatches ?? [];
        return bracket.find((match: any) => match.id === finalId)?.teamAId !== undefined;
      }, { timeout: WAIT_MS })
      .toBe(true);
    const stored = await storedTournament(dataFolder);
    for (const [matchId, [a, b]] of scores) {
      expect(stored.matches.find((match: any) => match.id === matchId)).toMatchObject({ status: 'completed', scoreA: a, scoreB: b });
    }
    const storedTie = stored.matches.find((match: any) => match.id === tied!.id);
    expect(storedTie.status).toBe('scheduled');
    expect(storedTie.scoreA).toBeUndefined();
    expect(storedTie.scoreB).toBeUndefined();

    const bracket: Array<Record<string, any>> = stored.playoffMatches.filter((match: any) => match.divisionId === DIVISION);
    expect(bracket).toHaveLength(4);
    const storedSemifinal = bracket.find((match) => match.id === semifinalId);
    const winnerId = stored.teams.find((team: any) => team.name === winnerLabel)?.id;
    expect(storedSemifinal).toMatchObject({ status: 'completed', scoreA: 11, scoreB: 4, winnerId });
    expect(storedSemifinal!.teamAId).toBe(winnerId);
    expect(bracket.find((match) => match.id === finalId)?.teamAId).toBe(winnerId);
  });
});
