// Results, standings, brackets and plans on the reference tournament (32
// divisions, 1,024 teams, 4 pools of 8, 7 rounds, 24 courts: 3,584 pool
// matches) through the WebAssembly door under Node, as the page calls them.
// Half of the pool matches are played, the ties of those standings drawn and
// every division has an eight-team bracket without playoff scores, so a pool
// result also rebuilds its division's bracket.
//
// Each measurement is shown whole and then split: the page's JSON.stringify
// and JSON.parse, the core's reading and writing of the tournament, and what
// is left, the work itself.
//
// COURTLARK_WASM_DIR picks the folder of courtlark-core.mjs and .wasm
// (default build/wasm/core).
import { readFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { invoke, registeredTournament } from './support.mjs';

// Runs fn repeatedly for about `budgetMs` and prints the medians of the wall
// time and of this process's CPU time; on a busy machine the CPU time is the
// steadier figure, and it is the one returned.
function measure(label, fn, { budgetMs = 2000, minRuns = 5 } = {}) {
  const wall = [];
  const cpu = [];
  const started = performance.now();
  while (wall.length < minRuns || performance.now() - started < budgetMs) {
    const c0 = process.cpuUsage();
    const t0 = performance.now();
    fn();
    wall.push(performance.now() - t0);
    const used = process.cpuUsage(c0);
    cpu.push((used.user + used.system) / 1000);
  }
  const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const cpuMedian = median(cpu);
  console.log(`${label.padEnd(60)} ${cpuMedian.toFixed(2).padStart(9)} ms CPU  ${median(wall).toFixed(2).padStart(9)} ms wall  (median of ${wall.length})`);
  return cpuMedian;
}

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

// --- The reference tournament in the middle of pool play -------------------
const registered = registeredTournament(32, 32);
registered.courtCount = 24;
for (const division of registered.divisions) {
  division.poolCount = 4;
  division.poolRoundCount = 7;
  division.playoffTeamCount = 8;
}
const divisionIds = registered.divisions.map((division) => division.id);
const pooled = invoke(door, 'generatePools', { tournament: registered, divisionIds, random }).tournament;
const unscheduled = invoke(door, 'generatePoolMatches', {
  tournament: pooled, divisionIds, allDivisions: true, rebuild: false, random,
});
const schedulePlan = { action: 'generate', reasons: [], rebuildPoolMatches: false };
let tournament = invoke(door, 'generateSchedule', {
  tournament: unscheduled, divisionIds, allDivisions: true, plan: schedulePlan,
}).tournament;
if (!tournament) throw new Error('the reference tournament was not scheduled');
tournament.matches.forEach((match, index) => {
  if (index % 2 !== 0) return;
  match.status = 'completed';
  match.scoreA = 11;
  match.scoreB = index % 10;
});
tournament = invoke(door, 'refreshStandings', { tournament, random }).tournament;
for (const divisionId of divisionIds) {
  tournament = invoke(door, 'createBracket', { tournament, divisionId, random }).tournament;
}
console.log(`reference: ${tournament.teams.length} teams, ${tournament.matches.length} pool matches, ` +
  `${tournament.playoffMatches.length} playoff matches, ${JSON.stringify(tournament).length} bytes`);

// --- What reading and writing the tournament costs -------------------------
// planPlayoffs reads the tournament and answers a few bytes;
// completePlayoffBaselines reads it and writes it back, nothing missing.
const readArgs = JSON.stringify({ tournament });
const coreRead = measure('core reads the tournament (planPlayoffs, little work)',
  () => door.invoke('planPlayoffs', readArgs));
const coreReadWrite = measure('core reads and writes it (completePlayoffBaselines)',
  () => door.invoke('completePlayoffBaselines', readArgs));
const coreWrite = coreReadWrite - coreRead;

function report(label, run, { args, answers, reads, writes }) {
  const whole = measure(`${label} (door, whole)`, run);
  const pageJson = measure('  page JSON.stringify + JSON.parse', () => {
    for (const a of args) JSON.stringify(a);
    for (const a of answers) JSON.parse(a);
  });
  const coreJson = reads * coreRead + writes * coreWrite;
  console.log(`${`  core JSON in and out (${reads} reads, ${writes} writes, estimated)`.padEnd(60)} ${coreJson.toFixed(2).padStart(9)} ms CPU`);
  const work = whole - pageJson - coreJson;
  console.log(`${'  the work itself (what is left)'.padEnd(60)} ${work.toFixed(2).padStart(9)} ms CPU`);
}

// --- Single operations -----------------------------------------------------
const standingsArgs = {
  pools: tournament.pools, memberships: tournament.poolMemberships, teams: tournament.teams,
  matches: tournament.matches, draws: tournament.standingsDraws, random,
};
report('computeStandings of everything', () => invoke(door, 'computeStandings', standingsArgs), {
  // Its four lists are most of the tournament: counted as one read.
  args: [standingsArgs], answers: [door.invoke('computeStandings', JSON.stringify(standingsArgs))],
  reads: 1, writes: 0,
});

const bracketArgs = { tournament, divisionId: divisionIds[0], random };
report('createBracket of one division', () => invoke(door, 'createBracket', bracketArgs), {
  args: [bracketArgs], answers: [door.invoke('createBracket', JSON.stringify(bracketArgs))],
  reads: 1, writes: 1,
});

for (const [operation, args] of [
  ['planPools', { tournament, divisionIds }],
  ['planSchedule', { tournament }],
  ['planPlayoffs', { tournament }],
]) {
  report(operation, () => invoke(door, operation, args), {
    args: [args], answers: [door.invoke(operation, JSON.stringify(args))], reads: 1, writes: 0,
  });
}

// --- The chain behind one typed score --------------------------------------
const match = tournament.matches[1];  // not yet played
let losingScore = 0;
function scoreChain() {
  losingScore = (losingScore + 1) % 10;  // a new result on every run
  const recorded = invoke(door, 'recordPoolResult', {
    tournament, matchId: match.id, scoreA: 11, scoreB: losingScore, random,
  });
  const refreshed = invoke(door, 'refreshStandings', {
    tournament: recorded, divisionId: match.divisionId, random,
  });
  const current = refreshed.tournament;
  invoke(door, 'planPools', { tournament: current, divisionIds });
  invoke(door, 'planSchedule', { tournament: current });
  invoke(door, 'planPlayoffs', { tournament: current });
}
const recordArgs = { tournament, matchId: match.id, scoreA: 11, scoreB: 5, random };
const recorded = invoke(door, 'recordPoolResult', recordArgs);
const refreshArgs = { tournament: recorded, divisionId: match.divisionId, random };
const chainArgs = [recordArgs, refreshArgs, { tournament: recorded, divisionIds },
  { tournament: recorded }, { tournament: recorded }];
report('score chain: recordPoolResult, refreshStandings, 3 plans', scoreChain, {
  args: chainArgs,
  answers: [door.invoke('recordPoolResult', JSON.stringify(recordArgs)),
    door.invoke('refreshStandings', JSON.stringify(refreshArgs))],
  reads: 5, writes: 2,
});
