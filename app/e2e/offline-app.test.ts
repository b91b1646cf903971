// The web app offline, in Chromium against the real live service: the first
// visit installs the service worker; with the service gone a new page opens
// the desk from the worker alone and the director keeps working in local
// storage; the downloads page and a viewer link open too. Live sharing
// requests, POSTs and other origins pass the worker by, and a script the
// network answers with an HTML error page is never kept nor served. A new
// build replaces the old cache and leaves caches of other names alone.
//
// The site is a copy of the web build in a temporary folder, so that a test
// can change a file and write the worker again. Between the browser and the
// service sits a loopback stand-in for the network: "offline" is the service
// stopped behind it (every connection breaks, for the page and the worker
// alike) with the browser context offline as well.
import { cpSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, BrowserContext, BrowserContextOptions, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { writeServiceWorker } from '../site/serviceWorkerPlugin';
import { type ServiceWorkerBuild } from '../site/serviceWorkerBuild';
import { launchChromium } from '../tests/support/browser';
import { startLiveServer, type RunningServer } from '../tests/support/liveServer';
import { webBuild } from '../tests/support/paths';
import { addDivisions, addTeams, createTournament, sidebarButton, storedTournament, waitForNotice } from './support/deskPage';
import { HTML_ERROR_PAGE, startNetworkEdge, type NetworkEdge } from './support/networkEdge';

// The desk's form takes its defaults from the core a moment after load.
const FORM_DEFAULTS_WAIT_MS = 1500;
const SHARE_ID = 'c0ffee'.repeat(6);
const VIEWER_CAPABILITY = 'AbCdEfGhIjKlMnOpQrStUvWxYz0123456789-_AbCd';

let site = '';
let worker: ServiceWorkerBuild;
let edge: NetworkEdge;
let service: RunningServer | undefined;
let visitor: BrowserContext;
let browser: Browser;
const contexts: BrowserContext[] = [];

async function startService(): Promise<void> {
  service = await startLiveServer({ webDir: site, extraArgs: ['--public-origin', edge.origin] });
  edge.setService(service.origin);
}

async function stopService(): Promise<void> {
  await service?.stop();
  service = undefined;
}

async function goOffline(): Promise<void> {
  await stopService();
  await visitor.setOffline(true);
}

async function goOnline(): Promise<void> {
  await visitor.setOffline(false);
  if (!service) await startService();
}

/** A copy of the build that a test may change. */
function copySite(): string {
  const folder = join(mkdtempSync(join(tmpdir(), 'courtlark-offline-')), 'web');
  cpSync(webBuild, folder, { recursive: true });
  return folder;
}

function assetNamed(prefix: string, extension: string): string {
  const name = readdirSync(join(site, 'assets')).find((file) => file.startsWith(prefix) && file.endsWith(extension));
  if (!name) throw new Error(`the build has no ${prefix}*${extension}`);
  return `/assets/${name}`;
}

/**
 * A private context, as the other end-to-end tests use: the worker's script
 * must stay small enough for the storage such a window is given.
 */
async function newContext(options: BrowserContextOptions = {}): Promise<BrowserContext> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 }, ...options });
  contexts.push(context);
  return context;
}

/** Opens the desk and waits until the worker controls the page. */
async function firstVisit(context: BrowserContext): Promise<Page> {
  const page = await context.newPage();
  page.setDefaultTimeout(15_000);
  await page.goto(`${edge.origin}/`);
  await page.locator('.tournament-list').waitFor();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return page;
}

async function newPage(context: BrowserContext): Promise<Page> {
  const page = await context.newPage();
  page.setDefaultTimeout(15_000);
  return page;
}

function cacheNames(page: Page): Promise<string[]> {
  return page.evaluate(async () => (await caches.keys()).sort());
}

/** The paths (with queries) of a cache's entries, sorted. */
function cachedPaths(page: Page, name = worker.cacheName): Promise<string[]> {
  return page.evaluate(async (cacheName) => {
    const cache = await caches.open(cacheName);
    return (await cache.keys()).map((request) => {
      const url = new URL(request.url);
      return url.origin === location.origin ? url.pathname + url.search : url.href;
    }).sort();
  }, name);
}

/** Fetches a path from the page: status, Content-Type and text. */
function fetchFromPage(page: Page, path: string) {
  return page.evaluate(async (url) => {
    const response = await fetch(url);
    return { status: response.status, type: response.headers.get('Content-Type'), text: await response.text() };
  }, path);
}

/** Stops every service worker of the context, so that the next page starts one afresh. */
async function stopWorkers(context: BrowserContext, page: Page): Promise<void> {
  const session = await context.newCDPSession(page);
  await session.send('ServiceWorker.enable');
  await session.send('ServiceWorker.stopAllWorkers');
  await session.detach();
}

beforeAll(async () => {
  site = copySite();
  worker = writeServiceWorker(site);
  edge = await startNetworkEdge();
  await startService();
  browser = await launchChromium();
  visitor = await newContext();
}, 60_000);

afterAll(async () => {
  for (const context of contexts) await context.close().catch(() => undefined);
  await browser?.close();
  await stopService();
  await edge?.close();
});

describe('the offline web app', () => {
  it('installs the worker on the first visit: it controls the page and its cache holds every file of the build', async () => {
    const page = await firstVisit(visitor);
    const registration = await page.evaluate(async () => {
      const found = await navigator.serviceWorker.getRegistration();
      return { scope: found?.scope, script: found?.active?.scriptURL, updateViaCache: found?.updateViaCache };
    });
    expect(registration).toEqual({
      scope: `${edge.origin}/`,
      script: `${edge.origin}/sw.js`,
      updateViaCache: 'none',
    });
    expect(worker.precacheUrls).toContain('/downloads/index.html');
    expect(worker.precacheUrls).not.toContain('/sw.js');
    expect(await cacheNames(page)).toEqual([worker.cacheName]);
    expect(await cachedPaths(page)).toEqual(worker.precacheUrls);
    await page.close();
  });

  it('never keeps nor serves a script the network answers with an HTML page; the embedded copy stands in', async () => {
    await goOnline();
    const page = await firstVisit(visitor);
    const replaced = assetNamed('ViewerPage-', '.js');
    const control = assetNamed('icons-', '.js');
    await page.evaluate(
      async ([cacheName, paths]) => {
        const cache = await caches.open(cacheName);
        for (const path of paths) await cache.delete(path);
      },
      [worker.cacheName, [replaced, control]] as const,
    );
    edge.htmlInsteadOf.add(replaced);
    edge.requests.length = 0;

    const answered = await fetchFromPage(page, replaced);
    expect(edge.requests).toContain(`GET ${replaced}`);
    expect(answered).toEqual({
      status: 200,
      type: 'text/javascript; charset=utf-8',
      text: readFileSync(join(site, replaced), 'utf8'),
    });
    // The script beside it, answered properly, is stored again; the replaced one is not.
    expect((await fetchFromPage(page, control)).status).toBe(200);
    await expect.poll(() => cachedPaths(page)).toContain(control);
    expect(await cachedPaths(page)).not.toContain(replaced);

    // A stored entry whose type does not fit is dropped and fetched again.
    edge.htmlInsteadOf.delete(replaced);
    await page.evaluate(
      async ([cacheName, path, html]) => {
        const cache = await caches.open(cacheName);
        await cache.put(path, new Response(html, { headers: { 'Content-Type': 'text/html' } }));
      },
      [worker.cacheName, replaced, HTML_ERROR_PAGE] as const,
    );
    edge.requests.length = 0;
    const refetched = await fetchFromPage(page, replaced);
    expect(refetched.type).toBe('text/javascript; charset=utf-8');
    expect(refetched.text).toBe(answered.text);
    expect(edge.requests).toContain(`GET ${replaced}`);
    await expect
      .poll(() =>
        page.evaluate(
          async ([cacheName, path]) => (await caches.open(cacheName)).match(path).then((r) => r?.headers.get('Content-Type')),
          [worker.cacheName, replaced] as const,
        ),
      )
      .toBe('text/javascript; charset=utf-8');
    await page.close();
  });

  it('lets POSTs, other origins and live sharing requests pass by, and never caches live sharing', async () => {
    await goOnline();
    // The page's own policy allows no other origin; the worker's rule is what is under test here.
    const context = await newContext({ bypassCSP: true });
    const page = await firstVisit(context);
    const fromWorker = new Map<string, boolean>();
    page.on('response', (response) => {
      const url = new URL(response.url());
      fromWorker.set(`${response.request().method()} ${url.origin === edge.origin ? url.pathname : url.href}`, response.fromServiceWorker());
    });
    const otherOrigin = `${service?.origin}/index.html`;
    const statuses = await page.evaluate(
      async ({ shareId, other }) => {
        const asked = [
          fetch(`/api/live/shares/${shareId}/snapshot`, { headers: { Authorization: 'Bearer x' } }),
          fetch('/api/live'),
          fetch('/api/live/'),
          fetch('/api/live/shares', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}' }),
          fetch('/index.html', { method: 'POST', body: 'x' }),
          fetch(other, { mode: 'no-cors' }),
          fetch('/robots.txt'),
        ];
        return (await Promise.all(asked)).map((response) => response.status);
      },
      { shareId: SHARE_ID, other: otherOrigin },
    );
    expect(statuses.at(-1)).toBe(200);
    expect(Object.fromEntries(fromWorker)).toEqual({
      [`GET /api/live/shares/${SHARE_ID}/snapshot`]: false,
      'GET /api/live': false,
      'GET /api/live/': false,
      'POST /api/live/shares': false,
      'POST /index.html': false,
      [`GET ${otherOrigin}`]: false,
      'GET /robots.txt': true,
    });
    expect(edge.requests).toEqual(expect.arrayContaining(['POST /api/live/shares', 'POST /index.html']));

    // A viewer link asks the service for its snapshot; the page is kept, the answer is not.
    const viewer = await newPage(context);
    const snapshotAnswer = viewer.waitForResponse((response) => response.url().endsWith(`/shares/${SHARE_ID}/snapshot`));
    await viewer.goto(`${edge.origin}/?live=${SHARE_ID}#${VIEWER_CAPABILITY}`);
    expect((await snapshotAnswer).fromServiceWorker()).toBe(false);
    await viewer.locator('header').getByRole('status').filter({ hasText: /^Unavailable$/ }).waitFor({ state: 'attached' });
    await expect.poll(() => cachedPaths(viewer)).toContain(`/?live=${SHARE_ID}`);
    const cached = await cachedPaths(viewer);
    expect(cached.filter((path) => path.startsWith('/api/') || !path.startsWith('/'))).toEqual([]);

    // Offline, a live sharing request fails as the network does: no cache, no copy answers it.
    await stopService();
    const offline = await page.evaluate(async (shareId) => {
      try {
        const response = await fetch(`/api/live/shares/${shareId}/snapshot`);
        return `answered ${response.status}`;
      } catch (error) {
        return (error as Error).name;
      }
    }, SHARE_ID);
    expect(offline).toBe('TypeError');
    await context.close();
  });

  it('opens the desk offline in a new page after the worker stopped, and the director keeps working', async () => {
    await goOnline();
    const opener = await firstVisit(visitor);
    await goOffline();
    await stopWorkers(visitor, opener);
    await opener.close();

    const page = await newPage(visitor);
    const navigation = await page.goto(`${edge.origin}/`);
    expect(navigation?.fromServiceWorker()).toBe(true);
    await page.locator('.tournament-list').waitFor();
    await page.waitForTimeout(FORM_DEFAULTS_WAIT_MS);

    await createTournament(page, { name: 'Offline Open', date: '2025-06-07', courts: '2' });
    await waitForNotice(page, 'Tournament created.');
    await addDivisions(page, ['Gold']);
    await addTeams(page, 'Gold', ['Ana Ruiz', 'Bo Chen', 'Cy Dee', 'Eve Fox']);
    await sidebarButton(page, 'Pools').click();
    await page.locator('.empty-panel').getByRole('button', { name: 'Generate all pools' }).click();
    await waitForNotice(page, 'Pools generated.');
    await page.getByRole('region', { name: 'Gold', exact: true }).getByRole('region', { name: 'Pool A', exact: true }).waitFor();
    const stored = await storedTournament(page);
    expect(stored.name).toBe('Offline Open');
    expect(stored.teams).toHaveLength(4);
    expect(stored.pools.length).toBeGreaterThan(0);
    await page.close();
  });

  it('opens the desk offline from the copies inside the worker when its cache is gone', async () => {
    await goOnline();
    const opener = await firstVisit(visitor);
    await opener.evaluate(async (cacheName) => caches.delete(cacheName), worker.cacheName);
    await goOffline();
    await opener.close();

    const page = await newPage(visitor);
    await page.goto(`${edge.origin}/`);
    await page.locator('.tournament-card', { hasText: 'Offline Open' }).waitFor();
    await page.waitForTimeout(FORM_DEFAULTS_WAIT_MS);
    await createTournament(page, { name: 'Copies Cup', date: '2025-06-08', courts: '3' });
    await waitForNotice(page, 'Tournament created.');
    // Looking up opens the cache again, but nothing could be stored in it.
    expect(await cachedPaths(page)).toEqual([]);
    await page.close();
  });

  it.each([
    { path: '/downloads', copy: 'cached' },
    { path: '/downloads/', copy: 'cached' },
    { path: '/downloads', copy: 'embedded' },
    { path: '/downloads/', copy: 'embedded' },
  ])('opens $path offline from the $copy copy', async ({ path, copy }) => {
    await goOffline();
    const page = await newPage(visitor);
    if (copy === 'embedded') {
      await page.goto(`${edge.origin}/`);
      await page.evaluate(
        async (cacheName) => (await caches.open(cacheName)).delete('/downloads/index.html'),
        worker.cacheName,
      );
    }
    const navigation = await page.goto(`${edge.origin}${path}`);
    expect(navigation?.fromServiceWorker()).toBe(true);
    expect(navigation?.status()).toBe(200);
    await page.getByRole('heading', { name: 'Courtlark downloads' }).waitFor();
    expect(await page.title()).toBe('Courtlark downloads');
    await page.close();
  });

  it('opens a viewer link offline: the page loads and says it cannot reach the live scores', async () => {
    await goOffline();
    const page = await newPage(visitor);
    const navigation = await page.goto(`${edge.origin}/?live=${SHARE_ID}#${VIEWER_CAPABILITY}`);
    expect(navigation?.fromServiceWorker()).toBe(true);
    await page.getByText('Unable to connect to live scores.').first().waitFor();
    await page.locator('header').getByRole('status').filter({ hasText: /^Unavailable$/ }).waitFor({ state: 'attached' });
    expect(await page.locator('.tournament-list').count()).toBe(0);
    await page.close();
  });

  it("waits for a viewer's first view before installing, so the build does not compete with the first scores", async () => {
    await goOnline();
    const context = await newContext({ viewport: { width: 390, height: 844 } });
    const page = await newPage(context);
    let release!: () => void;
    const held = new Promise<void>((resolve) => {
      release = resolve;
    });
    await page.route('**/api/live/shares/*/snapshot', async (route) => {
      await held;
      await route.continue();
    });
    edge.requests.length = 0;
    await page.goto(`${edge.origin}/?live=${SHARE_ID}#${VIEWER_CAPABILITY}`, { waitUntil: 'load' });
    // Loaded, but the snapshot is still on its way: no worker yet.
    await page.waitForTimeout(1000);
    expect(edge.requests).not.toContain('GET /sw.js');
    release();
    // The share is unknown to the service: the first view is its sentence.
    await page.locator('header').getByRole('status').filter({ hasText: /^Unavailable$/ }).waitFor({ state: 'attached' });
    await expect.poll(() => edge.requests.includes('GET /sw.js')).toBe(true);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.close();
  });

  it('activates a new build: caches of earlier builds go, caches of other names stay', async () => {
    await goOnline();
    const page = await firstVisit(visitor);
    await page.evaluate(async () => {
      const other = await caches.open('other');
      await other.put('/kept', new Response('kept'));
    });
    const earlier = worker.cacheName;
    const stylesheet = assetNamed('App-', '.css');
    const restyled = `${readFileSync(join(site, stylesheet), 'utf8')}\n/* next build */\n`;
    writeFileSync(join(site, stylesheet), restyled);
    worker = writeServiceWorker(site);
    expect(worker.cacheName).not.toBe(earlier);

    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.update());
    await expect.poll(() => cacheNames(page), { timeout: 15_000 }).toEqual(['other', worker.cacheName].sort());
    expect(await page.evaluate(async () => (await (await caches.open('other')).match('/kept'))?.text())).toBe('kept');
    // The next page gets the new build's files, from the new cache even offline.
    await goOffline();
    const next = await newPage(visitor);
    await next.goto(`${edge.origin}/`);
    expect((await fetchFromPage(next, stylesheet)).text).toBe(restyled);
    await next.close();
    await page.close();
  });
});
