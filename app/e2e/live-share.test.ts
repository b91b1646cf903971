// Live sharing as a director meets it, in Chromium against the real live
// service: a share started from the overview shows its link and QR code,
// scores typed into the results view reach the service in order, a lost
// connection is waited out and made good, and ending the share revokes it.
// The page is opened on "localhost", and the service takes that host as its
// public origin: the page is on the service's own site, so its requests
// stay relative and the service accepts them.
import { createServer } from 'node:net';
import jsQR from 'jsqr';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FetchedLiveSnapshot, LiveMatch } from '../src/live/liveTypes';
import { launchChromium } from '../tests/support/browser';
import { freshDataFolder, startLiveServer, type RunningServer } from '../tests/support/liveServer';
import {
  addDivisions,
  addTeams,
  answerNextQuestion,
  createTournament,
  sidebarButton,
  waitForNotice,
} from './support/deskPage';

const TEAMS = ['Ana Ruiz', 'Bo Chen', 'Cy Dee', 'Eve Fox'];
const QR_ALT = 'QR code for the live score viewer';

/** A loopback port free a moment ago, for a service that must know its origin before it starts. */
function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const address = probe.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      probe.close(() => resolve(port));
    });
  });
}

interface SharingSession {
  /** The service's origin, as the page and the viewer links name it. */
  origin(): string;
  /** Stops the service and starts it again on the same address with the same share store. */
  restartService(stopped: () => Promise<void>): Promise<void>;
  /** A fresh context with one page on the desk; the page's clock is fake when asked. */
  openDesk(options?: { fakeClock?: boolean }): Promise<Page>;
}

function useSharingSession(): SharingSession {
  let server: RunningServer;
  let browser: Browser;
  let origin = '';
  const contexts: BrowserContext[] = [];

  let options: Parameters<typeof startLiveServer>[0];

  beforeAll(async () => {
    const port = await freePort();
    origin = `http://localhost:${port}`;
    options = { listen: `127.0.0.1:${port}`, dataDir: freshDataFolder(), extraArgs: ['--public-origin', origin] };
    server = await startLiveServer(options);
    browser = await launchChromium();
  });

  afterAll(async () => {
    for (const context of contexts) await context.close().catch(() => undefined);
    await browser?.close();
    await server?.stop();
  });

  return {
    origin: () => origin,
    async restartService(stopped) {
      await server.stop();
      await stopped();
      server = await startLiveServer(options);
    },
    async openDesk({ fakeClock = false } = {}) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
      contexts.push(context);
      const page = await context.newPage();
      page.setDefaultTimeout(10_000);
      if (fakeClock) await page.clock.install();
      await page.goto(`${origin}/`);
      await page.locator('.tournament-list').waitFor();
      return page;
    },
  };
}

/** A tournament with one division, its pool and a schedule, left on the overview. */
async function scheduledTournament(page: Page, name: string): Promise<void> {
  await createTournament(page, { name, date: '2025-05-01', courts: '2' });
  await waitForNotice(page, 'Tournament created.');
  await addDivisions(page, ['Gold']);
  await addTeams(page, 'Gold', TEAMS);
  await sidebarButton(page, 'Pools').click();
  await page.locator('.empty-panel').getByRole('button', { name: 'Generate all pools' }).click();
  await waitForNotice(page, 'Pools generated.');
  await sidebarButton(page, 'Schedule').click();
  await page.locator('.empty-panel').getByRole('button', { name: 'Generate schedule' }).click();
  await waitForNotice(page, 'Pool schedule generated.');
  await sidebarButton(page, 'Overview').click();
}

/** Starts sharing from the welcome card and gives the viewer link once the panel shows it. */
async function startSharing(page: Page): Promise<string> {
  await page.locator('.welcome').getByRole('button', { name: 'Share live scores' }).click();
  const panel = page.getByRole('dialog', { name: 'Live score sharing' });
  await panel.getByRole('img', { name: QR_ALT }).waitFor();
  return panel.getByLabel('Live score viewer link').inputValue();
}

/** The text the panel's QR code holds, read from the image's pixels as a phone's camera would. */
async function qrCodeText(page: Page): Promise<string | null> {
  const pixels = await page.evaluate((alt) => {
    const image = document.querySelector<HTMLImageElement>(`img[alt="${alt}"]`);
    const canvas = document.createElement('canvas');
    const context = canvas.getContext('2d');
    if (!image || !context) return null;
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    context.drawImage(image, 0, 0);
    const { data, width, height } = context.getImageData(0, 0, canvas.width, canvas.height);
    return { data: Array.from(data), width, height };
  }, QR_ALT);
  if (!pixels) return null;
  return jsQR(Uint8ClampedArray.from(pixels.data), pixels.width, pixels.height)?.data ?? null;
}

/** The service's answer to a viewer asking for the share's newest snapshot. */
async function askForShare(origin: string, viewerUrl: string): Promise<Response> {
  const link = new URL(viewerUrl);
  const shareId = encodeURIComponent(link.searchParams.get('live') ?? '');
  return fetch(`${origin}/api/live/shares/${shareId}/snapshot`, {
    headers: { Accept: 'application/json', Authorization: `Bearer ${link.hash.slice(1)}` },
  });
}

/** What a spectator's page would read, straight from the service. */
async function readShare(origin: string, viewerUrl: string): Promise<FetchedLiveSnapshot> {
  const response = await askForShare(origin, viewerUrl);
  if (!response.ok) throw new Error(`The service answered ${response.status}.`);
  return (await response.json()) as FetchedLiveSnapshot;
}

function sharedMatch(fetched: FetchedLiveSnapshot, matchId: string): LiveMatch | undefined {
  return fetched.snapshot.divisions.flatMap((division) => division.matches).find((match) => match.id === matchId);
}

/** Waits until the service holds this match with these scores. */
async function eventuallyShared(origin: string, viewerUrl: string, matchId: string, scores: [number, number]) {
  await expect
    .poll(async () => {
      const match = sharedMatch(await readShare(origin, viewerUrl), matchId);
      return match && [match.scoreA, match.scoreB, match.status];
    }, { timeout: 10_000 })
    .toEqual([...scores, 'complete']);
}

/** The revision of every publication the service accepted, in the order of its answers. */
function acceptedRevisions(page: Page): number[] {
  const revisions: number[] = [];
  page.on('response', (response) => {
    const request = response.request();
    if (request.method() !== 'PUT' || !request.url().endsWith('/snapshot') || !response.ok()) return;
    revisions.push(request.postDataJSON().clientRevision);
  });
  return revisions;
}

/** Types a decided score into the n-th result card and gives the card's match id. */
async function typeScore(page: Page, index: number, scoreA: number, scoreB: number): Promise<string> {
  const card = page.locator('.result-card').nth(index);
  const scores = card.getByRole('spinbutton');
  await scores.nth(0).fill(String(scoreA));
  await scores.nth(1).fill(String(scoreB));
  return (await card.getAttribute('data-match-id')) ?? '';
}

describe('live sharing from the desk', () => {
  const session = useSharingSession();

  it('shares the tournament, publishes each saved score in order, and ends the share', async () => {
    const page = await session.openDesk();
    const origin = session.origin();
    await scheduledTournament(page, 'Spring Smash');

    const viewerUrl = await startSharing(page);
    const panel = page.getByRole('dialog', { name: 'Live score sharing' });
    expect(new URL(viewerUrl).searchParams.get('live')).not.toBe('');
    expect(new URL(viewerUrl).origin).toBe(origin);
    expect(await qrCodeText(page)).toBe(viewerUrl);
    expect(await panel.getByRole('status').innerText()).toBe(
      'Live sharing is active. Updates publish after each local save.',
    );
    expect(await panel.getByText(/^Share expires /).innerText()).toMatch(/^Share expires [A-Z][a-z]{2} \d{1,2}, \d{1,2}:\d\d [AP]M$/);
    const created = await readShare(origin, viewerUrl);
    expect(created.snapshot.tournament.title).toBe('Spring Smash');
    expect(created.snapshot.divisions.map((division) => division.name)).toEqual(['Gold']);

    // Closing only hides the panel; opening it again shows the same share without asking the service.
    await page.keyboard.press('Escape');
    await panel.waitFor({ state: 'detached' });
    const requests: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/api/live/')) requests.push(`${request.method()} ${request.url()}`);
    });
    expect(await startSharing(page)).toBe(viewerUrl);
    expect(requests).toEqual([]);
    await page.locator('.share-backdrop').click({ position: { x: 5, y: 5 } });
    await panel.waitFor({ state: 'detached' });

    // Scores typed one after another: every saved state goes out, numbered in order.
    const revisions = acceptedRevisions(page);
    await sidebarButton(page, 'Enter results').click();
    const first = await typeScore(page, 0, 11, 4);
    const second = await typeScore(page, 1, 9, 11);
    const third = await typeScore(page, 2, 11, 7);
    await eventuallyShared(origin, viewerUrl, third, [11, 7]);
    const shared = await readShare(origin, viewerUrl);
    expect(sharedMatch(shared, first)).toMatchObject({ scoreA: 11, scoreB: 4 });
    expect(sharedMatch(shared, second)).toMatchObject({ scoreA: 9, scoreB: 11 });
    expect(shared.serverSequence).toBeGreaterThan(created.serverSequence);
    expect(revisions.length).toBeGreaterThan(0);
    expect(revisions).toEqual([...revisions].sort((a, b) => a - b));
    expect(new Set(revisions).size).toBe(revisions.length);
    expect(revisions[0]).toBeGreaterThan(1);

    // Ending the share asks first, then revokes it: the link stops working.
    await sidebarButton(page, 'Overview').click();
    await startSharing(page);
    const question = answerNextQuestion(page, true);
    await panel.getByRole('button', { name: 'End sharing' }).click();
    expect(await question).toBe('End live sharing? Viewers will no longer receive this tournament.');
    await waitForNotice(page, 'Live sharing ended.');
    await panel.waitFor({ state: 'detached' });
    expect([404, 410]).toContain((await askForShare(origin, viewerUrl)).status);
  });

  it('waits out a lost connection and sends the newest scores once it returns', async () => {
    const page = await session.openDesk({ fakeClock: true });
    const origin = session.origin();
    await scheduledTournament(page, 'Offline Open');
    const viewerUrl = await startSharing(page);
    await page.keyboard.press('Escape');

    await sidebarButton(page, 'Enter results').click();
    const control = page.locator('.sidebar').getByRole('button', { name: 'Waiting for internet connection' });
    await page.context().setOffline(true);
    const offlineMatch = await typeScore(page, 0, 11, 3);
    // Saved locally at once; the control waits a while before it speaks up.
    await expect.poll(() => page.locator('.result-card').first().getAttribute('class')).toContain('result-card--completed');
    expect(await control.count()).toBe(0);
    await page.clock.fastForward(10_000);
    await control.waitFor();
    expect(await control.isDisabled()).toBe(true);
    expect(await page.getByRole('status').filter({ hasText: 'Waiting for internet connection' }).count()).toBe(1);
    expect(sharedMatch(await readShare(origin, viewerUrl), offlineMatch)?.status).toBe('scheduled');

    await page.context().setOffline(false);
    await eventuallyShared(origin, viewerUrl, offlineMatch, [11, 3]);
    await control.waitFor({ state: 'detached' });

    // The panel tells the same story: publishing is back to normal.
    await sidebarButton(page, 'Overview').click();
    await startSharing(page);
    const panel = page.getByRole('dialog', { name: 'Live score sharing' });
    expect(await panel.getByRole('status').innerText()).toBe(
      'Live sharing is active. Updates publish after each local save.',
    );
    expect(await panel.getByRole('alert').count()).toBe(0);
  });

  it('offers a retry when the service is slow, and the retry sends the newest scores', async () => {
    const page = await session.openDesk({ fakeClock: true });
    const origin = session.origin();
    await scheduledTournament(page, 'Slow Service Cup');
    const viewerUrl = await startSharing(page);
    await page.keyboard.press('Escape');

    // The service holds the next publication without answering.
    let held: (() => Promise<void>) | undefined;
    await page.route('**/api/live/shares/*/snapshot', (route) => {
      if (route.request().method() !== 'PUT') return route.continue();
      held = () => route.abort('connectionreset');
      return undefined;
    });
    await sidebarButton(page, 'Enter results').click();
    const matchId = await typeScore(page, 0, 11, 6);
    await expect.poll(() => held !== undefined).toBe(true);

    const retry = page.locator('.sidebar').getByRole('button', { name: 'Retry publishing live scores' });
    expect(await retry.count()).toBe(0);
    await page.clock.fastForward(10_000);
    await retry.waitFor();
    expect(await retry.isEnabled()).toBe(true);
    // Reached with the Tab key from the tournament's name beside it.
    await page.locator('.sidebar__name').click();
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe(
      'Retry publishing live scores',
    );

    // The held publication fails: the panel says the scores are kept locally.
    await held?.();
    await sidebarButton(page, 'Overview').click();
    await startSharing(page);
    const panel = page.getByRole('dialog', { name: 'Live score sharing' });
    const savedLocally = 'Saved locally. Live sharing will retry when the service is available.';
    await panel.getByRole('alert').filter({ hasText: savedLocally }).waitFor();
    expect(await panel.getByRole('status').innerText()).toBe(savedLocally);
    await page.keyboard.press('Escape');

    // The director retries once the service answers again.
    await page.unroute('**/api/live/shares/*/snapshot');
    await retry.click();
    await eventuallyShared(origin, viewerUrl, matchId, [11, 6]);
    await retry.waitFor({ state: 'detached' });
    await startSharing(page);
    expect(await panel.getByRole('status').innerText()).toBe(
      'Live sharing is active. Updates publish after each local save.',
    );
    expect(await panel.getByRole('alert').count()).toBe(0);
  });

  it('keeps the scores typed while the service is down and sends them through the control once it is back', async () => {
    const page = await session.openDesk();
    const origin = session.origin();
    await scheduledTournament(page, 'Restart Classic');
    const viewerUrl = await startSharing(page);
    await page.keyboard.press('Escape');
    await sidebarButton(page, 'Enter results').click();
    const before = await typeScore(page, 0, 11, 2);
    await eventuallyShared(origin, viewerUrl, before, [11, 2]);

    let during = '';
    const retry = page.locator('.sidebar').getByRole('button', { name: 'Retry publishing live scores' });
    await session.restartService(async () => {
      // With the service gone, the score is saved here and the control offers the retry.
      during = await typeScore(page, 1, 7, 11);
      await retry.waitFor();
    });
    expect(await retry.isEnabled()).toBe(true);
    expect(sharedMatch(await readShare(origin, viewerUrl), during)?.status).toBe('scheduled');

    await retry.click();
    await eventuallyShared(origin, viewerUrl, during, [7, 11]);
    await retry.waitFor({ state: 'detached' });
    expect(sharedMatch(await readShare(origin, viewerUrl), before)).toMatchObject({ scoreA: 11, scoreB: 2 });
  });
});
