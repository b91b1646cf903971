// Entering a pool result in the desktop window under Xvfb, with the
// reference tournament (32 divisions, 1,024 teams, 3,584 scheduled pool
// matches) in its SQLite file, in all-divisions mode and with one division
// chosen. One run types a card's first score, then, timed from the input
// of the second score that completes a valid pair:
//   - to the card painted completed: the start of the second animation
//     frame after the card is marked in the page, which begins once the
//     first, the one that draws it, has been painted;
//   - to the score saved in the SQLite file: the host's answer to the
//     page's save, which it gives once the statement has run on its
//     database thread. Each run checks afterwards, with the sqlite3
//     program, that the file holds the score. The time from sending the
//     save to the host's answer is shown apart.
// Median and worst of 20 runs per mode.
//
//   node desktop/bench/typed-score.bench.mjs [RUNS]
//
// Programs: COURTLARK_DESKTOP (default build/native/desktop/courtlark),
// COURTLARK_SQL_SHELL, COURTLARK_WASM_DIR (default build/wasm/core).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { By, until } from 'selenium-webdriver';
import { invoke, loadWasmDoor, referenceTournament } from '../../app/bench/support.mjs';
import { openSavedTournament, saveTournaments } from './support.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const program = process.env.COURTLARK_DESKTOP ?? `${root}build/native/desktop/courtlark`;
const sqlShell = process.env.COURTLARK_SQL_SHELL ?? `${root}build/native/desktop/courtlark-sql-shell`;
const runs = Number(process.argv[2] ?? 20);
const TARGET_MS = 100;
const WAIT_MS = 120_000;

/** The stored status and scores of one pool match, read with the sqlite3 program. */
function storedScores(folder, matchId) {
  const sql = `SELECT value FROM tournaments, json_each(tournaments.payload, '$.tournament.matches')
    WHERE json_extract(value, '$.id') = '${matchId}'`;
  const output = execFileSync('sqlite3', ['-cmd', '.timeout 5000', join(folder, 'courtlark.db'), sql], { encoding: 'utf8' });
  const match = JSON.parse(output.trim() || '{}');
  return [match.status, match.scoreA, match.scoreB];
}

// Installed once the page is up: notes when each save's answer comes back
// from the host, and types a run's two scores.
const INSTALL = `
  const handler = window.webkit.messageHandlers.courtlarkSql;
  const post = handler.postMessage.bind(handler);
  const saves = [];
  handler.postMessage = (message) => {
    const isSave = JSON.parse(message).sql?.startsWith('INSERT INTO tournaments');
    const posted = performance.now();
    const answer = post(message);
    if (isSave) answer.then(() => saves.push({ posted, answered: performance.now() }), () => undefined);
    return answer;
  };
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const type = (field, text) => {
    field.value = text;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const cardOf = (matchId) => document.querySelector('.result-card[data-match-id="' + matchId + '"]');
  window.__bench = {
    cardIds(count) {
      return [...document.querySelectorAll('.result-card')].slice(0, count).map((card) => card.dataset.matchId);
    },
    selectScope(scope) {
      const picker = document.querySelector('.context-bar select');
      picker.value = scope;
      picker.dispatchEvent(new Event('change', { bubbles: true }));
    },
    async scoreRun(matchId, scoreB, limitMs) {
      const [fieldA, fieldB] = cardOf(matchId).querySelectorAll('input');
      fieldA.focus();
      type(fieldA, '11');
      await frame();
      fieldB.focus();
      await frame();
      await frame();
      const late = (t0) => {
        if (performance.now() - t0 > limitMs) throw new Error('the result was never shown and saved');
      };
      let marked;
      const observer = new MutationObserver(() => {
        if (marked === undefined && cardOf(matchId)?.classList.contains('result-card--completed')) marked = performance.now();
      });
      observer.observe(cardOf(matchId), { attributes: true, attributeFilter: ['class'] });
      saves.length = 0;
      const t0 = performance.now();
      type(fieldB, String(scoreB));
      try {
        while (marked === undefined) {
          late(t0);
          await frame();
        }
        await frame();
        const painted = performance.now();
        while (saves.length === 0) {
          late(t0);
          await new Promise((resolve) => setTimeout(resolve, 1));
        }
        return { painted: painted - t0, saved: saves[0].answered - t0, posted: saves[0].posted - t0 };
      } finally {
        observer.disconnect();
      }
    },
  };`;

const RUN = `
  const done = arguments[arguments.length - 1];
  window.__bench.scoreRun(arguments[0], arguments[1], arguments[2]).then(done, (e) => done({ error: String(e) }));`;

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const worst = (values) => sorted(values).at(-1);
function report(label, values) {
  const verdict = median(values) < TARGET_MS && worst(values) < TARGET_MS ? 'ok' : 'OVER';
  console.log(`${label.padEnd(46)} median ${median(values).toFixed(1).padStart(6)} ms  worst ${worst(values).toFixed(1).padStart(6)} ms  (${values.length} runs, target under ${TARGET_MS} ms, ${verdict})`);
}

const door = await loadWasmDoor();
const { scheduled } = referenceTournament(door);
const payload = invoke(door, 'serializeExportCompact', { tournament: scheduled });
console.log(`reference tournament: ${scheduled.teams.length} teams, ${scheduled.matches.length} pool matches, payload ${(payload.length / 1e6).toFixed(2)} MB`);

const folder = mkdtempSync(join(tmpdir(), 'courtlark-bench-'));
const home = mkdtempSync(join(tmpdir(), 'courtlark-bench-home-'));
saveTournaments(sqlShell, folder, [{ tournament: scheduled, payload }]);
const { driver, close } = await openSavedTournament({ program, folder, home, waitMs: WAIT_MS });
try {
  await driver.executeScript(INSTALL);

  const modes = [
    ['all divisions', 'all'],
    ['one division', scheduled.divisions[5].id],
  ];
  for (const [mode, scope] of modes) {
    await driver.findElement(By.xpath("//button[contains(@class,'nav-item')][normalize-space(text())='Enter results']")).click();
    await driver.executeScript('window.__bench.selectScope(arguments[0])', scope);
    await driver.wait(until.elementLocated(By.css('.result-card')), WAIT_MS);
    const ids = await driver.executeScript('return window.__bench.cardIds(arguments[0])', runs);
    if (ids.length < runs) throw new Error(`only ${ids.length} cards drawn`);
    const painted = [];
    const saved = [];
    const posted = [];
    for (let run = 0; run < runs; run += 1) {
      const scoreB = run % 10;
      const timing = await driver.executeAsyncScript(RUN, ids[run], scoreB, WAIT_MS);
      if (timing.error) throw new Error(timing.error);
      const [status, a, b] = storedScores(folder, ids[run]);
      if (status !== 'completed' || a !== 11 || b !== scoreB) throw new Error(`run ${run} stored ${status} ${a}-${b}`);
      painted.push(timing.painted);
      saved.push(timing.saved);
      posted.push(timing.posted);
    }
    const cards = (await driver.findElements(By.css('.result-card'))).length;
    console.log(`-- ${mode}: ${cards} cards drawn`);
    report('  keystroke to the card painted completed', painted);
    report('  keystroke to the score in the SQLite file', saved);
    console.log(`  of which the host's write (save sent to its answer): median ${median(saved.map((s, i) => s - posted[i])).toFixed(1)} ms;` +
      ` keystroke to the save sent: median ${median(posted).toFixed(1)} ms`);
  }
} finally {
  await close();
  rmSync(folder, { recursive: true, force: true });
  rmSync(home, { recursive: true, force: true });
}
