// Publishing a typed score to the live service, in Debian's Chromium at the
// reference scale (32 divisions, 1,024 teams, 3,584 scheduled pool matches;
// a live snapshot of about 1.4 MB). The reference backup is restored, a
// share is started from the overview's trigger, and then each run types a
// card's first score and, timed, the second score that completes a decided
// pair, to the service's answer accepting a revision that holds it: the end
// of the 2xx answer to the page's PUT of the share's snapshot, as the
// browser's network timing gives it. Shown apart, on the way there: the
// score saved in local storage (the end of the setItem that stores it), and
// the PUT sent (after the save, the snapshot built by the core and hashed).
// Median and worst of 20 runs; the target is under 150 ms.
//
//   node app/bench/live-publish-chromium.bench.mjs [RUNS]
//
// The page is served by courtlark-live itself (COURTLARK_LIVE_SERVICE,
// default build/native/live-service/courtlark-live) from the web build
// (COURTLARK_WEB_BUILD, default dist/web), at http://localhost:PORT with that
// as the service's public origin: on the service's own site the page's
// requests stay relative and the service accepts them.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBenchChromium, startLocalLiveService } from './chromiumDesk.mjs';
import { invoke, loadWasmDoor, referenceTournament } from './support.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const webBuild = process.env.COURTLARK_WEB_BUILD ?? `${root}dist/web`;
const RUNS = Number(process.argv[2] ?? 20);
const TARGET_MS = 150;
const WAIT_MS = 60_000;
// Every run uploads the whole snapshot from one address, well beyond the
// hourly allowance that guards a real service; the bench lifts it.
const ADDRESS_BYTES_PER_HOUR = 1 << 30;
const STORAGE_KEY = 'courtlark:tournaments';
const SNAPSHOT_PATH = /\/api\/live\/shares\/[^/]+\/snapshot$/;

const door = await loadWasmDoor();
const { scheduled } = referenceTournament(door);
const backup = invoke(door, 'serializeExportPretty', { tournament: scheduled, exportedAt: scheduled.updatedAt });
const snapshotBytes = invoke(door, 'serializeLiveSnapshot', { tournament: scheduled }).length;
console.log(`reference tournament: ${scheduled.teams.length} teams, ${scheduled.matches.length} pool matches, ` +
  `backup ${(backup.length / 1e6).toFixed(2)} MB, live snapshot ${(snapshotBytes / 1e6).toFixed(2)} MB`);

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const worst = (values) => sorted(values).at(-1);
function report(label, values, target) {
  const verdict = target === undefined ? '' : median(values) < target && worst(values) < target ? ', ok' : ', OVER';
  const goal = target === undefined ? '' : `, target under ${target} ms`;
  console.log(`${label.padEnd(50)} median ${median(values).toFixed(1).padStart(6)} ms  worst ${worst(values).toFixed(1).padStart(6)} ms  (${values.length} runs${goal}${verdict})`);
}

// Installed in the page before it loads: notes when the desk's tournaments
// are written to local storage, and types a run's two scores.
const PAGE_HELPERS = ([storageKey]) => {
  const now = () => performance.timeOrigin + performance.now();
  const writes = [];
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function storedItem(key, value) {
    setItem.call(this, key, value);
    if (key === storageKey) writes.push(now());
  };
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const type = (field, text) => {
    field.value = text;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const cardOf = (matchId) => document.querySelector(`.result-card[data-match-id="${matchId}"]`);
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
    /** Types the second score; gives the time of its input on the wall clock (ms since 1970). */
    typeSecond(matchId, scoreB) {
      const fieldB = cardOf(matchId).querySelectorAll('input')[1];
      const t0 = now();
      type(fieldB, String(scoreB));
      return t0;
    },
    /** When the tournaments were first written to local storage after `t0`. */
    savedAfter(t0) {
      return writes.find((written) => written >= t0);
    },
  };
};

/**
 * Every accepted publication of the page: when its PUT was sent and when the
 * service's answer ended (ms since 1970), its revision and its body.
 */
function watchPublications(page) {
  const accepted = [];
  let inFlight = 0;
  const isPublication = (request) => request.method() === 'PUT' && SNAPSHOT_PATH.test(new URL(request.url()).pathname);
  page.on('request', (request) => {
    if (isPublication(request)) inFlight += 1;
  });
  page.on('requestfailed', (request) => {
    if (isPublication(request)) inFlight -= 1;
  });
  page.on('requestfinished', async (request) => {
    if (!isPublication(request)) return;
    const response = await request.response();
    const timing = request.timing();
    if (response?.ok()) {
      accepted.push({
        sent: timing.startTime,
        answered: timing.startTime + timing.responseEnd,
        body: request.postDataJSON(),
      });
    }
    inFlight -= 1;
  });
  return { accepted, idle: () => inFlight === 0 };
}

/** The first accepted publication after `t0` whose snapshot has the match decided as typed. */
function publicationOf(accepted, t0, matchId, scoreB) {
  return accepted.find(({ sent, body }) => {
    if (sent < t0) return false;
    const match = body.snapshot.divisions.flatMap((division) => division.matches).find((m) => m.id === matchId);
    return match?.status === 'complete' && match.scoreA === 11 && match.scoreB === scoreB;
  });
}

async function until(condition, what) {
  const deadline = Date.now() + WAIT_MS;
  while (!condition()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 2));
  }
}

const dataDir = mkdtempSync(join(tmpdir(), 'courtlark-bench-live-'));
const service = await startLocalLiveService(dataDir, ['--address-bytes-per-hour', String(ADDRESS_BYTES_PER_HOUR)]);
const browser = await launchBenchChromium();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
  const page = await context.newPage();
  page.setDefaultTimeout(WAIT_MS);
  await page.addInitScript(PAGE_HELPERS, [STORAGE_KEY]);
  await page.goto(`${service.origin}/`);
  await page.locator('.tournament-list').waitFor();
  await page.locator('input[type=file]').setInputFiles({
    name: 'reference.tournament', mimeType: 'application/json', buffer: Buffer.from(backup),
  });
  await page.locator('.overview .stat').first().waitFor();

  const publications = watchPublications(page);
  await page.locator('.welcome').getByRole('button', { name: 'Share live scores' }).click();
  const panel = page.getByRole('dialog', { name: 'Live score sharing' });
  await panel.getByRole('img', { name: 'QR code for the live score viewer' }).waitFor();
  const viewerUrl = new URL(await panel.getByLabel('Live score viewer link').inputValue());
  await page.keyboard.press('Escape');
  await panel.waitFor({ state: 'detached' });

  await page.locator('.sidebar').getByRole('button', { name: 'Enter results', exact: true }).click();
  await page.locator('.result-card').first().waitFor();
  const ids = await page.evaluate(([count]) => window.__bench.cardIds(count), [RUNS]);
  if (ids.length < RUNS) throw new Error(`only ${ids.length} cards drawn`);

  const accepted = [];
  const saved = [];
  const sent = [];
  const revisions = [];
  for (let run = 0; run < RUNS; run += 1) {
    const scoreB = run % 10;
    await page.evaluate(([id]) => window.__bench.typeFirst(id), [ids[run]]);
    // Whatever the first score set going has been answered before the clock starts.
    await until(publications.idle, 'the service to answer');
    const t0 = await page.evaluate(([id, b]) => window.__bench.typeSecond(id, b), [ids[run], scoreB]);
    let publication;
    await until(() => (publication = publicationOf(publications.accepted, t0, ids[run], scoreB)) !== undefined,
      `an accepted revision with run ${run}'s score`);
    const savedAt = await page.evaluate(([from]) => window.__bench.savedAfter(from), [t0]);
    if (savedAt === undefined) throw new Error(`run ${run}'s score was published but never saved`);
    accepted.push(publication.answered - t0);
    saved.push(savedAt - t0);
    sent.push(publication.sent - t0);
    revisions.push(publication.body.clientRevision);
  }

  // The service holds the last score typed, as a viewer reads it.
  const answer = await fetch(`${service.origin}/api/live/shares/${encodeURIComponent(viewerUrl.searchParams.get('live'))}/snapshot`, {
    headers: { Accept: 'application/json', Authorization: `Bearer ${viewerUrl.hash.slice(1)}` },
  });
  const held = (await answer.json()).snapshot.divisions.flatMap((division) => division.matches).find((m) => m.id === ids.at(-1));
  if (held?.scoreA !== 11 || held.scoreB !== (RUNS - 1) % 10) throw new Error(`the service holds ${JSON.stringify(held)}`);
  if (revisions.some((revision, index) => index > 0 && revision <= revisions[index - 1])) {
    throw new Error(`revisions out of order: ${revisions.join(', ')}`);
  }

  console.log(`-- all divisions: revisions ${revisions[0]} to ${revisions.at(-1)} accepted`);
  report('  keystroke to the revision accepted', accepted, TARGET_MS);
  report('  on the way: keystroke to the score saved', saved);
  report('  on the way: keystroke to the PUT sent', sent);
  report('  on the way: PUT sent to its answer', accepted.map((value, index) => value - sent[index]));
  await context.close();
} finally {
  await browser.close();
  await service.stop();
  rmSync(dataDir, { recursive: true, force: true });
}
