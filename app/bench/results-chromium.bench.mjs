// Entering pool results in Debian's Chromium at the reference scale (32
// divisions, 1,024 teams, 3,584 scheduled pool matches), in all-divisions
// mode and with one division chosen. One run types a card's first score,
// then, timed, the second score that completes a valid pair:
//   - to the card painted completed (the second animation frame after the
//     one that finds the card marked, so the frame that shows it has been
//     painted);
//   - to the score written to local storage (the end of the setItem that
//     stores it; each run checks afterwards that the stored record holds it).
// Both must be under 100 ms, median and worst of 20 runs.
//
// Where the time goes: the same keystrokes once more under the CPU profiler,
// whose samples are split into the core (WebAssembly), the door's JSON and
// text codecs, local storage, garbage collection, the page's own
// JavaScript (the desk and Preact's rendering) and the browser's own work
// (style, layout, paint). The production build in dist/web (or
// COURTLARK_WEB_BUILD) is served by Vite's preview server.
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { preview } from 'vite';
import { invoke, loadWasmDoor, referenceTournament } from './support.mjs';

const RUNS = 20;
const PROFILED_RUNS = 10;
const TARGET_MS = 100;
const STORAGE_KEY = 'courtlark:tournaments';
const PROFILER_INTERVAL_US = 100;
const appRoot = fileURLToPath(new URL('../', import.meta.url));
const webBuild = process.env.COURTLARK_WEB_BUILD ?? fileURLToPath(new URL('../../dist/web', import.meta.url));

const door = await loadWasmDoor();
const { scheduled } = referenceTournament(door);
const backup = invoke(door, 'serializeExportPretty', { tournament: scheduled, exportedAt: scheduled.updatedAt });
console.log(`reference backup: ${scheduled.teams.length} teams, ${scheduled.matches.length} pool matches, ${(backup.length / 1e6).toFixed(2)} MB`);

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const worst = (values) => sorted(values).at(-1);
const failures = [];
function report(label, values) {
  const verdict = median(values) < TARGET_MS && worst(values) < TARGET_MS ? 'ok' : 'OVER';
  if (verdict !== 'ok') failures.push(label);
  console.log(`${label.padEnd(52)} median ${median(values).toFixed(1).padStart(6)} ms  worst ${worst(values).toFixed(1).padStart(6)} ms  (${values.length} runs, target under ${TARGET_MS} ms, ${verdict})`);
}
function note(label, values) {
  console.log(`${label.padEnd(52)} median ${median(values).toFixed(1).padStart(6)} ms  worst ${worst(values).toFixed(1).padStart(6)} ms`);
}

// Installed in the page before it loads: times the local storage writes and
// types a run's two scores.
const PAGE_HELPERS = ([storageKey]) => {
  const writes = [];
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function timedSetItem(key, value) {
    const start = performance.now();
    setItem.call(this, key, value);
    if (key === storageKey) writes.push({ start, end: performance.now() });
  };
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const type = (field, text) => {
    field.value = text;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const cardOf = (matchId) => document.querySelector(`.result-card[data-match-id="${matchId}"]`);
  window.__bench = {
    /** The match ids of the first cards drawn. */
    cardIds(count) {
      return [...document.querySelectorAll('.result-card')].slice(0, count).map((card) => card.dataset.matchId);
    },
    async scoreRun(matchId, scoreB, limitMs = 20_000) {
      const [fieldA, fieldB] = cardOf(matchId).querySelectorAll('input');
      fieldA.focus();
      type(fieldA, '11');
      await frame();
      // The director is in the second field before typing into it.
      fieldB.focus();
      await frame();
      await frame();
      writes.length = 0;
      const t0 = performance.now();
      type(fieldB, String(scoreB));
      const completed = () => cardOf(matchId)?.classList.contains('result-card--completed');
      const late = () => {
        if (performance.now() - t0 > limitMs) throw new Error('the result was never shown and stored');
      };
      // As the desk benchmark counts it: to the second animation frame after
      // the frame that finds the card marked.
      while (!completed()) {
        late();
        await frame();
      }
      await frame();
      await frame();
      const painted = performance.now();
      while (writes.length === 0) {
        late();
        await frame();
      }
      return {
        painted: painted - t0,
        stored: writes[0].end - t0,
        setItem: writes[0].end - writes[0].start,
        keptFocus: document.activeElement === cardOf(matchId)?.querySelectorAll('input')[1],
      };
    },
    storedScores(matchId) {
      const tournaments = JSON.parse(localStorage.getItem(storageKey)).tournaments;
      const match = tournaments[0].matches.find((candidate) => candidate.id === matchId);
      return [match.status, match.scoreA, match.scoreB];
    },
  };
};

/** Splits a CPU profile's samples by where the time went, in ms. */
function whereTimeGoes(profile) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const spent = new Map();
  profile.samples.forEach((nodeId, index) => {
    const { functionName, url } = nodes.get(nodeId).callFrame;
    let kind;
    if (functionName === '(idle)') return;
    if (url.startsWith('wasm://') || /\.wasm$/.test(url)) kind = 'core (WebAssembly)';
    else if (functionName === '(garbage collector)') kind = 'garbage collection';
    else if (functionName === '(program)') kind = 'browser (style, layout, paint)';
    else if (url === '' && ['setItem', 'getItem'].includes(functionName)) kind = 'local storage';
    else if (url === '' && ['parse', 'stringify', 'encode', 'encodeInto', 'decode'].includes(functionName)) kind = 'door: JSON and text codecs';
    else kind = 'page JavaScript (desk, rendering)';
    spent.set(kind, (spent.get(kind) ?? 0) + (profile.timeDeltas[index] ?? 0) / 1000);
  });
  return spent;
}

const server = await preview({
  configFile: `${appRoot}vite.config.ts`,
  logLevel: 'error',
  build: { outDir: webBuild },
  preview: { host: '127.0.0.1', port: 0 },
});
const origin = server.resolvedUrls.local[0].replace(/\/$/, '');
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update'],
});
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
  const page = await context.newPage();
  page.setDefaultTimeout(60_000);
  await page.addInitScript(PAGE_HELPERS, [STORAGE_KEY]);
  await page.goto(`${origin}/`);
  await page.locator('.tournament-list').waitFor();
  await page.locator('input[type=file]').setInputFiles({
    name: 'reference.tournament', mimeType: 'application/json', buffer: Buffer.from(backup),
  });
  await page.locator('.overview .stat').first().waitFor();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: PROFILER_INTERVAL_US });

  const modes = [
    ['all divisions', 'all'],
    ['one division', scheduled.divisions[5].id],
  ];
  for (const [mode, scope] of modes) {
    await page.locator('.sidebar').getByRole('button', { name: 'Enter results', exact: true }).click();
    await page.locator('.context-bar select').selectOption(scope);
    await page.locator('.result-card').first().waitFor();
    const ids = await page.evaluate(([count]) => window.__bench.cardIds(count), [RUNS]);
    if (ids.length < RUNS) throw new Error(`only ${ids.length} cards drawn`);
    const painted = [];
    const stored = [];
    const setItems = [];
    let focusKept = 0;
    for (let run = 0; run < RUNS; run += 1) {
      const scoreB = run % 10;
      const timing = await page.evaluate(([id, b]) => window.__bench.scoreRun(id, b), [ids[run], scoreB]);
      const [status, a, b] = await page.evaluate(([id]) => window.__bench.storedScores(id), [ids[run]]);
      if (status !== 'completed' || a !== 11 || b !== scoreB) throw new Error(`run ${run} stored ${status} ${a}-${b}`);
      painted.push(timing.painted);
      stored.push(timing.stored);
      setItems.push(timing.setItem);
      if (timing.keptFocus) focusKept += 1;
    }
    console.log(`-- ${mode}: ${(await page.locator('.result-card').count())} cards drawn, focus kept in ${focusKept} of ${RUNS} runs`);
    report(`  keystroke to the card painted completed`, painted);
    report(`  keystroke to the score in local storage`, stored);
    note(`  of which the setItem call itself`, setItems);

    await cdp.send('Profiler.start');
    // The first cards again, each with a score it has not had yet.
    for (let run = 0; run < PROFILED_RUNS; run += 1) {
      await page.evaluate(([id, b]) => window.__bench.scoreRun(id, b), [ids[run], 20 + run]);
    }
    const { profile } = await cdp.send('Profiler.stop');
    const spent = whereTimeGoes(profile);
    const total = [...spent.values()].reduce((sum, ms) => sum + ms, 0);
    console.log(`  where a run's busy time goes (CPU profile, mean of ${PROFILED_RUNS} runs, first score's keystroke included):`);
    for (const [kind, ms] of [...spent].sort((x, y) => y[1] - x[1])) {
      console.log(`    ${kind.padEnd(48)} ${(ms / PROFILED_RUNS).toFixed(1).padStart(6)} ms  (${((100 * ms) / total).toFixed(0)}%)`);
    }
  }
  await context.close();
} finally {
  await browser.close();
  await new Promise((resolve) => server.httpServer.close(resolve));
}
if (failures.length > 0) console.log(`over target: ${failures.join('; ')}`);
