// The printed documents of a 1,024-team tournament through the WebAssembly
// door under Node: the schedule of all 32 divisions and the score sheets of
// its 3,584 scheduled pool matches (1,792 pages), each as the page makes it
// (arguments to JSON, the door, base64 back to bytes).
//
// Run after building the module: node app/bench/print-door.bench.mjs
// (COURTLARK_WASM_DIR may point at another build's core folder).
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { invoke, loadWasmDoor, measure } from './support.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));

const DIVISIONS = 32;
const POOLS = 4;
const TEAMS_PER_POOL = 8;
const COURTS = 24;
const SLOT_MINUTES = 28;
const FIRST_START = Date.parse('2025-03-05T14:00:00.000Z');

// Round robin by the circle method: seven rounds of four matches for eight teams.
function roundRobin(teams) {
  const ring = [...teams];
  const rounds = [];
  for (let r = 0; r < ring.length - 1; r += 1) {
    const pairs = [];
    for (let i = 0; i < ring.length / 2; i += 1) pairs.push([ring[i], ring[ring.length - 1 - i]]);
    rounds.push(pairs);
    ring.splice(1, 0, ring.pop());
  }
  return rounds;
}

// The reference tournament's shape, scheduled: every round of every pool in
// turn on the 24 courts, one start time per full row of courts.
function referenceTournament() {
  const t = {
    id: 'tournament-1', name: 'Spring Open 2025', date: '2025-03-05', location: 'Riverside Courts',
    courtCount: COURTS, createdAt: '2025-03-01T12:00:00.000Z', updatedAt: '2025-03-01T12:00:00.000Z',
    divisions: [], teams: [], pools: [], poolMemberships: [], matches: [], playoffMatches: [],
    standingsDraws: {}, generation: { pools: {} },
  };
  const byRound = [];
  for (let d = 0; d < DIVISIONS; d += 1) {
    const divisionId = `division-${d}`;
    t.divisions.push({ id: divisionId, tournamentId: t.id, name: `Division ${d + 1}`,
      startTime: '2025-03-05T09:00', poolCount: POOLS, poolRoundCount: 7, gameMinutes: 13,
      minimumRestMinutes: 15, playoffTeamCount: 2 });
    for (let p = 0; p < POOLS; p += 1) {
      const poolId = `pool-${d}-${p}`;
      t.pools.push({ id: poolId, divisionId, name: `Pool ${String.fromCharCode(65 + p)}`, sortOrder: p });
      const teamIds = [];
      for (let i = 0; i < TEAMS_PER_POOL; i += 1) {
        const id = `team-${d}-${p}-${i}`;
        const n = 2 * (p * TEAMS_PER_POOL + i);
        t.teams.push({ id, divisionId, name: `Player ${n} / Player ${n + 1}` });
        t.poolMemberships.push({ poolId, teamId: id });
        teamIds.push(id);
      }
      roundRobin(teamIds).forEach((pairs, r) => {
        byRound[r] ??= [];
        pairs.forEach(([a, b], i) => byRound[r].push({ id: `match-${d}-${p}-${r}-${i}`, divisionId,
          matchType: 'pool', poolId, roundNumber: r + 1, teamAId: a, teamBId: b, status: 'scheduled' }));
      });
    }
  }
  let k = 0;
  for (const matches of byRound) {
    for (const match of matches) {
      match.courtNumber = (k % COURTS) + 1;
      match.scheduledStartTime = new Date(FIRST_START + Math.floor(k / COURTS) * SLOT_MINUTES * 60000).toISOString();
      t.matches.push(match);
      k += 1;
    }
  }
  return t;
}

function base64ToBytes(text) {
  return new Uint8Array(Buffer.from(text, 'base64'));
}

const door = await loadWasmDoor();

const fontFolder = `${root}node_modules/@expo-google-fonts`;
const fontFiles = {
  body: 'inter/400Regular/Inter_400Regular.ttf',
  display: 'libre-baskerville/400Regular/LibreBaskerville_400Regular.ttf',
  displayBold: 'libre-baskerville/700Bold/LibreBaskerville_700Bold.ttf',
  mono: 'ibm-plex-mono/400Regular/IBMPlexMono_400Regular.ttf',
  monoBold: 'ibm-plex-mono/700Bold/IBMPlexMono_700Bold.ttf',
};
const fonts = Object.fromEntries(Object.entries(fontFiles).map(([key, file]) =>
  [key, readFileSync(`${fontFolder}/${file}`).toString('base64')]));
measure('registerPdfFonts (five fonts, once per run)', () => invoke(door, 'registerPdfFonts', { fonts }), { minRuns: 1, budgetMs: 0 });

const tournament = referenceTournament();
const divisionIds = tournament.divisions.map((d) => d.id);
const matches = [...tournament.matches].sort((a, b) =>
  a.scheduledStartTime.localeCompare(b.scheduledStartTime) || a.courtNumber - b.courtNumber);
console.log(`reference: ${tournament.teams.length} teams, ${tournament.matches.length} matches, ${COURTS} courts`);

let scheduleBytes = 0;
let sheetsBytes = 0;
measure('createSchedulePdf, 32 divisions (door)', () => {
  scheduleBytes = base64ToBytes(invoke(door, 'createSchedulePdf', { tournament, divisionIds }).base64).length;
});
measure('createScoreSheetsPdf, 3,584 sheets (door)', () => {
  sheetsBytes = base64ToBytes(invoke(door, 'createScoreSheetsPdf', { tournament, matches }).base64).length;
});
console.log(`schedule PDF: ${scheduleBytes} bytes; score sheets PDF: ${sheetsBytes} bytes`);
const heapBytes = door.HEAPU8 ? door.HEAPU8.length : 0;
console.log(`peak resident memory: ${(process.resourceUsage().maxRSS / 1024).toFixed(1)} MB` +
  (heapBytes ? `; wasm memory: ${(heapBytes / 1048576).toFixed(1)} MB` : ''));
