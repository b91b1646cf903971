// The WebAssembly core answers exactly as the native command does.
import { spawnSync } from 'node:child_process';
import { beforeAll, describe, expect, it } from 'vitest';
import type { CoreDoor } from '../src/core/coreModule';
import { nativeCore } from './support/paths';
import { loadWasmCore } from './support/wasmCore';

const tournament = {
  id: 'tournament-1',
  name: 'Club Night: Mixed 3.5',
  date: '2025-03-05',
  location: '',
  courtCount: 4,
  createdAt: '2025-03-01T12:00:00.000Z',
  updatedAt: '2025-03-01T12:00:00.000Z',
  divisions: [
    { id: 'd1', tournamentId: 'tournament-1', name: 'Late', startTime: '2025-03-05T10:00',
      poolCount: 2, poolRoundCount: 6, gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2 },
    { id: 'd2', tournamentId: 'tournament-1', name: 'Early', startTime: '2025-03-05T08:00',
      poolCount: 2, poolRoundCount: 6, gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2 },
  ],
  teams: [{ id: 't1', divisionId: 'd1', name: 'Ana Ruiz / Bo Chen', rating: 4.5 }],
  pools: [],
  poolMemberships: [],
  matches: [],
  playoffMatches: [],
  standingsDraws: {},
  generation: { pools: {} },
};
const at = '2025-03-05T12:00:00.000Z';
// Only members this build knows, and names beyond ASCII: the door's fast
// reading of a tournament, and text crossing into and out of the module.
const plainTournament = {
  ...tournament,
  name: 'Zoë Ødegaard Cup 🏓',
  teams: [{ id: 't1', divisionId: 'd1', name: 'Ana Ruíz / 陈波' }],
};

// Deterministic cases: both doors must give the same text.
const cases: Array<[string, string]> = [
  ['validateTournament', JSON.stringify({ value: tournament })],
  ['validateTournament', JSON.stringify({ value: { ...tournament, courtCount: 2.5 } })],
  ['makeExportDocument', JSON.stringify({ tournament, exportedAt: at })],
  ['serializeExportPretty', JSON.stringify({ tournament, exportedAt: at })],
  ['serializeExportCompact', JSON.stringify({ tournament, exportedAt: at })],
  ['parseTournamentExport', JSON.stringify({ text: '[]' })],
  ['parseTournamentExport', JSON.stringify({ text: '{"format":"courtlark","schemaVersion":"1"}' })],
  ['parseTournamentExport', JSON.stringify({
    text: JSON.stringify({ format: 'courtlark', schemaVersion: 1, exportedAt: at, tournament }),
  })],
  ['parseLocalTournamentsDocument', JSON.stringify({ text: '{oops' })],
  ['parseLocalTournamentsDocument', JSON.stringify({
    text: JSON.stringify({ format: 'courtlark', schemaVersion: 1, tournaments: [tournament] }),
  })],
  ['serializeLocalTournamentsDocument', JSON.stringify({ tournaments: [tournament] })],
  ['tournamentFileSlug', JSON.stringify({ tournament })],
  ['renameTeam', JSON.stringify({ tournament, teamId: 't1', name: 'Émile / Ñandú 🏓' })],
  ['renameTeam', JSON.stringify({ tournament: plainTournament, teamId: 't1', name: 'Émile / Ñandú 🏓' })],
  ['planPools', JSON.stringify({ tournament: plainTournament, divisionIds: ['d1', 'd2'] })],
  ['enterPoolScore', JSON.stringify({ tournament: plainTournament, matchId: 'm1', scoreA: 11, scoreB: 4 })],
  ['divisionsInStartOrder', JSON.stringify({ divisions: tournament.divisions })],
  ['defaultDivisionStartTime', JSON.stringify({ date: '', today: '2025-01-02' })],
  ['todayLocalDate', JSON.stringify({ now: '2025-03-05T03:00:00.000Z' })],
  ['makeId', JSON.stringify({ prefix: 7 })],
  ['noSuchOperation', '{}'],
  ['makeId', '{"prefix":'],
  ['makeId', '"team"'],
  ['parseTournamentExport', JSON.stringify({ text: '['.repeat(5000) })],
];

function native(operation: string, args: string): string {
  const run = spawnSync(nativeCore, ['invoke', operation], {
    input: args,
    env: { ...process.env, TZ: 'America/New_York' },
  });
  return run.stdout.toString().trimEnd();
}

describe('the core under Node', () => {
  let door: CoreDoor;
  beforeAll(async () => {
    process.env.TZ = 'America/New_York';
    door = await loadWasmCore();
  });

  it.each(cases)('%s answers like the native command (%#)', (operation, args) => {
    const answer = door.invoke(operation, args);
    expect(answer).toBe(native(operation, args));
    expect(JSON.parse(answer)).toHaveProperty('ok');
  });

  it('keeps local time zone rules: 03:00Z is the evening before in New York', () => {
    const answer = JSON.parse(door.invoke('todayLocalDate', JSON.stringify({ now: '2025-03-05T03:00:00.000Z' })));
    expect(answer).toEqual({ ok: true, value: '2025-03-04' });
  });

  it('makes random version-4 identifiers', () => {
    const ids = new Set<string>();
    for (let i = 0; i < 200; i += 1) {
      const { value } = JSON.parse(door.invoke('makeId', '{"prefix":"team"}'));
      expect(value).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
      ids.add(value);
    }
    expect(ids.size).toBe(200);
  });

  it('never throws into JavaScript, whatever the text', () => {
    const junk = ['', '\u0000', '{"value":', '{"text":"\ud800"}', 'null', '1e999', '"'.repeat(9)];
    for (const operation of ['validateTournament', 'parseTournamentExport', 'makeId', '']) {
      for (const text of junk) {
        const answer = JSON.parse(door.invoke(operation, text));
        expect(answer.ok).toBe(false);
        expect(typeof answer.error).toBe('string');
      }
    }
  });
});
