// Pool generation and the schedule action on the reference tournament (32
// divisions, 1,024 teams, 4 pools of 8, 7 rounds, 24 courts: 3,584 pool
// matches) through the WebAssembly door under Node, as the page calls them.
// Each operation is shown whole, then split: the page's JSON.stringify and
// JSON.parse, the core's own reading and writing of the tournament (an
// operation that changes next to nothing), and what is left, the work itself.
//
// COURTLARK_WASM_DIR picks the folder of courtlark-core.mjs and .wasm
// (default build/wasm/core).
import { invoke, loadWasmDoor, measureCpu as measure, referenceTournament } from './support.mjs';

const door = await loadWasmDoor();
const { random, registered, divisionIds, unscheduled, plan } = referenceTournament(door);
console.log(`reference: ${unscheduled.teams.length} teams, ${unscheduled.matches.length} pool matches`);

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
  console.log(`${'  the work itself (what is left)'.padEnd(60)} ${work.toFixed(2).padStart(9)} ms CPU`);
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
