// Live sharing from the real desktop window. The window's page lives at
// app://courtlark and reaches the live service at the build's public origin
// (config/live-service.json), the one origin its content security policy
// lets it call; so the service runs here on exactly that address. A share
// started from the overview shows its viewer link and a QR code that reads
// back as that link, a score typed in the results view reaches the service,
// and ending the share asks first, then revokes it.
import { createServer } from 'node:net';
import jsQR from 'jsqr';
import { By, until, type WebDriver, type WebElement } from 'selenium-webdriver';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { CoreDoor } from '../../src/core/coreModule';
import { invokeWith } from '../../src/core/door';
import { LIVE_PUBLIC_ORIGIN } from '../../src/live/liveServiceAddress';
import type { FetchedLiveSnapshot, LiveMatch } from '../../src/live/liveTypes';
import { startLiveServer, type RunningServer } from '../../tests/support/liveServer';
import { inPage } from './support/desktopWindow';
import { navItem, openSeededTournament, shown, useDesktopSession, WAIT_MS, xpathText } from './support/deskSteps';

const TEAMS = ['Ana Ruiz / Bo Chen', 'Cy Dee', 'Eve Fox', 'Gus Hale'];
const DIVISION = 'gold';
const PANEL = "//section[@role='dialog'][@aria-label='Live score sharing']";
const QR_ALT = 'QR code for the live score viewer';
const ACTIVE = 'Live sharing is active. Updates publish after each local save.';
const END_QUESTION = 'End live sharing? Viewers will no longer receive this tournament.';

interface SeededTournament {
  id: string;
  name: string;
  updatedAt: string;
  matches: Array<{ id: string; teamAId: string; teamBId: string }>;
}

/** One pool of four with its round robin scheduled by the core. */
function scheduledTournament(door: CoreDoor): SeededTournament {
  const registered = {
    id: 'harbour-open', name: 'Harbour Open', date: '2025-06-14', location: 'Harbour Courts', courtCount: 2,
    createdAt: '2025-06-01T12:00:00.000Z', updatedAt: '2025-06-01T12:00:00.000Z',
    divisions: [{
      id: DIVISION, tournamentId: 'harbour-open', name: 'Gold', startTime: '2025-06-14T09:00', poolCount: 1,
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
  const built = invokeWith<{ tournament?: SeededTournament; error?: string }>(door, 'generateSchedule', {
    tournament: withMatches, divisionIds, allDivisions: true,
    plan: { action: 'generate', reasons: [], rebuildPoolMatches: false },
  });
  if (!built.tournament) throw new Error(`the pool was not scheduled: ${built.error}`);
  return built.tournament;
}

/** Fails at once, with the reason, when something else holds the service's address. */
function claimAddress(host: string, port: number): Promise<void> {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', (error: NodeJS.ErrnoException) =>
      reject(new Error(
        `The live service must listen on ${host}:${port}, the public origin the desktop window may call, ` +
          `but that address is not free (${error.code ?? error.message}). Stop whatever listens there and run again.`,
      )),
    );
    probe.listen(port, host, () => probe.close(() => resolve()));
  });
}

/** The service's answer to a viewer asking for the share's newest snapshot. */
function askForShare(viewerUrl: string): Promise<Response> {
  const link = new URL(viewerUrl);
  const shareId = encodeURIComponent(link.searchParams.get('live') ?? '');
  return fetch(`${LIVE_PUBLIC_ORIGIN}/api/live/shares/${shareId}/snapshot`, {
    headers: { Accept: 'application/json', Authorization: `Bearer ${link.hash.slice(1)}` },
  });
}

async function readShare(viewerUrl: string): Promise<FetchedLiveSnapshot> {
  const response = await askForShare(viewerUrl);
  if (!response.ok) throw new Error(`The service answered ${response.status}.`);
  return (await response.json()) as FetchedLiveSnapshot;
}

function sharedMatch(fetched: FetchedLiveSnapshot, matchId: string): LiveMatch | undefined {
  return fetched.snapshot.divisions.flatMap((division) => division.matches).find((match) => match.id === matchId);
}

/** The running share's panel, opened from the welcome card once its QR code is drawn. */
async function openSharePanel(driver: WebDriver): Promise<WebElement> {
  await driver
    .wait(until.elementLocated(By.xpath(`//section[contains(@class,'welcome')]//button[normalize-space(.)='Share live scores']`)), WAIT_MS)
    .click();
  await driver.wait(until.elementLocated(By.xpath(`${PANEL}//img[@alt=${xpathText(QR_ALT)}]`)), WAIT_MS);
  return driver.findElement(By.xpath(PANEL));
}

/** The text field that the label names. */
function labelledField(within: WebElement, label: string): Promise<WebElement> {
  return within.findElement(By.xpath(`.//input[@id=//label[normalize-space(.)=${xpathText(label)}]/@for]`));
}

/** What the panel's QR code says, read from the pixels the window drew. */
async function readQrCode(driver: WebDriver): Promise<string | undefined> {
  const drawn = await inPage<{ width: number; height: number; rgba: string; pageError?: string }>(
    driver,
    `const image = document.querySelector(args[0]);
     await image.decode();
     const canvas = document.createElement('canvas');
     canvas.width = image.naturalWidth;
     canvas.height = image.naturalHeight;
     const context = canvas.getContext('2d');
     context.drawImage(image, 0, 0);
     const bytes = context.getImageData(0, 0, canvas.width, canvas.height).data;
     let text = '';
     for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
     return { width: canvas.width, height: canvas.height, rgba: btoa(text) };`,
    `.share-panel img[alt="${QR_ALT}"]`,
  );
  if (drawn.pageError !== undefined) throw new Error(drawn.pageError);
  const pixels = new Uint8ClampedArray(Buffer.from(drawn.rgba, 'base64'));
  return jsQR(pixels, drawn.width, drawn.height)?.data;
}

/** The window's open yes/no question; the typings of selenium-webdriver here carry no prompts. */
interface OpenQuestion {
  getText(): Promise<string>;
  accept(): Promise<void>;
}

async function openQuestion(driver: WebDriver): Promise<OpenQuestion> {
  const prompting = driver as unknown as { switchTo(): { alert(): Promise<OpenQuestion> } };
  const question = await driver.wait(() => prompting.switchTo().alert().catch(() => undefined), WAIT_MS, 'no question was asked');
  if (!question) throw new Error('no question was asked');
  return question;
}

function untilGone(driver: WebDriver, xpath: string) {
  return driver.wait(async () => (await driver.findElements(By.xpath(xpath))).length === 0, WAIT_MS, `${xpath} stayed`);
}

describe('live sharing in the desktop window', { timeout: 180_000 }, () => {
  const session = useDesktopSession();
  let server: RunningServer | undefined;

  beforeAll(async () => {
    const { hostname, port } = new URL(LIVE_PUBLIC_ORIGIN);
    await claimAddress(hostname, Number(port));
    server = await startLiveServer({ listen: `${hostname}:${port}` });
  });

  afterAll(async () => {
    await server?.stop();
  });

  it('shares the open tournament, publishes a typed score, and ends the share', async () => {
    expect(server?.origin).toBe(LIVE_PUBLIC_ORIGIN);
    const seeded = scheduledTournament(session.door());
    const { driver } = await session.openWindow();
    await openSeededTournament(driver, session.door(), seeded);

    // The trigger creates the share: its link, and a QR code that says the same.
    let panel = await openSharePanel(driver);
    const viewerUrl = await (await labelledField(panel, 'Live score viewer link')).getAttribute('value');
    const link = new URL(viewerUrl);
    expect(link.origin).toBe(LIVE_PUBLIC_ORIGIN);
    expect(link.searchParams.get('live')).toMatch(/.+/);
    expect(link.hash.length).toBeGreaterThan(1);
    expect(await readQrCode(driver)).toBe(viewerUrl);
    expect(await panel.findElement(By.xpath(".//*[@role='status']")).getText()).toBe(ACTIVE);
    const created = await readShare(viewerUrl);
    expect(created.snapshot.tournament.title).toBe('Harbour Open');
    expect(created.snapshot.divisions.map((division) => division.name)).toEqual(['Gold']);

    // A score typed into its card goes out after the save.
    await panel.findElement(By.xpath(".//button[@aria-label='Close live sharing']")).click();
    await untilGone(driver, PANEL);
    await (await navItem(driver, 'Enter results')).click();
    const match = seeded.matches[0]!;
    const card = await driver.wait(until.elementLocated(By.css(`.result-card[data-match-id="${match.id}"]`)), WAIT_MS);
    const teamName = (id: string) => TEAMS[Number(id.slice(1))] ?? '';
    await card.findElement(By.xpath(`.//input[@aria-label=${xpathText(`${teamName(match.teamAId)} score`)}]`)).sendKeys('11');
    await card.findElement(By.xpath(`.//input[@aria-label=${xpathText(`${teamName(match.teamBId)} score`)}]`)).sendKeys('6');
    await expect
      .poll(async () => {
        const shared = sharedMatch(await readShare(viewerUrl), match.id);
        return shared && [shared.scoreA, shared.scoreB, shared.status];
      }, { timeout: WAIT_MS })
      .toEqual([11, 6, 'complete']);
    const published = await readShare(viewerUrl);
    expect(published.serverSequence).toBeGreaterThan(Math.max(1, created.serverSequence));

    // Ending the share asks first; once accepted the link stops working.
    await (await navItem(driver, 'Overview')).click();
    panel = await openSharePanel(driver);
    await (await panel.findElement(By.xpath(".//button[normalize-space(.)='End sharing']"))).click();
    const question = await openQuestion(driver);
    expect(await question.getText()).toBe(END_QUESTION);
    await question.accept();
    await shown(driver, 'Live sharing ended.');
    await untilGone(driver, PANEL);
    expect([404, 410]).toContain((await askForShare(viewerUrl)).status);
  });
});
