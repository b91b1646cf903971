// The desk in Debian's Chromium at the reference scale (32 divisions, 1,024
// teams, 3,584 scheduled pool matches): restoring its backup to the painted
// overview, opening every view from the sidebar, and a keystroke in each
// kind of field. The production build in dist/web (or COURTLARK_WEB_BUILD)
// is served by Vite's preview server.
//
// A view "opens" from the click to the second animation frame after its
// content is in the page, so the frame that shows it has been painted. A
// keystroke is timed from the input event to the end of the style and
// layout work it causes; it must fit in one 16 ms frame.
import { serveDeskInChromium } from './chromiumDesk.mjs';
import { invoke, loadWasmDoor, referenceTournament } from './support.mjs';

const RUNS = 5;
const KEYSTROKES = 12;
const VIEW_TARGET_MS = 100;
const KEYSTROKE_TARGET_MS = 16;
const RESTORE_TARGET_MS = 500;
const SCHEDULE_ACTION_TARGET_MS = 300;

const door = await loadWasmDoor();
const { scheduled } = referenceTournament(door);
const backup = invoke(door, 'serializeExportPretty', { tournament: scheduled, exportedAt: scheduled.updatedAt });
console.log(`reference backup: ${scheduled.teams.length} teams, ${scheduled.matches.length} pool matches, ${(backup.length / 1e6).toFixed(2)} MB`);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const failures = [];
function report(label, values, target) {
  const value = median(values);
  const verdict = value < target ? 'ok' : 'OVER';
  if (value >= target) failures.push(label);
  console.log(`${label.padEnd(58)} ${value.toFixed(1).padStart(8)} ms  (median of ${values.length}, target under ${target} ms, ${verdict})`);
}

// Installed in the page: times an action to the second frame after `ready`.
const PAGE_HELPERS = () => {
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const task = () => new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(undefined);
  });
  window.__bench = {
    async untilPainted(t0, ready, limitMs = 20_000) {
      while (!ready()) {
        if (performance.now() - t0 > limitMs) throw new Error('the page never got there');
        await frame();
      }
      await frame();
      await frame();
      return performance.now() - t0;
    },
    async click(selector, text, readySelector) {
      const target = [...document.querySelectorAll(selector)].find((node) => node.textContent.trim().endsWith(text));
      if (!target) throw new Error(`no ${selector} reading ${text}`);
      const t0 = performance.now();
      target.click();
      return window.__bench.untilPainted(t0, () => document.querySelector(readySelector) !== null);
    },
    async choose(selector, value, readySelector) {
      const picker = document.querySelector(selector);
      const t0 = performance.now();
      picker.value = value;
      picker.dispatchEvent(new Event('change', { bubbles: true }));
      return window.__bench.untilPainted(t0, () => document.querySelector(readySelector) !== null);
    },
    /** Types `count` characters into a field; the work of each keystroke. */
    async type(selector, count) {
      const times = [];
      for (let i = 0; i < count; i += 1) {
        const field = document.querySelector(selector);
        if (!field) throw new Error(`no field ${selector}`);
        const t0 = performance.now();
        field.value = field.type === 'number' ? String(10 + i) : `${field.value}x`;
        field.dispatchEvent(new Event('input', { bubbles: true }));
        await task();
        void document.body.getBoundingClientRect();
        void getComputedStyle(field).color;
        times.push(performance.now() - t0);
        await frame();
      }
      return times;
    },
  };
};

const { origin, browser, close } = await serveDeskInChromium();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
  const page = await context.newPage();
  page.setDefaultTimeout(60_000);
  page.on('dialog', (dialog) => void dialog.accept());
  await page.addInitScript(PAGE_HELPERS);
  await page.goto(`${origin}/`);
  await page.locator('.tournament-list').waitFor();
  const evaluate = (fn, arg) => page.evaluate(fn, arg);
  const file = { name: 'reference.tournament', mimeType: 'application/json', buffer: Buffer.from(backup) };

  // Restore: from the chosen file to the painted overview, with its counts,
  // and on to the pending changes, which the plans fill in after the paint.
  const restores = [];
  const pendingShown = [];
  for (let run = 0; run < RUNS; run += 1) {
    const timed = evaluate(() => new Promise((resolve, reject) => {
      document.addEventListener('change', () => {
        const t0 = performance.now();
        const planned = () => document.querySelector('.overview .pending__list, .overview .pending .muted') !== null;
        window.__bench
          .untilPainted(t0, () => document.querySelector('.overview .stat') !== null)
          .then(async (painted) => resolve([painted, await window.__bench.untilPainted(t0, planned)]), reject);
      }, { capture: true, once: true });
    }));
    await page.locator('input[type=file]').setInputFiles(file);
    const [painted, planned] = await timed;
    restores.push(painted);
    pendingShown.push(planned);
    await page.locator('.sidebar').getByRole('button', { name: '‹ All tournaments' }).click();
    await page.locator('.tournament-list').waitFor();
  }
  report('restore the backup to the painted overview', restores, RESTORE_TARGET_MS);
  console.log(`${'  then its pending changes shown'.padEnd(58)} ${median(pendingShown).toFixed(1).padStart(8)} ms  (median of ${pendingShown.length}, after the paint)`);

  await page.locator('.tournament-card').first().click();
  await page.locator('.overview .pending').waitFor();

  // Every view in workflow order, then back to the overview: each from the
  // sidebar, the export page from the page bar's next arrow (the sidebar's
  // export button downloads the backup instead).
  const SIDEBAR = '.sidebar__nav .nav-item';
  const views = [
    ['Divisions', '.division-card'],
    ['Teams', '.division-sections .team-row', SIDEBAR, 'Teams', ' (all divisions)'],
    ['Pools', '.pool-card'],
    ['Schedule', '.schedule-row'],
    ['Score sheets', '.sheet-card'],
    ['Enter results', '.result-card'],
    ['Standings', '[data-view="standings"]'],
    ['Playoffs', '[data-view="playoffs"]'],
    ['Export', '.export-view', '.page-bar__arrow', '›', ' (page bar, from Playoffs)'],
    ['Overview', '.overview .stat'],
  ];
  const viewTimes = new Map(views.map(([label]) => [label, []]));
  for (let run = 0; run < RUNS; run += 1) {
    for (const [label, ready, selector = SIDEBAR, text = label] of views) {
      viewTimes.get(label).push(
        await evaluate(([target, name, shown]) => window.__bench.click(target, name, shown), [selector, text, ready]),
      );
    }
  }
  for (const [label, , , , note = ''] of views) {
    report(`open ${label}${note}`, viewTimes.get(label), VIEW_TARGET_MS);
  }
  const singleTeams = [];
  const allTeams = [];
  for (let run = 0; run < RUNS; run += 1) {
    await evaluate(() => window.__bench.click('.sidebar__nav .nav-item', 'Teams', '.division-sections .team-row'));
    const divisionId = scheduled.divisions[run + 1].id;
    singleTeams.push(await evaluate(
      ([id]) => window.__bench.choose('.context-bar select', id, '.roster-view > .toolbar .toolbar__field'),
      [divisionId],
    ));
    allTeams.push(await evaluate(() => window.__bench.choose('.context-bar select', 'all', '.division-sections .team-row')));
  }
  report('choose one division in the teams view', singleTeams, VIEW_TARGET_MS);
  report('choose all divisions in the teams view', allTeams, VIEW_TARGET_MS);

  // The schedule action on every division: a court count changed, then the
  // schedule built again, from the press to the painted schedule view.
  const scheduleActions = [];
  for (let run = 0; run < RUNS; run += 1) {
    await page.locator('.sidebar').getByRole('button', { name: 'Schedule', exact: true }).click();
    const courts = page.getByLabel('Courts');
    await courts.fill(String(12 + (run % 2)));
    await courts.press('Enter');
    await page.getByRole('button', { name: 'Re-generate schedule' }).waitFor();
    scheduleActions.push(await evaluate(() => new Promise((resolve, reject) => {
      const button = [...document.querySelectorAll('button')].find((node) => node.textContent === 'Re-generate schedule');
      const t0 = performance.now();
      button.click();
      const done = () => [...document.querySelectorAll('.notice')].some((node) => node.textContent.includes('Pool schedule regenerated.'))
        && document.querySelector('.schedule-row') !== null;
      window.__bench.untilPainted(t0, done).then(resolve, reject);
    })));
  }
  report('schedule action to the painted schedule view', scheduleActions, SCHEDULE_ACTION_TARGET_MS);
  report('keystroke: the courts field (plans follow the typing)', await evaluate(([n]) => window.__bench.type('.courts-field', n), [KEYSTROKES]), KEYSTROKE_TARGET_MS);
  await page.locator('.courts-field').press('Enter');
  await page.locator('.sidebar').getByRole('button', { name: 'Teams', exact: true }).click();
  await page.locator('.division-sections .team-row').first().waitFor();

  // Keystrokes: a team's name in the full list, a division setting, the
  // new division's name, the new team's name, the create form's name.
  await page.locator('.division-sections .team-row').first().getByRole('button', { name: 'Edit' }).click();
  await page.getByLabel('Team name').waitFor();
  report('keystroke: team name among 1,024 rows', await evaluate(([n]) => window.__bench.type('input[aria-label="Team name"]', n), [KEYSTROKES]), KEYSTROKE_TARGET_MS);

  await page.locator('.sidebar').getByRole('button', { name: 'Divisions', exact: true }).click();
  await page.locator('.settings-grid').waitFor();
  report('keystroke: new division name', await evaluate(([n]) => window.__bench.type('.roster-view .toolbar__field', n), [KEYSTROKES]), KEYSTROKE_TARGET_MS);
  report('keystroke: a division setting (stored at once)', await evaluate(([n]) => window.__bench.type('.settings-grid input[type=number]', n), [KEYSTROKES]), KEYSTROKE_TARGET_MS);

  await page.locator('.sidebar').getByRole('button', { name: 'Teams', exact: true }).click();
  await page.locator('.context-bar select').selectOption(scheduled.divisions[0].id);
  await page.locator('.roster-view > .toolbar .toolbar__field').waitFor();
  report('keystroke: new team name', await evaluate(([n]) => window.__bench.type('.roster-view > .toolbar .toolbar__field', n), [KEYSTROKES]), KEYSTROKE_TARGET_MS);

  await page.locator('.sidebar').getByRole('button', { name: '‹ All tournaments' }).click();
  await page.getByRole('button', { name: '+ New tournament' }).click();
  report('keystroke: create form name', await evaluate(([n]) => window.__bench.type('.dialog input[type=text]', n), [KEYSTROKES]), KEYSTROKE_TARGET_MS);
  await context.close();
} finally {
  await close();
}
if (failures.length > 0) console.log(`over target: ${failures.join('; ')}`);
