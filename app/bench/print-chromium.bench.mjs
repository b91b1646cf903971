// Printing the reference tournament's schedule (32 divisions, 1,024 teams,
// 3,584 scheduled pool matches) in Debian's Chromium, from the schedule
// view's "Print schedule" button to the downloaded file. The document is
// built in the print worker, so the page must keep painting meanwhile: the
// longest gap between two animation frames while the file is being made is
// reported beside the time to the download, with the page thread's
// longest task. The first print of a page also starts the worker and
// registers the fonts; later prints reuse them. For comparison the same
// prints are timed again in a page without workers, which builds on its
// own thread.
//
// Run after the web build: node app/bench/print-chromium.bench.mjs
// (COURTLARK_WEB_BUILD may point at another build, COURTLARK_WASM_DIR at
// another core for making the tournament).
import { statSync } from 'node:fs';
import { serveDeskInChromium } from './chromiumDesk.mjs';
import { invoke, loadWasmDoor, referenceTournament } from './support.mjs';

const RUNS = 5;
/** Longest the page may go without painting while the document is built. */
const FRAME_GAP_TARGET_MS = 100;

const door = await loadWasmDoor();
const { scheduled } = referenceTournament(door);
const backup = invoke(door, 'serializeExportPretty', { tournament: scheduled, exportedAt: scheduled.updatedAt });
console.log(`reference backup: ${scheduled.teams.length} teams, ${scheduled.matches.length} pool matches`);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const failures = [];

// Installed in the page: watches the frames from the press of a button to
// the moment the test says the file has arrived.
const PAGE_HELPERS = () => {
  window.__printBench = {
    press(text) {
      const button = [...document.querySelectorAll('button')].find((node) => node.textContent.trim() === text);
      if (!button) throw new Error(`no button reading ${text}`);
      const watch = { t0: performance.now(), last: performance.now(), longestGap: 0, longestTask: 0, done: false };
      watch.tasks = new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) watch.longestTask = Math.max(watch.longestTask, entry.duration);
      });
      watch.tasks.observe({ type: 'longtask' });
      const frame = (now) => {
        watch.longestGap = Math.max(watch.longestGap, now - watch.last);
        watch.last = now;
        if (!watch.done) requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
      window.__printWatch = watch;
      button.click();
    },
    finish() {
      const watch = window.__printWatch;
      watch.done = true;
      const now = performance.now();
      for (const entry of watch.tasks.takeRecords()) watch.longestTask = Math.max(watch.longestTask, entry.duration);
      watch.tasks.disconnect();
      return {
        elapsed: now - watch.t0,
        longestGap: Math.max(watch.longestGap, now - watch.last),
        longestTask: watch.longestTask,
      };
    },
  };
};

const { origin, browser, close } = await serveDeskInChromium();
/**
 * Prints RUNS times in a fresh page. Without workers (`pageThread`) the
 * desk builds on its own thread, as a host without module workers does:
 * the figure the worker is there to avoid.
 */
async function printRuns(label, { pageThread = false } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 }, acceptDownloads: true });
  const page = await context.newPage();
  page.setDefaultTimeout(120_000);
  page.on('dialog', (dialog) => void dialog.accept());
  await page.addInitScript(PAGE_HELPERS);
  if (pageThread) await page.addInitScript(() => delete window.Worker);
  await page.goto(`${origin}/`);
  await page.locator('.tournament-list').waitFor();
  await page.locator('input[type=file]').setInputFiles({
    name: 'reference.tournament', mimeType: 'application/json', buffer: Buffer.from(backup),
  });
  await page.locator('.overview .stat').first().waitFor();
  await page.locator('.sidebar__nav .nav-item', { hasText: 'Schedule' }).click();
  await page.getByRole('button', { name: 'Print schedule', exact: true }).waitFor();

  const times = [];
  const gaps = [];
  const tasks = [];
  let size = 0;
  for (let run = 0; run < RUNS; run += 1) {
    const downloaded = page.waitForEvent('download');
    await page.evaluate(() => window.__printBench.press('Print schedule'));
    const download = await downloaded;
    const { elapsed, longestGap, longestTask } = await page.evaluate(() => window.__printBench.finish());
    const path = await download.path();
    size = path ? statSync(path).size : 0;
    console.log(`  run ${run + 1}: ${download.suggestedFilename()} after ${elapsed.toFixed(0)} ms, longest frame gap ${longestGap.toFixed(0)} ms, longest task ${longestTask.toFixed(0)} ms`);
    times.push(elapsed);
    gaps.push(longestGap);
    tasks.push(longestTask);
    await page.locator('.notice', { hasText: 'Schedule PDF downloaded.' }).waitFor();
  }
  await context.close();
  console.log(`${`print schedule to downloaded file, ${label} (first, with fonts)`.padEnd(72)} ${times[0].toFixed(1).padStart(8)} ms`);
  console.log(`${`print schedule to downloaded file, ${label} (later prints)`.padEnd(72)} ${median(times.slice(1)).toFixed(1).padStart(8)} ms  (median of ${times.length - 1}, ${(size / 1e6).toFixed(2)} MB)`);
  const gap = Math.max(...gaps);
  const task = Math.max(...tasks);
  return { gap, task };
}

try {
  const worker = await printRuns('print worker');
  if (worker.gap >= FRAME_GAP_TARGET_MS) failures.push('frame gap while printing');
  console.log(`${'  longest frame gap while printing'.padEnd(72)} ${worker.gap.toFixed(1).padStart(8)} ms  (worst of ${RUNS}, target under ${FRAME_GAP_TARGET_MS} ms, ${worker.gap < FRAME_GAP_TARGET_MS ? 'ok' : 'OVER'})`);
  console.log(`${'  longest task of the page while printing'.padEnd(72)} ${worker.task.toFixed(1).padStart(8)} ms  (worst of ${RUNS}; 0 when none passed 50 ms)`);
  const here = await printRuns('page thread, for comparison', { pageThread: true });
  console.log(`${'  longest frame gap while printing on the page thread'.padEnd(72)} ${here.gap.toFixed(1).padStart(8)} ms  (worst of ${RUNS})`);
} finally {
  await close();
}
if (failures.length > 0) console.log(`over target: ${failures.join('; ')}`);
