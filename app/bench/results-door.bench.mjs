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
import { invoke, loadWasmDoor, measureCpu as measure, referenceTournament } from './support.mjs';

const door = await loadWasmDoor();

// --- The reference tournament in the middle of pool play -------------------
const { random, divisionIds, scheduled } = referenceTournament(door, { playoffTeamCount: 8 });
let tournament = scheduled;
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
report('score chain as five calls: recordPoolResult, refreshStandings, 3 plans', scoreChain, {
  args: chainArgs,
  answers: [door.invoke('recordPoolResult', JSON.stringify(recordArgs)),
    door.invoke('refreshStandings', JSON.stringify(refreshArgs))],
  reads: 5, writes: 2,
});

// --- The same chain as the desk runs it: one call --------------------------
// enterPoolScore records the result, refreshes the division's standings and
// works out the three plans, so the tournament crosses the door once each way.
function enterPoolScore() {
  losingScore = (losingScore + 1) % 10;
  invoke(door, 'enterPoolScore', { tournament, matchId: match.id, scoreA: 11, scoreB: losingScore, random });
}
const enterArgs = { tournament, matchId: match.id, scoreA: 11, scoreB: 5, random };
report('score chain as one call: enterPoolScore', enterPoolScore, {
  args: [enterArgs], answers: [door.invoke('enterPoolScore', JSON.stringify(enterArgs))],
  reads: 1, writes: 1,
});
