// The largest request the desk sends for the reference tournament (32
// divisions, 1,024 teams, 3,584 pool matches), built through the core's
// WebAssembly door: a publish of its snapshot at the end of pool play, every
// pool match scored, the standings drawn and an eight-team bracket in every
// division. The live service's default body limit is set from this figure.
//
// Usage: node live-service/bench/snapshot-size.mjs
// (COURTLARK_WASM_DIR picks the module's folder, default build/wasm/core.)
import { createHash } from 'node:crypto';

import { invoke, loadWasmDoor, referenceTournament } from '../../app/bench/support.mjs';

const door = await loadWasmDoor();
const { random, divisionIds, scheduled } = referenceTournament(door, { playoffTeamCount: 8 });
let tournament = scheduled;
tournament.matches.forEach((match, index) => {
  match.status = 'completed';
  match.scoreA = 11;
  match.scoreB = index % 10;
});
tournament = invoke(door, 'refreshStandings', { tournament, random }).tournament;
for (const divisionId of divisionIds) {
  tournament = invoke(door, 'createBracket', { tournament, divisionId, random }).tournament;
}
const snapshot = invoke(door, 'serializeLiveSnapshot', { tournament, random });
// The body as the desk writes it, with the longest revision a page can count to.
const publish = `{"schemaVersion":1,"clientRevision":9007199254740991,"contentHash":"${
  createHash('sha256').update(snapshot).digest('hex')}","snapshot":${snapshot}}`;
const create = `{"initialSnapshot":${snapshot}}`;
console.log(`reference tournament: ${tournament.teams.length} teams, ${tournament.matches.length} pool ` +
  `matches, ${tournament.playoffMatches.length} playoff matches`);
console.log(`snapshot: ${snapshot.length} bytes; publish body: ${Buffer.byteLength(publish)} bytes; ` +
  `create body: ${Buffer.byteLength(create)} bytes`);
