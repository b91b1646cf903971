// Entering pool results in Debian's Chromium at the reference scale (32
// divisions, 1,024 teams, 3,584 scheduled pool matches), in all-divisions
// mode and with one division chosen. One run types a card's first score,
// then, timed, the second score that completes a valid pair:
//   - to the card painted completed: the start of the second animation
//     frame after the card is marked in the page, which begins once the
//     first, the one that draws it, has been painted;
//   - to the score written to local storage (the end of the setItem that
//     stores it; each run checks afterwards that the stored record holds it).
// Both must be under 100 ms, median and worst of 20 runs.
//
// Where the time goes, per phase of a run (to the card marked in the page,
// on to its paint, on to storage), as medians: time inside the core's
// WebAssembly calls, in the door's JSON and text codecs (JSON.parse,
// JSON.stringify, TextEncoder, TextDecoder), in local storage's calls, and
// the rest (the desk's own JavaScript, Preact's rendering, the browser's
// style, layout and paint, and frames waited for). The page's functions are
// wrapped before it loads; the wrapping costs little beside the megabytes
// each call moves.
//
// The production build in dist/web (or COURTLARK_WEB_BUILD) is served by
// Vite's preview server.
import { serveDeskInChromium } from './chromiumDesk.mjs';
import { invoke, loadWasmDoor, referenceTournament } from './support.mjs';

const RUNS = 20;
const TARGET_MS = 100;
const STORAGE_KEY = 'courtlark:tournaments';
const PHASES = ['to the card marked', 'on to its paint', 'on to storage'];
const KINDS = ['core', 'codecs', 'storage', 'rest'];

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
  console.log(`${label.padEnd(46)} median ${median(values).toFixed(1).padStart(6)} ms  worst ${worst(values).toFixed(1).padStart(6)} ms  (${values.length} runs, target under ${TARGET_MS} ms, ${verdict})`);
}

// Installed in the page before it loads: wraps the core's WebAssembly
// exports, the codecs and local storage to add up their time per phase,
// and types a run's two scores.
const PAGE_HELPERS = ([storageKey, phaseCount]) => {
  const timing = { phase: -1, spent: [] };
  const resetSpent = () => {
    timing.spent = Array.from({ length: phaseCount }, () => ({ core: 0, codecs: 0, storage: 0 }));
  };
  resetSpent();
  let depth = 0;
  // Adds a call's time to the phase it began in; calls inside a timed call
  // (a codec inside the core's glue) count once, for the outer one.
  const timed = (kind, fn) => function timedCall(...args) {
    if (depth > 0 || timing.phase < 0) return fn.apply(this, args);
    const phase = timing.phase;
    const start = performance.now();
    depth += 1;
    try {
      return fn.apply(this, args);
    } finally {
      depth -= 1;
      timing.spent[phase][kind] += performance.now() - start;
    }
  };
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async function timedInstantiate(...args) {
    const result = await instantiate.apply(this, args);
    if (!(result.instance instanceof WebAssembly.Instance)) return result;
    const exports = {};
    for (const [name, value] of Object.entries(result.instance.exports)) {
      exports[name] = typeof value === 'function' ? timed('core', value) : value;
    }
    return { module: result.module, instance: { exports } };
  };
  JSON.parse = timed('codecs', JSON.parse);
  JSON.stringify = timed('codecs', JSON.stringify);
  TextEncoder.prototype.encode = timed('codecs', TextEncoder.prototype.encode);
  TextDecoder.prototype.decode = timed('codecs', TextDecoder.prototype.decode);
  const writes = [];
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = timed('storage', function storedItem(key, value) {
    setItem.call(this, key, value);
    if (key === storageKey) writes.push(performance.now());
  });
  Storage.prototype.getItem = timed('storage', Storage.prototype.getItem);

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
      const late = (t0) => {
        if (performance.now() - t0 > limitMs) throw new Error('the result was never shown and stored');
      };
      let marked;
      const observer = new MutationObserver(() => {
        if (marked === undefined && cardOf(matchId)?.classList.contains('result-card--completed')) {
          marked = performance.now();
          timing.phase = 1;
        }
      });
      observer.observe(cardOf(matchId), { attributes: true, attributeFilter: ['class'] });
      writes.length = 0;
      resetSpent();
      timing.phase = 0;
      const t0 = performance.now();
      type(fieldB, String(scoreB));
      try {
        // The first animation frame after the mark draws it; the second
        // begins once that one is painted.
        while (marked === undefined) {
          late(t0);
          await frame();
        }
        await frame();
        const painted = performance.now();
        timing.phase = 2;
        while (writes.length === 0) {
          late(t0);
          await frame();
        }
        const stored = writes[0];
        const bounds = [t0, marked, painted, stored];
        return {
          painted: painted - t0,
          stored: stored - t0,
          phases: timing.spent.map((spent, phase) => {
            const whole = bounds[phase + 1] - bounds[phase];
            return { ...spent, rest: whole - spent.core - spent.codecs - spent.storage };
          }),
          keptFocus: document.activeElement === cardOf(matchId)?.querySelectorAll('input')[1],
        };
      } finally {
        observer.disconnect();
        timing.phase = -1;
      }
    },
    storedScores(matchId) {
      const tournaments = JSON.parse(localStorage.getItem(storageKey)).tournaments;
      const match = tournaments[0].matches.find((candidate) => candidate.id === matchId);
      return [match.status, match.scoreA, match.scoreB];
    },
  };
};

const { origin, browser, close } = await serveDeskInChromium();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
  const page = await context.newPage();
  page.setDefaultTimeout(60_000);
  await page.addInitScript(PAGE_HELPERS, [STORAGE_KEY, PHASES.length]);
  await page.goto(`${origin}/`);
  await page.locator('.tournament-list').waitFor();
  await page.locator('input[type=file]').setInputFiles({
    name: 'reference.tournament', mimeType: 'application/json', buffer: Buffer.from(backup),
  });
  await page.locator('.overview .stat').first().waitFor();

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
    const phases = PHASES.map(() => Object.fromEntries(KINDS.map((kind) => [kind, []])));
    let focusKept = 0;
    for (let run = 0; run < RUNS; run += 1) {
      const scoreB = run % 10;
      const timing = await page.evaluate(([id, b]) => window.__bench.scoreRun(id, b), [ids[run], scoreB]);
      const [status, a, b] = await page.evaluate(([id]) => window.__bench.storedScores(id), [ids[run]]);
      if (status !== 'completed' || a !== 11 || b !== scoreB) throw new Error(`run ${run} stored ${status} ${a}-${b}`);
      painted.push(timing.painted);
      stored.push(timing.stored);
      timing.phases.forEach((spent, phase) => {
        for (const kind of KINDS) phases[phase][kind].push(spent[kind]);
      });
      if (timing.keptFocus) focusKept += 1;
    }
    console.log(`-- ${mode}: ${await page.locator('.result-card').count()} cards drawn, focus kept in ${focusKept} of ${RUNS} runs`);
    report('  keystroke to the card painted completed', painted);
    report('  keystroke to the score in local storage', stored);
    console.log(`  where the time goes (medians, ms): ${KINDS.map((kind) => kind.padStart(7)).join('')}`);
    PHASES.forEach((label, phase) => {
      const cells = KINDS.map((kind) => median(phases[phase][kind]).toFixed(1).padStart(7)).join('');
      console.log(`    ${label.padEnd(30)}${cells}`);
    });
  }
  await context.close();
} finally {
  await close();
}
console.log('(core: inside the WebAssembly module; codecs: JSON and UTF-8 texts; storage: local storage calls;');
console.log(' rest: the desk and Preact, style, layout and paint, and frames waited for)');
if (failures.length > 0) console.log(`over target: ${failures.join('; ')}`);
