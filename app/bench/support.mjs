// Shared pieces of the benchmarks that run the core's WebAssembly module
// under Node.
import { readFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = fileURLToPath(new URL('../../', import.meta.url));

/** The module from COURTLARK_WASM_DIR (default build/wasm/core). */
export async function loadWasmDoor() {
  const wasmDir = process.env.COURTLARK_WASM_DIR ?? `${root}build/wasm/core`;
  const { default: create } = await import(pathToFileURL(`${wasmDir}/courtlark-core.mjs`).href);
  return create({ wasmBinary: new Uint8Array(readFileSync(`${wasmDir}/courtlark-core.wasm`)) });
}

/** The same fixed sequence for every run, so that draws repeat. */
export function fixedRandom(count = 4096) {
  const numbers = [];
  let state = 0x5eed2025;
  for (let k = 0; k < count; k += 1) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    numbers.push((state >>> 8) / 0x1000000);
  }
  return numbers;
}

/**
 * The reference tournament, made through the door: 32 divisions, 1,024
 * teams, 4 pools of 8, 7 rounds, 24 courts (3,584 pool matches).
 */
export function referenceTournament(door, { playoffTeamCount = 2 } = {}) {
  const random = fixedRandom();
  const registered = registeredTournament(32, 32);
  registered.courtCount = 24;
  for (const division of registered.divisions) {
    division.poolCount = 4;
    division.poolRoundCount = 7;
    division.playoffTeamCount = playoffTeamCount;
  }
  const divisionIds = registered.divisions.map((division) => division.id);
  const pooled = invoke(door, 'generatePools', { tournament: registered, divisionIds, random }).tournament;
  const unscheduled = invoke(door, 'generatePoolMatches', {
    tournament: pooled, divisionIds, allDivisions: true, rebuild: false, random,
  });
  const plan = { action: 'generate', reasons: [], rebuildPoolMatches: false };
  const built = invoke(door, 'generateSchedule', { tournament: unscheduled, divisionIds, allDivisions: true, plan });
  if (!built.tournament) throw new Error(`the reference tournament was not scheduled: ${built.error}`);
  return { random, registered, divisionIds, unscheduled, plan, scheduled: built.tournament };
}

/**
 * Runs fn repeatedly for about `budgetMs` and prints the medians of the wall
 * time and of this process's CPU time; on a busy machine the CPU time is the
 * steadier figure, and it is the one returned.
 */
export function measureCpu(label, fn, { budgetMs = 2000, minRuns = 5 } = {}) {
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

/** Calls an operation and fails loudly when the core refuses. */
export function invoke(door, operation, args) {
  const answer = JSON.parse(door.invoke(operation, typeof args === 'string' ? args : JSON.stringify(args)));
  if (!answer.ok) throw new Error(`${operation}: ${answer.error}`);
  return answer.value;
}

/** Runs fn repeatedly for about `budgetMs` and prints the median. */
export function measure(label, fn, { budgetMs = 2000, minRuns = 5 } = {}) {
  const times = [];
  const started = performance.now();
  while (times.length < minRuns || performance.now() - started < budgetMs) {
    const t0 = performance.now();
    fn();
    times.push(performance.now() - t0);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`${label.padEnd(60)} ${median.toFixed(2).padStart(9)} ms  (median of ${times.length})`);
  return median;
}

/** A registered tournament: divisions of teams, no pools yet. */
export function registeredTournament(divisionCount, teamsPerDivision) {
  const divisions = [];
  const teams = [];
  for (let d = 0; d < divisionCount; d += 1) {
    divisions.push({
      id: `division-${d}`, tournamentId: 'tournament-1', name: `Division ${d + 1}`,
      startTime: '2025-03-05T09:00', poolCount: 2, poolRoundCount: 6, gameMinutes: 13,
      minimumRestMinutes: 15, playoffTeamCount: 2,
    });
    for (let i = 0; i < teamsPerDivision; i += 1) {
      teams.push({ id: `team-${d}-${i}`, divisionId: `division-${d}`, name: `Player ${2 * i} / Player ${2 * i + 1}` });
    }
  }
  return {
    id: 'tournament-1', name: 'Spring Open 2025', date: '2025-03-05', location: 'Riverside Courts',
    courtCount: 4, createdAt: '2025-03-01T12:00:00.000Z', updatedAt: '2025-03-01T12:00:00.000Z',
    divisions, teams, pools: [], poolMemberships: [], matches: [], playoffMatches: [],
    standingsDraws: {}, generation: { pools: {} },
  };
}
