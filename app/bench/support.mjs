// Shared pieces of the benchmarks that run the core's WebAssembly module
// under Node.
import { readFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = fileURLToPath(new URL('../../', import.meta.url));

export async function loadWasmDoor() {
  const { default: create } = await import(pathToFileURL(`${root}build/wasm/core/courtlark-core.mjs`).href);
  return create({ wasmBinary: new Uint8Array(readFileSync(`${root}build/wasm/core/courtlark-core.wasm`)) });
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
