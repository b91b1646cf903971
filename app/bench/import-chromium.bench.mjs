// The import dialog in Debian's Chromium, as the director uses it: a file
// chosen in the dialog until its review card is painted, for
//   (a) a 5,000-row registration workbook (XLSX), and
//   (b) a CSV export of just under the 10 MB that the import reads.
// Per run: the time from the file chooser's change to the painted review
// card (target under 1 s), and the longest task on the page's main thread
// meanwhile, as Chromium's long-task observer reports it (target under
// 100 ms; the observer reports only tasks of 50 ms or more, so "-" means
// none). Each run opens the dialog afresh; the first run also loads the
// import's worker, the workbook reader and the core, and is shown apart.
//
// The production build in dist/web (or COURTLARK_WEB_BUILD) is served by
// Vite's preview server.
import * as XLSX from '@e965/xlsx';
import { serveDeskInChromium } from './chromiumDesk.mjs';

const RUNS = 5;
const REVIEW_TARGET_MS = 1000;
const TASK_TARGET_MS = 100;
const SHEET_ROWS = 5000;
const CSV_BYTES = 10 * 1024 * 1024 - 4096;

const FIRST_NAMES = ['Ann', 'Bo', 'Cy', 'Di', 'Ed', 'Fay', 'Gus', 'Ivy', 'Jo', 'Kai', 'Lou', 'Max'];
const SYLLABLES = ['ba', 'ce', 'di', 'fo', 'gu', 'ha', 'ji', 'ko', 'lu', 'me', 'ni', 'po', 'ra', 'se', 'ti', 'vo'];

/** A different made-up player for every number below 12 × 16³. */
function playerName(n) {
  const family = Math.floor(n / FIRST_NAMES.length);
  const last = [family >> 8, (family >> 4) & 15, family & 15].map((k) => SYLLABLES[k % SYLLABLES.length]).join('');
  return `${FIRST_NAMES[n % FIRST_NAMES.length]} ${last.charAt(0).toUpperCase()}${last.slice(1)}`;
}

const division = (i) => ['Mixed 3.5', "Men's 4.0", "Women's 3.0", 'Open 4.5'][i % 4];

/** Header and 4,999 pairs with the contact and rating columns a registration site exports. */
function registrationWorkbook() {
  const rows = [['Division', 'Player 1', 'Player 2', 'Email', 'Phone', 'DUPR']];
  for (let i = 0; i < SHEET_ROWS - 1; i += 1) {
    rows.push([division(i), playerName(2 * i), playerName(2 * i + 1), `p${i}@example.org`, `555-${String(i).padStart(4, '0')}`, 3 + (i % 8) / 4]);
  }
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), 'Registrations');
  return { rows: SHEET_ROWS - 1, buffer: XLSX.write(book, { type: 'buffer', bookType: 'xlsx' }) };
}

const NOTE = 'Prefers a late start; shirt size M; paid at the desk; partner confirmed by phone. ';

/** The same pairs as a CSV padded by a notes column to `bytes` bytes in all. */
function paddedExport(bytes) {
  const header = 'Division,Player 1,Player 2,Notes';
  const lines = [header];
  let size = header.length;
  const count = SHEET_ROWS - 1;
  for (let i = 0; i < count; i += 1) {
    const start = `${division(i)},${playerName(2 * i)},${playerName(2 * i + 1)},`;
    const room = Math.floor((bytes - size) / (count - i)) - 1 - start.length;
    const line = start + NOTE.repeat(Math.ceil(room / NOTE.length)).slice(0, Math.max(0, room));
    lines.push(line);
    size += line.length + 1;
  }
  return { rows: count, buffer: Buffer.from(lines.join('\n'), 'utf8') };
}

// Installed before the page loads: long tasks as they are reported, and
// the moment a file input changes (caught before the dialog's own handler).
const PAGE_HELPERS = () => {
  const longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) longTasks.push([entry.startTime, entry.duration]);
  }).observe({ type: 'longtask' });
  let chosenAt;
  document.addEventListener('change', (event) => {
    if (event.target instanceof HTMLInputElement && event.target.type === 'file') chosenAt = performance.now();
  }, true);
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const reviewSummary = () =>
    [...document.querySelectorAll('[role=dialog] summary')].find((summary) => summary.textContent.includes('Review teams & divisions'));
  window.__bench = {
    /** From the change to the card painted: the frame after the one that draws it has begun. */
    async untilReviewPainted(limitMs = 60_000) {
      const started = performance.now();
      while (chosenAt === undefined || !reviewSummary()) {
        if (performance.now() - started > limitMs) throw new Error('the review card never appeared');
        await frame();
      }
      await frame();
      const painted = performance.now();
      const t0 = chosenAt;
      chosenAt = undefined;
      const during = longTasks.filter(([start]) => start >= t0 && start <= painted).map(([, duration]) => duration);
      return {
        review: painted - t0,
        longestTask: during.length > 0 ? Math.max(...during) : 0,
        summary: reviewSummary().textContent.replace(/\s+/g, ' ').trim(),
        errors: [...document.querySelectorAll('[role=dialog] [role=alert]')].map((box) => box.textContent),
      };
    },
  };
};

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const ms = (value) => (value === 0 ? '-' : value.toFixed(0)).padStart(7);

const sources = [
  { label: '5,000-row XLSX', name: 'registrations.xlsx', mimeType: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', ...registrationWorkbook() },
  { label: '10 MB CSV', name: 'season-export.csv', mimeType: 'text/csv', ...paddedExport(CSV_BYTES) },
];

const { origin, browser, close } = await serveDeskInChromium();
const failures = [];
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
  const page = await context.newPage();
  page.setDefaultTimeout(60_000);
  await page.addInitScript(PAGE_HELPERS);
  await page.goto(`${origin}/`);
  await page.locator('.tournament-list').waitFor();
  await page.getByRole('button', { name: '+ New tournament' }).click();
  await page.getByRole('dialog').getByLabel('Tournament name').fill('Import Bench Open');
  await page.getByRole('dialog').getByRole('button', { name: 'Create tournament' }).click();
  await page.locator('.sidebar').getByRole('button', { name: 'Divisions', exact: true }).click();
  const openDialog = page.getByRole('button', { name: '↥ Import roster' }).first();
  const dialog = page.getByRole('dialog', { name: 'Import Teams/Divisions' });

  console.log(`${'source'.padEnd(16)}${'bytes'.padStart(11)}  ${'to the painted review (ms)'.padEnd(30)}${'longest main-thread task (ms)'.padEnd(32)}`);
  console.log(`${''.padEnd(29)}${'first  median   worst'.padEnd(30)}${'first  median   worst'.padEnd(32)}`);
  for (const source of sources) {
    const runs = [];
    for (let run = 0; run < RUNS + 1; run += 1) {
      await openDialog.click();
      await dialog.waitFor();
      await dialog.locator('input[type=file]').setInputFiles({ name: source.name, mimeType: source.mimeType, buffer: source.buffer });
      const timing = await page.evaluate(() => window.__bench.untilReviewPainted());
      if (!new RegExp(`^Review teams & divisions\\s*${source.rows}$`).test(timing.summary)) {
        throw new Error(`${source.label}: the review shows "${timing.summary}" (errors: ${timing.errors.join(' ') || 'none'})`);
      }
      runs.push(timing);
      await dialog.getByRole('button', { name: 'Close import' }).click();
      await dialog.waitFor({ state: 'detached' });
    }
    const [first, ...warm] = runs;
    const review = warm.map((timing) => timing.review);
    const tasks = warm.map((timing) => timing.longestTask);
    if (median(review) >= REVIEW_TARGET_MS) failures.push(`${source.label} review`);
    if (median(tasks) >= TASK_TARGET_MS) failures.push(`${source.label} longest task`);
    console.log(
      `${source.label.padEnd(16)}${String(source.buffer.length).padStart(11)}  ` +
        `${ms(first.review)}${ms(median(review))}${ms(sorted(review).at(-1))}         ` +
        `${ms(first.longestTask)}${ms(median(tasks))}${ms(sorted(tasks).at(-1))}`,
    );
  }
  await context.close();
} finally {
  await close();
}
console.log(`(medians and worst of ${RUNS} runs after the first; targets: review under ${REVIEW_TARGET_MS} ms, longest task under ${TASK_TARGET_MS} ms)`);
if (failures.length > 0) console.log(`over target: ${failures.join('; ')}`);
