// The import dialog in the real desktop window: a registration export
// chosen from disk, the row without a division given one by the director,
// the teams imported, and the new division and teams in the window's
// SQLite file.
import { By, until, type WebDriver, type WebElement } from 'selenium-webdriver';
import { describe, expect, it } from 'vitest';
import { semicolonRoster, sourceFolder } from '../support/importFiles';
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

function seededTournament() {
  return {
    id: 'spring-classic', name: 'Spring Classic', date: '2025-04-12', location: 'Riverside Courts', courtCount: 4,
    createdAt: '2025-03-01T12:00:00.000Z', updatedAt: '2025-03-01T12:00:00.000Z',
    divisions: [{
      id: 'womens-4', tournamentId: 'spring-classic', name: "Women's 4.0", startTime: '2025-04-12T09:00', poolCount: 2,
      poolRoundCount: 6, gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2,
    }],
    teams: [], pools: [], poolMemberships: [], matches: [], playoffMatches: [], standingsDraws: {}, generation: { pools: {} },
  };
}

const DIALOG = "//*[@role='dialog'][.//*[normalize-space(.)='Import Teams/Divisions']]";

function field(driver: WebDriver, name: string): Promise<WebElement> {
  return driver.wait(until.elementLocated(By.xpath(`${DIALOG}//input[@aria-label=${xpathText(name)}]`)), WAIT_MS);
}

/** The action button on the review line of the source row `row`. */
function lineAction(driver: WebDriver, row: number): Promise<WebElement> {
  return driver.findElement(By.xpath(`${DIALOG}//tr[.//input[@aria-label='Division for row ${row}']]//button`));
}

async function isDisabled(element: WebElement): Promise<boolean> {
  return (await element.getAttribute('disabled')) !== null;
}

describe('the import dialog in the desktop window', { timeout: 120_000 }, () => {
  const session = useDesktopSession();
  const { dataFolder } = session;

  it('reads an export from disk, takes a typed division, and saves the teams in the file', async () => {
    const window = await session.openWindow();
    const { driver } = window;
    await openSeededTournament(driver, session.door(), seededTournament());
    await (await navItem(driver, 'Divisions')).click();
    await (await button(driver, '↥ Import roster')).click();
    const dialog = await driver.wait(until.elementLocated(By.xpath(DIALOG)), WAIT_MS);

    await dialog.findElement(By.css('input[type=file]')).sendKeys(semicolonRoster(sourceFolder()).path);
    const summary = await driver.wait(
      until.elementLocated(By.xpath(`${DIALOG}//summary[contains(normalize-space(.), 'Review teams & divisions')]`)),
      WAIT_MS,
    );
    expect(await summary.getText()).toMatch(/^Review teams & divisions\s*4$/);
    await summary.click();

    // Line 2 had no division: included, it holds the import back until it has one.
    const division = await field(driver, 'Division for row 2');
    expect(await division.getAttribute('value')).toBe('');
    expect(await (await field(driver, 'Team for row 2')).getAttribute('value')).toBe('Gil Hale / Ivy Jones');
    await (await lineAction(driver, 2)).click();
    const importTeams = await button(driver, 'Import 3 teams');
    await driver.wait(async () => isDisabled(importTeams), WAIT_MS);
    await division.sendKeys('Mixed 3.5');
    const ready = await button(driver, 'Import 4 teams');
    await driver.wait(async () => !(await isDisabled(ready)), WAIT_MS);
    await ready.click();
    await shown(driver, '4 teams imported.');
    expect(await driver.findElements(By.xpath(DIALOG))).toHaveLength(0);

    await expect
      .poll(async () => ((await storedTournament(dataFolder)).teams ?? []).length, { timeout: WAIT_MS })
      .toBe(4);
    const stored = await storedTournament(dataFolder);
    const divisionOf = (teamName: string) =>
      stored.divisions.find((candidate: any) => candidate.id === stored.teams.find((team: any) => team.name === teamName)?.divisionId)?.name;
    expect(stored.divisions.map((candidate: any) => candidate.name)).toEqual(["Women's 4.0", 'Mixed 3.5']);
    expect(stored.teams.map((team: any) => [team.name, divisionOf(team.name)])).toEqual([
      ['Gil Hale / Ivy Jones', 'Mixed 3.5'],
      ['Ann Lee / Bo Park', 'Mixed 3.5'],
      ['Cy Diaz / Di Eng', 'Mixed 3.5'],
      ['Fay Gold / Hope Ives', "Women's 4.0"],
    ]);
  });
});
