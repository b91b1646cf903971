// Pool generation and the schedule action on the reference tournament (32
// divisions, 1,024 teams, 4 pools of 8, 7 rounds, 24 courts: 3,584 pool
// matches) through the WebAssembly door under Node, as the page calls them.
// Each operation is shown whole, then split: the page's JSON.stringify and
// JSON.parse, the core's own reading and writing of the tournament (an
// operation that changes next to nothing), and what is left, the work itself.
//
// COURTLARK_WASM_DIR picks the folder of courtlark-core.mjs and .wasm
// (default build/wasm/core).
import { readFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { invoke, registeredTournament } from './support.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const wasmDir = process.env.COURTLARK_WASM_DIR ?? `${root}build/wasm/core`;
const { default: create } = await import(pathToFileURL(`${wasmDir}/courtlark-core.mjs`).href);
const door = await create({ wasmBinary: new Uint8Array(readFileSync(`${wasmDir}/courtlark-core.wasm`)) });

// The same fixed sequence for every run, so the draw is repeatable.
function fixedRandom(count) {
  const numbers = [];
  let state = 0x5eed2025;
  for (let k = 0; k < count; k += 1) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    numbers.push((state >>> 8) / 0x1000000);
  }
  return numbers;
}
const random = fixedRandom(4096);

const registered = registeredTournament(32, 32);
registered.courtCount = 24;
for (const division of registered.divisions) {
  division.poolCount = 4;
  division.poolRoundCount = 7;
}
const divisionIds = registered.divisions.map((division) => division.id);
const pooled = invoke(door, 'generatePools', { tournament: registered, divisionIds, random }).tournament;
const unscheduled = invoke(door, 'generatePoolMatches', {
  tournament: pooled, divisionIds, allDivisions: true, rebuild: false, random,
});
const plan = { action: 'generate', reasons: [], rebuildPoolMatches: false };
const check = invoke(door, 'generateSchedule', { tournament: unscheduled, divisionIds, allDivisions: true, plan });
if (!check.tournament) throw new Error(`the reference tournament was not scheduled: ${check.error}`);
console.log(`reference: ${unscheduled.teams.length} teams, ${unscheduled.matches.length} pool matches`);

// Runs fn for about `budgetMs` and prints the median wall time and the mean
// processor time per run; on a busy machine the processor time is the
// steadier figure.
function measure(label, fn, { budgetMs = 2000, minRuns = 5 } = {}) {
  const times = [];
  const cpuBefore = process.cpuUsage();
  const started = performance.now();
  while (times.length < minRuns || performance.now() - started < budgetMs) {
    const t0 = performance.now();
    fn();
    times.push(performance.now() - t0);
  }
  const cpu = process.cpuUsage(cpuBefore);
  const cpuMs = (cpu.user + cpu.system) / 1000 / times.length;
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(
    `${label.padEnd(52)} ${median.toFixed(2).padStart(9)} ms wall ${cpuMs.toFixed(2).padStart(9)} ms cpu  (${times.length} runs)`,
  );
  return cpuMs;
}

// The core reads a tournament and writes one back, doing next to nothing
// else: the first team renamed to its own name.
function coreJsonOnly(tournament) {
  const { id: teamId, name } = tournament.teams[0];
  const args = JSON.stringify({ tournament, teamId, name });
  return () => door.invoke('renameTeam', args);
}

function report(label, run, { args, answer, coreJson }) {
  const whole = measure(`${label} (door, whole)`, run);
  const pageJson = measure('  page JSON.stringify + JSON.parse', () => {
    JSON.stringify(args);
    JSON.parse(answer);
  });
  const core = measure('  core reading and writing the tournament', coreJson);
  const work = whole - pageJson - core;
  console.log(`${'  the work itself (what is left)'.padEnd(52)} ${work.toFixed(2).padStart(27)} ms cpu`);
  return { whole, pageJson, core };
}

const poolsArgs = { tournament: registered, divisionIds, random };
report('generatePools of all divisions', () => invoke(door, 'generatePools', poolsArgs), {
  args: poolsArgs,
  answer: door.invoke('generatePools', JSON.stringify(poolsArgs)),
  coreJson: coreJsonOnly(registered),
});

const scheduleArgs = { tournament: unscheduled, divisionIds, allDivisions: true, plan };
report('generateSchedule', () => invoke(door, 'generateSchedule', scheduleArgs), {
  args: scheduleArgs,
  answer: door.invoke('generateSchedule', JSON.stringify(scheduleArgs)),
  coreJson: coreJsonOnly(unscheduled),
});
