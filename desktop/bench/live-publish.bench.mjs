// Publishing a typed score to the live service from the desktop window under
// Xvfb, with the reference tournament (32 divisions, 1,024 teams, 3,584
// scheduled pool matches; a live snapshot of about 1.4 MB) in its SQLite
// file. A share is started from the overview's trigger; then each run types
// a card's first score and, timed from the input of the second score that
// completes a decided pair, waits for the service to hold the new revision:
// the moment the service tells a viewer's stream, opened from here, of the
// new sequence. Each run then reads the share as a viewer does and checks
// that the revision holds the score. Shown apart, from the page's side: the
// host's answer to the save, and the PUT of the snapshot sent and answered.
// Median and worst of 10 runs; the target is under 150 ms.
//
//   node desktop/bench/live-publish.bench.mjs [RUNS]
//
// The window may call only the build's public origin
// (config/live-service.json, http://127.0.0.1:8080), so courtlark-live is
// started on exactly that address, and the bench stops if it is taken.
// Programs: COURTLARK_DESKTOP (default build/native/desktop/courtlark),
// COURTLARK_SQL_SHELL, COURTLARK_LIVE_SERVICE, COURTLARK_WEB_BUILD (what the
// service serves; default dist/web), COURTLARK_WASM_DIR (default
// build/wasm/core).
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { By, until } from 'selenium-webdriver';
import WebSocket from 'ws';
import { spawnLiveService } from '../../app/bench/liveService.mjs';
import { invoke, loadWasmDoor, referenceTournament } from '../../app/bench/support.mjs';
import { openSavedTournament, saveTournaments, sleep } from './support.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const program = process.env.COURTLARK_DESKTOP ?? `${root}build/native/desktop/courtlark`;
const sqlShell = process.env.COURTLARK_SQL_SHELL ?? `${root}build/native/desktop/courtlark-sql-shell`;
const webBuild = process.env.COURTLARK_WEB_BUILD ?? `${root}dist/web`;
const { publicOrigin } = JSON.parse(readFileSync(`${root}config/live-service.json`, 'utf8'));
const runs = Number(process.argv[2] ?? 10);
const TARGET_MS = 150;
const WAIT_MS = 120_000;
// Every run uploads the whole snapshot from one address, well beyond the
// hourly allowance that guards a real service; the bench lifts it.
const ADDRESS_BYTES_PER_HOUR = 1 << 30;
const VIEWER_SUBPROTOCOL_PREFIX = 'courtlark-viewer.';

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const worst = (values) => sorted(values).at(-1);
function report(label, values, target) {
  const verdict = target === undefined ? '' : median(values) < target && worst(values) < target ? ', ok' : ', OVER';
  const goal = target === undefined ? '' : `, target under ${target} ms`;
  console.log(`${label.padEnd(50)} median ${median(values).toFixed(1).padStart(6)} ms  worst ${worst(values).toFixed(1).padStart(6)} ms  (${values.length} runs${goal}${verdict})`);
}

/** Stops with the reason when something else holds the service's address. */
function claimAddress(host, port) {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', (error) => reject(new Error(
      `courtlark-live must listen on ${host}:${port}, the only origin the desktop window may call, ` +
        `but that address is not free (${error.code ?? error.message}).`,
    )));
    probe.listen(port, host, () => probe.close(resolve));
  });
}

async function startService(dataDir) {
  const { hostname, port } = new URL(publicOrigin);
  await claimAddress(hostname, Number(port));
  return spawnLiveService([
    '--listen', `${hostname}:${port}`, '--data', dataDir, '--web', webBuild,
    '--address-bytes-per-hour', String(ADDRESS_BYTES_PER_HOUR),
  ]);
}

/** The share as a viewer reads it. */
async function readShare(viewerUrl) {
  const shareId = encodeURIComponent(viewerUrl.searchParams.get('live'));
  const response = await fetch(`${publicOrigin}/api/live/shares/${shareId}/snapshot`, {
    headers: { Accept: 'application/json', Authorization: `Bearer ${viewerUrl.hash.slice(1)}` },
  });
  if (!response.ok) throw new Error(`the service answered ${response.status}`);
  return response.json();
}

/**
 * A viewer's stream of the share, opened from here: every sequence the
 * service announces, with when it arrived (ms since 1970).
 */
async function watchShare(viewerUrl) {
  const shareId = encodeURIComponent(viewerUrl.searchParams.get('live'));
  const url = `${publicOrigin.replace(/^http/, 'ws')}/api/live/shares/${shareId}/stream`;
  const socket = new WebSocket(url, [`${VIEWER_SUBPROTOCOL_PREFIX}${viewerUrl.hash.slice(1)}`]);
  const announced = [];
  socket.on('message', (data) => {
    const arrived = performance.timeOrigin + performance.now();
    const message = JSON.parse(String(data));
    if (message.type === 'snapshot_updated') announced.push({ sequence: message.sequence, arrived });
  });
  await new Promise((resolve, reject) => {
    socket.once('open', resolve);
    socket.once('error', reject);
  });
  return { announced, close: () => socket.close() };
}

// Installed once the page is up: notes when each save's answer comes back
// from the host and when each publication is sent and answered, and types a
// run's two scores.
const INSTALL = `
  const now = () => performance.timeOrigin + performance.now();
  const handler = window.webkit.messageHandlers.courtlarkSql;
  const post = handler.postMessage.bind(handler);
  const saves = [];
  handler.postMessage = (message) => {
    const isSave = JSON.parse(message).sql?.startsWith('INSERT INTO tournaments');
    const answer = post(message);
    if (isSave) answer.then(() => saves.push(now()), () => undefined);
    return answer;
  };
  const platformFetch = window.fetch.bind(window);
  const publications = [];
  window.fetch = (input, init) => {
    const isPublication = init?.method === 'PUT' && String(input).endsWith('/snapshot');
    const sent = now();
    const answer = platformFetch(input, init);
    if (isPublication) answer.then((response) => publications.push({ sent, answered: now(), ok: response.ok }), () => undefined);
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
    async typeFirst(matchId) {
      const [fieldA, fieldB] = cardOf(matchId).querySelectorAll('input');
      fieldA.focus();
      type(fieldA, '11');
      await frame();
      fieldB.focus();
      await frame();
    },
    typeSecond(matchId, scoreB) {
      const fieldB = cardOf(matchId).querySelectorAll('input')[1];
      const t0 = now();
      type(fieldB, String(scoreB));
      return t0;
    },
    after(t0) {
      return {
        saved: saves.find((answered) => answered >= t0),
        publication: publications.find((publication) => publication.sent >= t0 && publication.ok),
      };
    },
  };`;

const door = await loadWasmDoor();
const { scheduled } = referenceTournament(door);
const payload = invoke(door, 'serializeExportCompact', { tournament: scheduled });
const snapshotBytes = invoke(door, 'serializeLiveSnapshot', { tournament: scheduled }).length;
console.log(`reference tournament: ${scheduled.teams.length} teams, ${scheduled.matches.length} pool matches, ` +
  `payload ${(payload.length / 1e6).toFixed(2)} MB, live snapshot ${(snapshotBytes / 1e6).toFixed(2)} MB`);

const folder = mkdtempSync(join(tmpdir(), 'courtlark-bench-'));
const home = mkdtempSync(join(tmpdir(), 'courtlark-bench-home-'));
const liveData = mkdtempSync(join(tmpdir(), 'courtlark-bench-live-'));
saveTournaments(sqlShell, folder, [{ tournament: scheduled, payload }]);
const stopService = await startService(liveData);
const { driver, close } = await openSavedTournament({ program, folder, home, waitMs: WAIT_MS });
let stream;
try {
  await driver.executeScript(INSTALL);

  await driver.findElement(By.xpath("//section[contains(@class,'welcome')]//button[normalize-space(.)='Share live scores']")).click();
  await driver.wait(until.elementLocated(By.xpath("//section[@role='dialog']//img[@alt='QR code for the live score viewer']")), WAIT_MS);
  const viewerUrl = new URL(await driver.findElement(By.css('#live-viewer-link')).getAttribute('value'));
  const created = await readShare(viewerUrl);
  stream = await watchShare(viewerUrl);
  await driver.findElement(By.xpath("//button[@aria-label='Close live sharing']")).click();

  await driver.findElement(By.xpath("//button[contains(@class,'nav-item')][normalize-space(text())='Enter results']")).click();
  await driver.wait(until.elementLocated(By.css('.result-card')), WAIT_MS);
  const ids = await driver.executeScript('return window.__bench.cardIds(arguments[0])', runs);
  if (ids.length < runs) throw new Error(`only ${ids.length} cards drawn`);

  const held = [];
  const saved = [];
  const sent = [];
  const answered = [];
  let sequence = created.serverSequence;
  for (let run = 0; run < runs; run += 1) {
    const scoreB = run % 10;
    await driver.executeAsyncScript('const done = arguments[1]; window.__bench.typeFirst(arguments[0]).then(done);', ids[run]);
    // Let whatever the first score set going settle before the clock starts.
    await sleep(300);
    const before = stream.announced.length;
    const t0 = await driver.executeScript('return window.__bench.typeSecond(arguments[0], arguments[1])', ids[run], scoreB);
    // The first sequence announced after the keystroke whose revision holds the score.
    let heard;
    const deadline = Date.now() + WAIT_MS;
    for (let next = before; heard === undefined; ) {
      if (Date.now() > deadline) throw new Error(`run ${run}: the service never held the score`);
      const notice = stream.announced[next];
      if (notice === undefined) {
        await sleep(1);
        continue;
      }
      next += 1;
      const share = await readShare(viewerUrl);
      const match = share.snapshot.divisions.flatMap((division) => division.matches).find((m) => m.id === ids[run]);
      if (share.serverSequence >= notice.sequence && match?.status === 'complete' && match.scoreA === 11 && match.scoreB === scoreB) {
        heard = notice;
      }
    }
    if (heard.sequence <= sequence) throw new Error(`run ${run}: sequence ${heard.sequence} after ${sequence}`);
    sequence = heard.sequence;
    // The page hears the service's answer a little after the stream does.
    let page;
    for (;;) {
      page = await driver.executeScript('return window.__bench.after(arguments[0])', t0);
      if (page.saved != null && page.publication != null) break;
      if (Date.now() > deadline) throw new Error(`run ${run}: the page saw no save or publication`);
      await sleep(5);
    }
    held.push(heard.arrived - t0);
    saved.push(page.saved - t0);
    sent.push(page.publication.sent - t0);
    answered.push(page.publication.answered - t0);
  }

  console.log(`-- all divisions: sequences ${created.serverSequence} to ${sequence}`);
  report('  keystroke to the revision held by the service', held, TARGET_MS);
  report('  on the way: keystroke to the host\'s save answer', saved);
  report('  on the way: keystroke to the PUT sent', sent);
  report('  on the way: keystroke to the PUT answered', answered);
} finally {
  stream?.close();
  await close();
  await stopService();
  rmSync(folder, { recursive: true, force: true });
  rmSync(home, { recursive: true, force: true });
  rmSync(liveData, { recursive: true, force: true });
}
