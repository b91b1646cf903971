// The live viewer as a spectator meets it, in Chromium against the real live
// service: a director shares a tournament from the desk in one browser
// context, a spectator opens the viewer link on a phone-sized screen in
// another, and sees each typed score arrive, the share end or expire, the
// service restart under it, and a page that never scrolls sideways. An
// invalid link asks the service nothing.
// As in the desk's sharing test, the page is on "localhost" and the service
// takes that host as its public origin, so the page's requests stay relative.
import { createServer } from 'node:net';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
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

const PHONE = { width: 390, height: 844 };
const TEAMS = [
  'Ana Ruiz / Bo Chen',
  'Cy Dee / Eve Fox',
  'Maximiliana Oyelaran-Featherstonehaugh / Bartholomew Quackenbush-Ravenscroft',
  'Gil Ho / Ida Jo',
];
const SHARE_TRIGGER = 'Share live scores';
const SHARE_PANEL = 'Live score sharing';
// A share of the short-lived service ends this many seconds after the desk
// starts it: long enough for a phone to open the link and go live first.
const SHORT_SHARE_LIFETIME_SECONDS = 6;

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

let server: RunningServer;
let serverOptions: Parameters<typeof startLiveServer>[0];
let browser: Browser;
let origin = '';
const contexts: BrowserContext[] = [];

/** A service on a port of its own that names http://localhost:PORT as its public origin. */
async function startService(extraArgs: string[] = []): Promise<{ origin: string; options: typeof serverOptions }> {
  const port = await freePort();
  const at = `http://localhost:${port}`;
  return {
    origin: at,
    options: { listen: `127.0.0.1:${port}`, dataDir: freshDataFolder(), extraArgs: ['--public-origin', at, ...extraArgs] },
  };
}

beforeAll(async () => {
  const service = await startService();
  origin = service.origin;
  serverOptions = service.options;
  server = await startLiveServer(serverOptions);
  browser = await launchChromium();
});

/** Stops the service and starts it again on the same address with the same share store. */
async function restartService(stopped: () => Promise<void>): Promise<void> {
  await server.stop();
  await stopped();
  server = await startLiveServer(serverOptions);
}

afterAll(async () => {
  for (const context of contexts) await context.close().catch(() => undefined);
  await browser?.close();
  await server?.stop();
});

async function newPage(viewport: { width: number; height: number }, mobile = false): Promise<Page> {
  const context = await browser.newContext({ viewport, isMobile: mobile, hasTouch: mobile, locale: 'en-US' });
  contexts.push(context);
  const page = await context.newPage();
  page.setDefaultTimeout(10_000);
  return page;
}

/** A desk with one scheduled division, sharing it; gives the desk's page and the viewer link. */
async function sharedTournament(name: string, at = origin): Promise<{ desk: Page; viewerUrl: string }> {
  const desk = await newPage({ width: 1280, height: 860 });
  await desk.goto(`${at}/`);
  await desk.locator('.tournament-list').waitFor();
  await createTournament(desk, { name, date: '2025-05-01', courts: '2' });
  await waitForNotice(desk, 'Tournament created.');
  await addDivisions(desk, ['Gold']);
  await addTeams(desk, 'Gold', TEAMS);
  await sidebarButton(desk, 'Pools').click();
  await desk.locator('.empty-panel').getByRole('button', { name: 'Generate all pools' }).click();
  await waitForNotice(desk, 'Pools generated.');
  await sidebarButton(desk, 'Schedule').click();
  await desk.locator('.empty-panel').getByRole('button', { name: 'Generate schedule' }).click();
  await waitForNotice(desk, 'Pool schedule generated.');
  await sidebarButton(desk, 'Overview').click();
  await desk.locator('.welcome').getByRole('button', { name: SHARE_TRIGGER }).click();
  const panel = desk.getByRole('dialog', { name: SHARE_PANEL });
  const viewerUrl = await panel.getByLabel('Live score viewer link').inputValue();
  await desk.keyboard.press('Escape');
  await panel.waitFor({ state: 'detached' });
  return { desk, viewerUrl };
}

/** The viewer on a phone, showing the shared tournament live. */
async function openViewer(viewerUrl: string): Promise<Page> {
  const viewer = await newPage(PHONE, true);
  await viewer.goto(viewerUrl);
  await connectionStatus(viewer, 'Live');
  return viewer;
}

/** Waits until the hidden status region announces this connection state. */
async function connectionStatus(viewer: Page, text: string): Promise<void> {
  await viewer.locator('header').getByRole('status').filter({ hasText: new RegExp(`^${text}$`) }).waitFor({
    state: 'attached',
  });
}

/** Types both scores of the desk's n-th result card and gives the card's match id. */
/** A share that ended or expired: the open page keeps its scores, says why and offers nothing to retry. */
async function expectFinalState(viewer: Page, cards: number, message: string, control: string): Promise<void> {
  expect(await viewer.getByRole('status').filter({ hasText: message }).count()).toBe(1);
  const button = viewer.getByRole('button', { name: control });
  expect(await button.isVisible()).toBe(true);
  expect(await button.isDisabled()).toBe(true);
  expect(await viewer.locator('[data-match-id]').count()).toBe(cards);
}

/** The link opened after the share's end: the service's answer, and no retry. */
async function openAfterTheEnd(viewerUrl: string, status: string): Promise<Page> {
  const late = await newPage(PHONE, true);
  await late.goto(viewerUrl);
  await connectionStatus(late, status);
  expect(await late.getByRole('heading', { name: 'This live share is not available' }).count()).toBe(1);
  expect(await late.getByRole('button', { name: 'Retry connection' }).isDisabled()).toBe(true);
  return late;
}

async function typeScore(desk: Page, index: number, scoreA: number, scoreB: number): Promise<string> {
  const card = desk.locator('.result-card').nth(index);
  const scores = card.getByRole('spinbutton');
  await scores.nth(0).fill(String(scoreA));
  await scores.nth(1).fill(String(scoreB));
  return (await card.getAttribute('data-match-id')) ?? '';
}

/** The two scores a match card shows, side A then side B. */
async function shownScores(viewer: Page, matchId: string): Promise<string[]> {
  const card = viewer.locator(`[data-match-id="${matchId}"]`);
  return card.getByLabel(/ score$/).allInnerTexts();
}

/** Opens the division and then its pools, which the division's first press leaves closed. */
async function openGold(viewer: Page): Promise<void> {
  await viewer.getByRole('button', { name: 'Expand Gold' }).click();
  const pools = viewer.getByRole('button', { name: /^Pool / });
  await pools.first().waitFor();
  for (const pool of await pools.all()) {
    expect(await pool.getAttribute('aria-expanded')).toBe('false');
    await pool.click();
  }
  await expect.poll(() => viewer.locator('[data-match-id]').count()).toBeGreaterThan(0);
}

function overflowsSideways(viewer: Page): Promise<boolean> {
  return viewer.evaluate(() => (document.scrollingElement?.scrollWidth ?? 0) > window.innerWidth);
}

describe('the live viewer', () => {
  it('shows the shared tournament and each typed score as the desk saves it', async () => {
    const { desk, viewerUrl } = await sharedTournament('Spring Smash');
    const viewer = await openViewer(viewerUrl);

    expect(await viewer.title()).toBe('Spring Smash · Live scores · Courtlark');
    expect(await viewer.locator('meta[name="robots"]').getAttribute('content')).toBe('noindex, nofollow');
    expect(await viewer.getByRole('heading', { level: 1 }).innerText()).toBe('Spring Smash');
    expect(await viewer.getByText('May 1, 2025').count()).toBe(1);
    const statusLine = viewer.getByRole('status').filter({ hasText: /^Showing / });
    expect(await statusLine.innerText()).toBe('Showing 12 of 12 matches · All divisions · All matches');
    // The live control is out of sight while all is well.
    expect(await viewer.getByRole('button', { name: 'Refresh live scores' }).isVisible()).toBe(false);

    // With "All divisions" the division starts closed; the spectator opens it.
    const expand = viewer.getByRole('button', { name: 'Expand Gold' });
    expect(await expand.getAttribute('aria-expanded')).toBe('false');
    await openGold(viewer);
    const collapse = viewer.getByRole('button', { name: 'Collapse Gold' });
    expect(await collapse.getAttribute('aria-expanded')).toBe('true');
    expect(await viewer.locator('[data-match-id]').count()).toBe(12);

    await sidebarButton(desk, 'Enter results').click();
    const first = await typeScore(desk, 0, 11, 4);
    await expect.poll(() => shownScores(viewer, first), { timeout: 10_000 }).toEqual(['11', '4']);
    const second = await typeScore(desk, 1, 9, 11);
    await expect.poll(() => shownScores(viewer, second), { timeout: 10_000 }).toEqual(['9', '11']);
    expect(await viewer.locator(`[data-match-id="${first}"]`).getByText('Completed').count()).toBe(1);
    await connectionStatus(viewer, 'Live');

    // The filters narrow what is shown; the status line says how.
    await viewer.getByRole('radio', { name: 'Completed' }).check();
    await expect.poll(() => statusLine.innerText()).toBe('Showing 2 of 12 matches · All divisions · Completed');
    await viewer.getByRole('textbox', { name: 'Filter matches by player name' }).fill('  zzz ');
    await viewer.getByRole('heading', { name: 'No matching names' }).first().waitFor();
    expect(await viewer.getByText('No completed matches for “zzz” using the above filters.').count()).toBe(1);
    await viewer.getByRole('button', { name: 'Clear player or team search' }).click();
    await expect.poll(() => statusLine.innerText()).toBe('Showing 2 of 12 matches · All divisions · Completed');
  });

  it('shows the ended share, keeps the last scores and offers no retry', async () => {
    const { desk, viewerUrl } = await sharedTournament('Closing Cup');
    const viewer = await openViewer(viewerUrl);
    await openGold(viewer);
    const cards = await viewer.locator('[data-match-id]').count();

    await desk.locator('.welcome').getByRole('button', { name: SHARE_TRIGGER }).click();
    const panel = desk.getByRole('dialog', { name: SHARE_PANEL });
    const question = answerNextQuestion(desk, true);
    await panel.getByRole('button', { name: 'End sharing' }).click();
    await question;
    await waitForNotice(desk, 'Live sharing ended.');

    await connectionStatus(viewer, 'Ended');
    await expectFinalState(viewer, cards, 'The organizer ended live sharing.', 'Live score sharing ended');

    // Opened again, the link finds the share gone.
    await openAfterTheEnd(viewerUrl, 'Ended');
  });

  it('keeps the last scores through a service restart, reconnects by itself and catches up', async () => {
    const { desk, viewerUrl } = await sharedTournament('Restart Open');
    const viewer = await openViewer(viewerUrl);
    const streams: string[] = [];
    viewer.on('websocket', (socket) => streams.push(socket.url()));
    await openGold(viewer);
    const cards = await viewer.locator('[data-match-id]').count();
    await sidebarButton(desk, 'Enter results').click();
    const before = await typeScore(desk, 0, 11, 3);
    await expect.poll(() => shownScores(viewer, before), { timeout: 10_000 }).toEqual(['11', '3']);

    let during = '';
    const resend = desk.locator('.sidebar').getByRole('button', { name: 'Retry publishing live scores' });
    await restartService(async () => {
      // The stream is gone: the phone says it is reconnecting and keeps what it showed.
      await connectionStatus(viewer, 'Reconnecting');
      expect(await shownScores(viewer, before)).toEqual(['11', '3']);
      expect(await viewer.locator('[data-match-id]').count()).toBe(cards);
      // Meanwhile the director types the next score, which stays on the desk for now.
      during = await typeScore(desk, 1, 8, 11);
      await resend.waitFor();
    });
    expect(await shownScores(viewer, during)).toEqual(['—', '—']);

    // Back up, the director sends the waiting score; the spectator touches nothing.
    await resend.click();
    await expect.poll(() => shownScores(viewer, during), { timeout: 20_000 }).toEqual(['8', '11']);
    await connectionStatus(viewer, 'Live');
    expect(await shownScores(viewer, before)).toEqual(['11', '3']);
    expect(streams.length).toBeGreaterThan(0);
    expect(await viewer.getByRole('button', { name: 'Refresh live scores' }).isVisible()).toBe(false);
  }, 60_000);

  it('shows a share that outlived its time as expired, with no retry', async () => {
    const service = await startService(['--share-lifetime', String(SHORT_SHARE_LIFETIME_SECONDS)]);
    const shortLived = await startLiveServer(service.options);
    try {
      const { viewerUrl } = await sharedTournament('Sunset Shootout', service.origin);
      const viewer = await openViewer(viewerUrl);
      await openGold(viewer);
      const cards = await viewer.locator('[data-match-id]').count();

      // The stream tells the open page when the share's time is up; the scores stay.
      await viewer.locator('header').getByRole('status').filter({ hasText: /^Expired$/ }).waitFor({
        state: 'attached',
        timeout: (SHORT_SHARE_LIFETIME_SECONDS + 10) * 1000,
      });
      await expectFinalState(viewer, cards, 'This live score share has expired.', 'Live score share expired');

      // Opened afterwards, the link gets the service's own word for it and nothing to retry.
      const late = await openAfterTheEnd(viewerUrl, 'Expired');
      expect(await late.getByText('This live share has expired.', { exact: true }).count()).toBe(1);
      const lateControl = late.getByRole('button', { name: 'Live score share expired' });
      expect(await lateControl.isVisible()).toBe(true);
      expect(await lateControl.isDisabled()).toBe(true);
    } finally {
      await shortLived.stop();
    }
  }, 60_000);

  it('says an invalid link is invalid without asking the service, even on a retry', async () => {
    const viewer = await newPage(PHONE, true);
    const asked: string[] = [];
    viewer.on('request', (request) => {
      if (request.url().includes('/api/live')) asked.push(request.url());
    });
    viewer.on('websocket', (socket) => asked.push(socket.url()));
    await viewer.goto(`${origin}/?live=${'ab'.repeat(16)}`);
    await viewer.getByText('This live score link is invalid.').waitFor();
    await connectionStatus(viewer, 'Unavailable');
    expect(await viewer.title()).toBe('Live scores · Live scores · Courtlark');
    expect(await viewer.getByRole('button', { name: 'Retry live score connection' }).isVisible()).toBe(true);
    await viewer.getByRole('button', { name: 'Retry connection' }).click();
    await viewer.getByRole('button', { name: 'Retry live score connection' }).click();
    expect(asked).toEqual([]);
    // The desk is not part of the viewer's page.
    expect(await viewer.locator('.tournament-list').count()).toBe(0);
  });

  it('fits a phone screen with every section open: nothing scrolls sideways', async () => {
    const { viewerUrl } = await sharedTournament('The Very Long Named Autumn Invitational Pickleball Championship');
    for (const width of [390, 360]) {
      const viewer = await newPage({ width, height: 844 }, true);
      await viewer.goto(viewerUrl);
      await connectionStatus(viewer, 'Live');
      // A division chosen on a narrow screen opens with its pools open and its standings closed.
      await viewer.getByRole('combobox', { name: 'Division' }).selectOption({ label: 'Gold' });
      await expect.poll(() => viewer.locator('[data-match-id]').count()).toBe(12);
      const standings = viewer.getByRole('button', { name: /^Standings/ });
      expect(await standings.getAttribute('aria-expanded')).toBe('false');
      await standings.click();
      await viewer.getByRole('table').first().waitFor();
      await viewer.getByRole('textbox', { name: 'Filter matches by player name' }).fill('Maximiliana');
      await viewer.getByRole('button', { name: 'Clear player or team search' }).waitFor();
      expect(await overflowsSideways(viewer)).toBe(false);
      const tooSmall = await viewer.evaluate(() =>
        Array.from(document.querySelectorAll('button, select, input[type="text"]'))
          .map((element) => element.getBoundingClientRect())
          .filter((box) => box.width > 0 && (box.height < 44 || box.width < 44)).length,
      );
      expect(tooSmall).toBe(0);
    }
  });
});
