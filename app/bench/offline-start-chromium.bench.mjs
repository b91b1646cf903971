// The web app offline, in Debian's Chromium against courtlark-live: what
// the service worker stores and carries, how long the first visit takes to
// fill its cache, and the offline start of the desk: from the navigation to
// the tournament list painted, with the live service stopped and the browser
// offline, once with the worker stopped beforehand (a cold start, as when the
// laptop is opened at the gym) and once with it still running.
//
//   node app/bench/offline-start-chromium.bench.mjs [RUNS]
//
// The pages are served by courtlark-live (COURTLARK_LIVE_SERVICE, default
// build/native/live-service/courtlark-live) from the web build
// (COURTLARK_WEB_BUILD, default dist/web).
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchBenchChromium, startLocalLiveService } from './chromiumDesk.mjs';

const webBuild = process.env.COURTLARK_WEB_BUILD ?? fileURLToPath(new URL('../../dist/web', import.meta.url));
const RUNS = Number(process.argv[2] ?? 10);
const NOT_STORED = new Set(['sw.js', '_headers', '_redirects']);
const WAIT_MS = 60_000;

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const mb = (bytes) => `${(bytes / 1024 / 1024).toFixed(2)} MB`;
const ms = (value) => `${value.toFixed(0)} ms`.padStart(8);

function filesOf(folder, prefix = '') {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesOf(join(folder, entry.name), `${prefix}${entry.name}/`) : [`${prefix}${entry.name}`]);
}

const stored = filesOf(webBuild).filter((path) => !NOT_STORED.has(path));
const storedBytes = stored.reduce((sum, path) => sum + statSync(join(webBuild, path)).size, 0);
const worker = readFileSync(join(webBuild, 'sw.js'));
const embedded = (worker.toString('utf8').match(/^ {2}"\/[^"]*": \{"type"/gm) ?? []).length;
console.log(`precache: ${stored.length} files, ${mb(storedBytes)}`);
console.log(`sw.js: ${mb(worker.length)} (gzip ${mb(gzipSync(worker).length)}), carrying copies of ${embedded} files`);

// Installed in every page: when the tournament list is first painted, in ms from the navigation.
const LIST_PAINTED = () => {
  window.__listPainted = new Promise((resolve) => {
    const painted = () => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0)));
    const observer = new MutationObserver(() => {
      if (!document.querySelector('.tournament-list')) return;
      observer.disconnect();
      painted();
    });
    observer.observe(document, { childList: true, subtree: true });
  });
};

const dataDir = mkdtempSync(join(tmpdir(), 'courtlark-bench-offline-'));
const service = await startLocalLiveService(dataDir);
let serviceRunning = true;
const browser = await launchBenchChromium();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
  await context.addInitScript(LIST_PAINTED);

  const first = await context.newPage();
  first.setDefaultTimeout(WAIT_MS);
  const visited = Date.now();
  await first.goto(`${service.origin}/`);
  await first.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await first.waitForFunction(async (count) => {
    const names = await caches.keys();
    const cache = names.length === 1 ? await caches.open(names[0]) : undefined;
    return cache !== undefined && (await cache.keys()).length === count;
  }, stored.length, { polling: 50 });
  console.log(`first visit: navigation to every file stored ${ms(Date.now() - visited)}`);

  await service.stop();
  serviceRunning = false;
  await context.setOffline(true);

  async function openDesk() {
    const page = await context.newPage();
    page.setDefaultTimeout(WAIT_MS);
    await page.goto(`${service.origin}/`);
    const painted = await page.evaluate(() => window.__listPainted);
    await page.close();
    return painted;
  }

  const cold = [];
  const warm = [];
  for (let run = 0; run < RUNS; run += 1) {
    const session = await context.newCDPSession(first);
    await session.send('ServiceWorker.enable');
    await session.send('ServiceWorker.stopAllWorkers');
    await session.detach();
    cold.push(await openDesk());
    warm.push(await openDesk());
  }
  console.log(`offline, worker stopped: navigation to the tournament list painted  median ${ms(median(cold))}  worst ${ms(Math.max(...cold))}  (${RUNS} runs)`);
  console.log(`offline, worker running: navigation to the tournament list painted  median ${ms(median(warm))}  worst ${ms(Math.max(...warm))}`);
} finally {
  await browser.close();
  if (serviceRunning) await service.stop();
  rmSync(dataDir, { recursive: true, force: true });
}
