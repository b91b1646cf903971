// The live viewer in Debian's Chromium against courtlark-live, on the
// reference tournament (32 divisions, 1,024 teams, 3,584 scheduled pool
// matches; a live snapshot of about 1.4 MB), shared from the desk.
//
// First load, on a desktop-sized screen: what the viewer's page moves over
// the wire (each response's encoded body size as the browser's resource
// timing gives it, and beside it the gzip size of the same bytes, as a
// static host would compress them), the time from navigation to the scores
// painted, and from the spectator choosing a division to its standings
// table painted. With "All divisions" every division starts closed, so a
// standings table first shows on that choice.
//
// Fan-out: VIEWERS open viewer pages (200 by default) show the division of
// one match. They are tabs of one browser context sharing a few renderer
// processes (VIEWER_PROCESSES), which keeps 200 pages within the memory of
// one machine; every page still loads, follows and draws on its own. All of
// them share this machine's cores, so the figure bounds what 200 phones,
// each with a processor of its own, would see; the desk types that match's deciding score, and each page notes,
// with a MutationObserver on the match's scores, when the new score was
// drawn and the following frame painted. Median, worst and all-done times
// from the keystroke.
//
//   node app/bench/live-viewer-chromium.bench.mjs [VIEWERS]
//
// The pages are served by courtlark-live itself (COURTLARK_LIVE_SERVICE,
// default build/native/live-service/courtlark-live) from the web build
// (COURTLARK_WEB_BUILD, default dist/web), at http://localhost:PORT with that
// as the service's public origin.
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchBenchChromium, startLocalLiveService } from './chromiumDesk.mjs';
import { invoke, loadWasmDoor, referenceTournament } from './support.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const webBuild = process.env.COURTLARK_WEB_BUILD ?? `${root}dist/web`;
const VIEWERS = Number(process.argv[2] ?? 200);
const FIRST_LOADS = 5;
const SETTLE_MS = 10_000;
// Viewers opened at once while the fan-out is set up.
const OPENING_BATCH = 8;
const VIEWER_PROCESSES = Number(process.env.VIEWER_PROCESSES ?? 8);
const WAIT_MS = 120_000;
// Every viewer reads the whole snapshot from the one loopback address, far
// beyond the allowances that guard a real service; the bench lifts them.
const LIFTED_LIMITS = [
  '--address-bytes-per-hour', String(1 << 30),
  '--streams-per-address', '100000',
  '--connections-per-address', '100000',
  '--max-connections', '100000',
];

const door = await loadWasmDoor();
const { scheduled } = referenceTournament(door);
const backup = invoke(door, 'serializeExportPretty', { tournament: scheduled, exportedAt: scheduled.updatedAt });
console.log(`reference tournament: ${scheduled.teams.length} teams, ${scheduled.matches.length} pool matches`);

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const worst = (values) => sorted(values).at(-1);
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`.padStart(10);
const ms = (value) => `${value.toFixed(1)} ms`.padStart(10);

// Installed in every viewer page before it loads. A change counts as painted
// once the frame that draws it has run and the task after it begins.
const VIEWER_HELPERS = () => {
  const now = () => performance.timeOrigin + performance.now();
  const painted = () => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => resolve(now()), 0)));
  });
  const once = (test) => new Promise((resolve) => {
    if (test()) return resolve();
    const observer = new MutationObserver(() => {
      if (!test()) return;
      observer.disconnect();
      resolve();
    });
    observer.observe(document, { childList: true, subtree: true, characterData: true, attributes: true });
  });
  // From the navigation: the first division card drawn with the snapshot.
  const scoresPainted = new Promise((resolve) => {
    const start = () => once(() => document.querySelector('.live-division')).then(painted).then(resolve);
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
    else start();
  });
  window.__viewerBench = {
    /** Ms from the navigation's start to the first painted division. */
    async firstScores() {
      return (await scoresPainted) - performance.timeOrigin;
    },
    /** Chooses a division in the filter; gives the ms until its standings table is painted. */
    async chooseDivision(name) {
      const select = [...document.querySelectorAll('select')].find((element) =>
        [...element.options].some((option) => option.text === name));
      const option = [...select.options].find((candidate) => candidate.text === name);
      const t0 = now();
      select.value = option.value;
      select.dispatchEvent(new Event('change', { bubbles: true }));
      await once(() => document.querySelector('.live-division:not(.live-division--collapsed) table'));
      return (await painted()) - t0;
    },
    /** Starts watching a match; gives when its scores show as expected, painted (ms since 1970). */
    watch(matchId, expected) {
      const shows = () => {
        const card = document.querySelector(`[data-match-id="${matchId}"]`);
        const scores = card ? [...card.querySelectorAll('.live-match__score')].map((s) => s.textContent) : [];
        return scores.join(' ') === expected.join(' ');
      };
      window.__viewerBench.redrawn = once(shows).then(painted);
    },
  };
};

/** The file of the web build a response came from, or none for the service's answers. */
function builtFile(url) {
  const path = decodeURIComponent(new URL(url).pathname);
  const file = join(webBuild, path === '/' ? 'index.html' : path);
  return path.startsWith('/api/') || !existsSync(file) ? undefined : file;
}

async function firstLoad(browser, viewerUrl) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 }, locale: 'en-US' });
  const page = await context.newPage();
  page.setDefaultTimeout(WAIT_MS);
  await page.addInitScript(VIEWER_HELPERS);
  const bodies = new Map();
  page.on('response', async (response) => {
    const body = await response.body().catch(() => undefined);
    if (body) bodies.set(response.url(), body);
  });
  await page.goto(viewerUrl);
  const scoresMs = await page.evaluate(() => window.__viewerBench.firstScores());
  const standingsMs = await page.evaluate((name) => window.__viewerBench.chooseDivision(name), scheduled.divisions[0].name);
  const entries = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
    ...performance.getEntriesByType('resource')].map((entry) => ({
    url: entry.name, encoded: entry.encodedBodySize, decoded: entry.decodedBodySize, transfer: entry.transferSize,
  })));
  await context.close();
  return { scoresMs, standingsMs, entries, bodies };
}

const dataDir = mkdtempSync(join(tmpdir(), 'courtlark-bench-viewer-'));
const service = await startLocalLiveService(dataDir, LIFTED_LIMITS);
const browser = await launchBenchChromium([`--renderer-process-limit=${VIEWER_PROCESSES}`, '--disable-renderer-backgrounding',
  '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows']);
try {
  // The desk restores the reference tournament and shares it.
  const deskContext = await browser.newContext({ viewport: { width: 1280, height: 860 } });
  const desk = await deskContext.newPage();
  desk.setDefaultTimeout(WAIT_MS);
  await desk.goto(`${service.origin}/`);
  await desk.locator('.tournament-list').waitFor();
  await desk.locator('input[type=file]').setInputFiles({
    name: 'reference.tournament', mimeType: 'application/json', buffer: Buffer.from(backup),
  });
  await desk.locator('.overview .stat').first().waitFor();
  await desk.locator('.welcome').getByRole('button', { name: 'Share live scores' }).click();
  const panel = desk.getByRole('dialog', { name: 'Live score sharing' });
  await panel.getByRole('img', { name: 'QR code for the live score viewer' }).waitFor();
  const viewerUrl = await panel.getByLabel('Live score viewer link').inputValue();
  await desk.keyboard.press('Escape');
  await panel.waitFor({ state: 'detached' });

  // -- first load
  const loads = [];
  for (let run = 0; run < FIRST_LOADS; run += 1) loads.push(await firstLoad(browser, viewerUrl));
  const { entries, bodies } = loads[0];
  console.log(`-- first load of the viewer (${entries.length} responses, from a cold browser context)`);
  console.log(`  ${'response'.padEnd(44)} ${'encoded'.padStart(10)} ${'decoded'.padStart(10)} ${'gzip -6'.padStart(10)}`);
  let encodedSum = 0;
  let decodedSum = 0;
  let gzipSum = 0;
  for (const entry of entries) {
    const file = builtFile(entry.url);
    const bytes = file ? readFileSync(file) : bodies.get(entry.url);
    const gzip = bytes ? gzipSync(bytes, { level: 6 }).length : 0;
    encodedSum += entry.encoded;
    decodedSum += entry.decoded;
    gzipSum += gzip;
    const name = new URL(entry.url).pathname.replace(/\/api\/live\/shares\/[^/]+\//, '/api/…/');
    console.log(`  ${name.slice(-44).padEnd(44)} ${kb(entry.encoded)} ${kb(entry.decoded)} ${kb(gzip)}`);
  }
  console.log(`  ${'total'.padEnd(44)} ${kb(encodedSum)} ${kb(decodedSum)} ${kb(gzipSum)}`);
  const scores = loads.map((load) => load.scoresMs);
  const standings = loads.map((load) => load.standingsMs);
  console.log(`  ${'navigation to the scores painted'.padEnd(44)} median ${ms(median(scores))}  worst ${ms(worst(scores))}  (${FIRST_LOADS} loads)`);
  console.log(`  ${'division chosen to its standings painted'.padEnd(44)} median ${ms(median(standings))}  worst ${ms(worst(standings))}`);

  // -- fan-out: one typed score redrawn in every open viewer
  const division = scheduled.divisions[0];
  const match = scheduled.matches.find((candidate) => candidate.divisionId === division.id);
  const viewers = [];
  const opened = Date.now();
  const viewerContext = await browser.newContext({ viewport: { width: 390, height: 844 }, locale: 'en-US' });
  async function openViewer() {
    const page = await viewerContext.newPage();
    page.setDefaultTimeout(WAIT_MS);
    await page.addInitScript(VIEWER_HELPERS);
    await page.goto(viewerUrl);
    await page.getByRole('combobox', { name: 'Division' }).selectOption({ label: division.name });
    await page.locator(`[data-match-id="${match.id}"]`).waitFor();
    viewers.push({ page });
  }
  while (viewers.length < VIEWERS) {
    const batch = Math.min(OPENING_BATCH, VIEWERS - viewers.length);
    await Promise.all(Array.from({ length: batch }, openViewer));
  }
  console.log(`-- ${VIEWERS} viewers open on ${division.name} (${((Date.now() - opened) / 1000).toFixed(0)} s to open them)`);

  await desk.locator('.sidebar').getByRole('button', { name: 'Enter results', exact: true }).click();
  const card = desk.locator(`.result-card[data-match-id="${match.id}"]`);
  await card.waitFor();
  const [fieldA, fieldB] = await card.getByRole('spinbutton').all();
  await fieldA.fill('11');
  // The first score's publication settles, in the service and in every viewer, before the clock starts.
  await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
  for (const { page } of viewers) await page.evaluate(([id]) => window.__viewerBench.watch(id, ['11', '7']), [match.id]);
  const typed = await fieldB.evaluate((field) => {
    const at = performance.timeOrigin + performance.now();
    field.value = '7';
    field.dispatchEvent(new Event('input', { bubbles: true }));
    return at;
  });
  const redrawn = await Promise.all(viewers.map(({ page }) => page.evaluate(() => window.__viewerBench.redrawn)));
  const delays = redrawn.map((at) => at - typed);
  console.log(`  ${'keystroke to the score painted in a viewer'.padEnd(44)} median ${ms(median(delays))}  worst ${ms(worst(delays))}  all done ${ms(Math.max(...delays))}  (${VIEWERS} viewers)`);
  await viewerContext.close();
  await deskContext.close();
} finally {
  await browser.close();
  await service.stop();
  rmSync(dataDir, { recursive: true, force: true });
}
