// The two heaviest imports through the WebAssembly door, as the page calls
// them: a 10 MB pasted export at the cell limit, and a 24-sheet workbook of
// 100,000 cells. Prints the median of several runs for each.
//
//   node app/bench/import-door.bench.mjs        (COURTLARK_WASM_DIR to pick a build)
import { performance } from 'node:perf_hooks';
import { loadWasmDoor } from './support.mjs';

const RUNS = Number(process.env.RUNS ?? 7);
const TARGET_MS = 300;

const EXPORT_ROWS = 5000;
const EXPORT_COLUMNS = 20;
const NOTE_LENGTH = 118;
const WORKBOOK_SHEETS = 24;
const SHEET_ROWS = 416;
const DIVISIONS = ['Mixed 3.5', 'Mens 4.0', "Women's 3.0", 'MXD 4.5', 'B/I'];

function registrationCsv() {
  const header = ['Event', 'Player 1 First', 'Player 1 Last', 'Player 2 First', 'Player 2 Last'];
  for (let c = 5; c < EXPORT_COLUMNS; c += 1) header.push(`Note ${c}`);
  const lines = [header.join(',')];
  const note = 'x'.repeat(NOTE_LENGTH);
  for (let r = 1; r < EXPORT_ROWS; r += 1) {
    const cells = [DIVISIONS[Math.floor(r / 40) % 5], `Ann${r}`, 'Lee', `Bo${r}`, 'Park'];
    for (let c = 5; c < EXPORT_COLUMNS; c += 1) cells.push(`"${note}, ${c}"`);
    lines.push(cells.join(','));
  }
  return `${lines.join('\n')}\n`;
}

function manySheets() {
  const sheets = [];
  for (let s = 0; s < WORKBOOK_SHEETS; s += 1) {
    const rows = [['Team', 'Player 1', 'Player 2', 'Email', 'Phone', 'Paid', 'DUPR', 'Shirt', 'Club', 'Comment']];
    for (let r = 1; r < SHEET_ROWS; r += 1) {
      const n = s * SHEET_ROWS + r;
      rows.push([`Team ${n}`, `Ann ${n}`, `Bo ${n}`, `p${n}@example.org`, '555-0100', 'yes', '3.5', 'M', 'Riverside', '']);
    }
    sheets.push({ name: `${DIVISIONS[s % 5]} ${s}`, rows });
  }
  return { sourceName: 'season.xlsx', sheets };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function time(door, operation, args) {
  const argumentsJson = JSON.stringify(args);
  const times = [];
  const cpuTimes = [];
  let answer;
  for (let run = 0; run < RUNS; run += 1) {
    const cpu = process.cpuUsage();
    const start = performance.now();
    answer = JSON.parse(door.invoke(operation, argumentsJson));
    times.push(performance.now() - start);
    const used = process.cpuUsage(cpu);
    cpuTimes.push((used.user + used.system) / 1000);
  }
  if (!answer.ok) throw new Error(`${operation} failed: ${answer.error}`);
  return { ms: median(times), cpuMs: median(cpuTimes), bytes: argumentsJson.length, rows: answer.value.rows.length };
}

const door = await loadWasmDoor();

const results = [
  ['inspectImportText, 10 MB CSV at the cell limit', time(door, 'inspectImportText', { text: registrationCsv(), divisions: [], teams: [] })],
  ['reviewImportWorkbook, 24 sheets, 99,840 cells', time(door, 'reviewImportWorkbook', { workbook: manySheets(), divisions: [], teams: [] })],
];
// On a shared machine the wall time includes waiting for a core; the
// process's CPU time is what the door itself costs.
for (const [name, { ms, cpuMs, bytes, rows }] of results) {
  const verdict = ms < TARGET_MS ? 'within' : 'OVER';
  console.log(
    `${name}: ${ms.toFixed(1)} ms wall, ${cpuMs.toFixed(1)} ms CPU, median of ${RUNS} ` +
      `(${(bytes / 1e6).toFixed(1)} MB of arguments, ${rows} rows; wall ${verdict} the ${TARGET_MS} ms target)`,
  );
}
