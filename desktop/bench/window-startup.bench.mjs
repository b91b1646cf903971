// Measures the desktop window under Xvfb: the time from the program's start
// to the first painted tournament list (empty, and with 100 saved
// tournaments: the program's start to the page's navigation start, plus the
// navigation start to the painted list on a reload), its memory once the list is shown, and the time from
// pressing "Create tournament" to the painted overview with 100 saved.
//
//   node desktop/bench/window-startup.bench.mjs [RUNS]
//
// Programs: COURTLARK_DESKTOP (default build/native/desktop/courtlark),
// COURTLARK_SQL_SHELL, COURTLARK_WASM_DIR (default build/wasm/core).
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { Builder, By, until } from 'selenium-webdriver';
import { freePort, saveTournaments, sleep, startXvfb } from './support.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const program = process.env.COURTLARK_DESKTOP ?? `${root}build/native/desktop/courtlark`;
const sqlShell = process.env.COURTLARK_SQL_SHELL ?? `${root}build/native/desktop/courtlark-sql-shell`;
const wasmDir = process.env.COURTLARK_WASM_DIR ?? `${root}build/wasm/core`;
const runs = Number(process.argv[2] ?? 5);
const SAVED = 100;

// Start of a process as milliseconds since the epoch (10 ms resolution).
function processStartMillis(pid) {
  const ticksPerSecond = Number(spawnSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).stdout.trim());
  const bootSeconds = Number(/^btime (\d+)$/m.exec(readFileSync('/proc/stat', 'utf8'))[1]);
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const startTicks = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19]);
  return bootSeconds * 1000 + (startTicks * 1000) / ticksPerSecond;
}

function children(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim();
    return text ? text.split(/\s+/).map(Number) : [];
  } catch {
    return [];
  }
}

function processTree(pid) {
  return [pid, ...children(pid).flatMap(processTree)];
}

function memoryKiB(pid, field, file) {
  const match = new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(readFileSync(`/proc/${pid}/${file}`, 'utf8'));
  return match ? Number(match[1]) : 0;
}

async function loadCore() {
  const { default: create } = await import(pathToFileURL(`${wasmDir}/courtlark-core.mjs`).href);
  const door = await create({ wasmBinary: new Uint8Array(readFileSync(`${wasmDir}/courtlark-core.wasm`)) });
  return (operation, args) => {
    const answer = JSON.parse(door.invoke(operation, JSON.stringify(args)));
    if (!answer.ok) throw new Error(answer.error);
    return answer.value;
  };
}

function fillDatabase(folder, core) {
  const rows = [];
  for (let i = 0; i < SAVED; i += 1) {
    const id = `bench-${String(i).padStart(3, '0')}`;
    const updatedAt = new Date(Date.UTC(2025, 0, 1) + i * 60_000).toISOString();
    const tournament = {
      id, name: `Bench Open ${i}`, date: '2025-03-05', location: 'Riverside Courts', courtCount: 6,
      createdAt: updatedAt, updatedAt, divisions: [], teams: [], pools: [], poolMemberships: [],
      matches: [], playoffMatches: [], standingsDraws: {}, generation: { pools: {} },
    };
    rows.push({ tournament, payload: core('serializeExportCompact', { tournament }) });
  }
  saveTournaments(sqlShell, folder, rows);
}

// Waits in the page, frame by frame, for the list (with `cards` cards) and
// gives the time two frames after it first appeared, relative to the page's
// navigation start. `already` says the list was there before the first look,
// which makes the figure an upper bound.
const WAIT_FOR_LIST = `
  const done = arguments[arguments.length - 1];
  const cards = arguments[0];
  const ready = () => document.querySelector('.tournament-list') &&
    (cards === 0 ? document.querySelector('.empty-panel') : document.querySelectorAll('.tournament-card').length === cards);
  const already = !!ready();
  const check = () => ready()
    ? requestAnimationFrame(() => requestAnimationFrame(() => done({ sinceNavigation: performance.now(), already })))
    : requestAnimationFrame(check);
  check();`;

const NAVIGATION = `return { origin: performance.timeOrigin,
  firstPaint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN };`;

// One select of every stored row through the bridge, as the list makes it.
const BRIDGE_SELECT = `
  const done = arguments[arguments.length - 1];
  const message = JSON.stringify({ operation: 'select', connection: 'sqlite:courtlark.db',
    sql: 'SELECT id, payload FROM tournaments ORDER BY updated_at DESC, id ASC' });
  const start = performance.now();
  window.webkit.messageHandlers.courtlarkSql.postMessage(message)
    .then((text) => done({ ms: performance.now() - start, rows: JSON.parse(text).length }));`;

const CREATE_TO_OVERVIEW = `
  const done = arguments[arguments.length - 1];
  const button = [...document.querySelectorAll('[role="dialog"] button')].find((b) => b.textContent === 'Create tournament');
  const start = performance.now();
  button.click();
  const check = () => document.querySelector('.overview')
    ? requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)))
    : requestAnimationFrame(check);
  check();`;

async function measureOnce(display, core, saved) {
  const folder = mkdtempSync(join(tmpdir(), 'courtlark-bench-'));
  if (saved) fillDatabase(folder, core);
  const port = await freePort();
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], { env: { ...process.env, DISPLAY: display }, stdio: 'ignore' });
  for (let i = 0; i < 200; i += 1) {
    if (await fetch(`http://127.0.0.1:${port}/status`).then((r) => r.ok, () => false)) break;
    await sleep(25);
  }
  const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
    browserName: 'courtlark',
    'webkitgtk:browserOptions': { binary: program, args: ['--automation', `--data-dir=${folder}`] },
  }).build();
  try {
    await driver.manage().setTimeouts({ script: 30_000 });
    const pid = children(driverProcess.pid)[0];
    const started = processStartMillis(pid);
    // The first page's navigation start and first paint count from the
    // program's start. The list is timed on a reload, because the session
    // is often ready only after the first list is already painted.
    const first = await driver.executeScript(NAVIGATION);
    const toNavigation = first.origin - started;
    const firstPaint = toNavigation + first.firstPaint;
    await driver.executeAsyncScript(WAIT_FOR_LIST, saved ? SAVED : 0);
    await driver.navigate().refresh();
    const painted = await driver.executeAsyncScript(WAIT_FOR_LIST, saved ? SAVED : 0);
    const startup = toNavigation + painted.sinceNavigation;
    const bridge = await driver.executeAsyncScript(BRIDGE_SELECT);
    await sleep(1000);
    const tree = processTree(pid);
    const memory = {
      hostRss: memoryKiB(pid, 'VmRSS', 'status'),
      treeRss: tree.reduce((sum, p) => sum + memoryKiB(p, 'VmRSS', 'status'), 0),
      treePss: tree.reduce((sum, p) => sum + memoryKiB(p, 'Pss', 'smaps_rollup'), 0),
      processes: tree.length,
    };
    let create;
    if (saved) {
      await driver.findElement(By.xpath("//button[text()='+ New tournament']")).click();
      const dialog = await driver.wait(until.elementLocated(By.css('[role="dialog"]')), 10_000);
      await dialog.findElement(By.xpath(".//label[.//*[text()='Tournament name']]//input")).sendKeys('Bench Night');
      create = await driver.executeAsyncScript(CREATE_TO_OVERVIEW);
    }
    return { startup, firstPaint, already: painted.already, memory, create, bridge };
  } finally {
    await driver.quit().catch(() => undefined);
    driverProcess.kill();
    rmSync(folder, { recursive: true, force: true });
  }
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `median ${median.toFixed(0)}, min ${sorted[0].toFixed(0)}, max ${sorted.at(-1).toFixed(0)}`;
}

const xvfb = await startXvfb();
const core = await loadCore();
try {
  for (const saved of [false, true]) {
    const results = [];
    for (let i = 0; i < runs; i += 1) results.push(await measureOnce(xvfb.display, core, saved));
    const label = saved ? `${SAVED} saved tournaments` : 'empty database';
    console.log(`== ${label}, ${runs} runs`);
    console.log(`start to painted list (ms): ${summary(results.map((r) => r.startup))}` +
      (results.some((r) => r.already) ? ' (list already there when first checked in some runs: an upper bound)' : ''));
    console.log(`start to first contentful paint (ms): ${summary(results.map((r) => r.firstPaint))}`);
    console.log(`one bridge select of all ${results[0].bridge.rows} rows (ms): ${summary(results.map((r) => r.bridge.ms))}`);
    const last = results.at(-1).memory;
    console.log(`memory after the list (MiB): host RSS ${(last.hostRss / 1024).toFixed(1)}, ` +
      `all ${last.processes} processes RSS ${(last.treeRss / 1024).toFixed(1)}, PSS ${(last.treePss / 1024).toFixed(1)}`);
    if (saved) console.log(`"Create tournament" to painted overview (ms): ${summary(results.map((r) => r.create))}`);
  }
} finally {
  xvfb.child.kill();
}
