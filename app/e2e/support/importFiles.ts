// Registration sources for the import dialog, made on the spot and written
// to a folder of their own so that the browser can be handed their paths:
// a semicolon CSV as a European spreadsheet saves it, a workbook with a
// sheet per division (XLSX and the older XLS), a schedule printout from
// the desk's own PDF writer, a season export over the size limit, and rows
// copied out of a spreadsheet.
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as XLSX from '@e965/xlsx';
import type { CoreDoor } from '../../src/core/coreModule';
import { invokeWith, type CoreCall } from '../../src/core/door';
import type { Tournament } from '../../src/core/types';
import { createSchedulePdf } from '../../src/print/printDocuments';
import { loadFontFile } from '../../tests/print/fontFiles';

export interface SourceFile {
  name: string;
  path: string;
  bytes: Buffer;
}

/** A folder of its own for one test file's sources. */
export function sourceFolder(): string {
  return mkdtempSync(join(tmpdir(), 'courtlark-import-files-'));
}

function written(folder: string, name: string, bytes: Buffer): SourceFile {
  const path = join(folder, name);
  writeFileSync(path, bytes);
  return { name, path, bytes };
}

const BYTE_ORDER_MARK = '\uFEFF';

/**
 * A registration export with a byte-order mark, semicolons between fields
 * and CR LF line ends. Line 2 has no division (it stays excluded until the
 * director includes it and names one); lines 3 and 4 write one division in
 * two cases; the e-mail column is left out; after a blank line, a total.
 */
export const SEMICOLON_ROSTER = {
  name: 'spring-registrations.csv',
  lines: [
    'Division;Team;Email',
    ';Gil Hale / Ivy Jones;gil@example.com',
    'Mixed 3.5;Ann Lee / Bo Park;ann@example.com',
    'mixed 3.5;Cy Diaz / Di Eng;cy@example.com',
    "Women's 4.0;Fay Gold / Hope Ives;fay@example.com",
    '',
    'Total: 4 teams;;',
  ],
};

export function semicolonRoster(folder: string): SourceFile {
  const text = BYTE_ORDER_MARK + SEMICOLON_ROSTER.lines.join('\r\n') + '\r\n';
  return written(folder, SEMICOLON_ROSTER.name, Buffer.from(text, 'utf8'));
}

/**
 * A club's workbook with one sheet per division, each sheet named after
 * its division and listing its pairs under Player 1 and Player 2, with a
 * phone column that is not imported.
 */
export const DIVISION_SHEETS: Record<string, Array<[string, string]>> = {
  'Mixed 3.5': [
    ['Ann Lee', 'Bo Park'],
    ['Cy Diaz', 'Di Eng'],
  ],
  "Men's 4.0": [
    ['Ed Fox', 'Gus Hale'],
    ['Ike Jay', 'Kai Lund'],
    ['Lou Moss', 'Max Ng'],
  ],
};

export function divisionWorkbook(folder: string, bookType: 'xlsx' | 'biff8'): SourceFile {
  const book = XLSX.utils.book_new();
  for (const [division, pairs] of Object.entries(DIVISION_SHEETS)) {
    const rows = [['Player 1', 'Player 2', 'Phone'], ...pairs.map(([a, b], i) => [a, b, `555-010${i}`])];
    XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), division);
  }
  const bytes = Buffer.from(XLSX.write(book, { type: 'array', bookType }) as ArrayBuffer);
  return written(folder, bookType === 'xlsx' ? 'club-roster.xlsx' : 'club-roster.xls', bytes);
}

const FIRST_NAMES = ['Ann', 'Bo', 'Cy', 'Di', 'Ed', 'Fay', 'Gus', 'Ivy', 'Jo', 'Kai', 'Lou', 'Max'];
const SYLLABLES = ['ba', 'ce', 'di', 'fo', 'gu', 'ha', 'ji', 'ko', 'lu', 'me', 'ni', 'po', 'ra', 'se', 'ti', 'vo'];

/** A different made-up player for every number below 12 × 16³. */
export function playerName(n: number): string {
  const family = Math.floor(n / FIRST_NAMES.length);
  const syllables = [family >> 8, (family >> 4) & 15, family & 15].map((k) => SYLLABLES[k % SYLLABLES.length]);
  const last = syllables.join('');
  return `${FIRST_NAMES[n % FIRST_NAMES.length]} ${last.charAt(0).toUpperCase()}${last.slice(1)}`;
}

const NOTE = 'Prefers a late start; shirt size M; paid at the desk; partner confirmed by phone. ';

/**
 * A roster export of `bytes` bytes in `rows` rows with its header (within
 * the import's row and cell limits, so that it could be imported): pairs by
 * division, each with a long note that pads the row.
 */
export function paddedRosterCsv(folder: string, name: string, bytes: number, rows = 5000): SourceFile {
  const header = 'Division,Player 1,Player 2,Notes';
  const lines = [header];
  let size = header.length;
  for (let i = 0; i < rows - 1; i += 1) {
    const start = `Open ${3 + (i % 3)}.0,${playerName(2 * i)},${playerName(2 * i + 1)},`;
    const room = Math.floor((bytes - size) / (rows - 1 - i)) - 1 - start.length;
    const line = start + NOTE.repeat(Math.ceil(room / NOTE.length)).slice(0, Math.max(0, room));
    lines.push(line);
    size += line.length + 1;
  }
  return written(folder, name, Buffer.from(lines.join('\n'), 'utf8'));
}

/** A club ladder of pairs with no division anywhere in it. */
export const LADDER = {
  name: 'club-ladder.csv',
  pairs: [
    ['Nia Oh', 'Pam Quin'],
    ['Rex Sun', 'Tia Vo'],
    ['Uma West', 'Val Xu'],
  ],
};

export function ladderList(folder: string): SourceFile {
  const text = ['Player 1,Player 2', ...LADDER.pairs.map((pair) => pair.join(','))].join('\n');
  return written(folder, LADDER.name, Buffer.from(text, 'utf8'));
}

/** 12 MiB: over the 10 MiB that the import reads. */
export const OVERSIZED_BYTES = 12 * 1024 * 1024;

export function oversizedExport(folder: string): SourceFile {
  return paddedRosterCsv(folder, 'season-export.csv', OVERSIZED_BYTES);
}

/** Rows copied out of a spreadsheet: tab-separated, with their header. */
export const PASTED_ROWS = ['Division\tTeam', 'Mixed 3.5\tNia Oh / Pam Quin', 'Mixed 3.5\tRex Sun / Tia Vo'].join('\n');

/** Many copied rows at once, so that inspecting them takes a while. */
export function manyPastedRows(count: number): string {
  const lines = ['Division\tTeam'];
  for (let i = 0; i < count; i += 1) lines.push(`Mixed 3.5\t${playerName(2 * i)} / ${playerName(2 * i + 1)}`);
  return lines.join('\n');
}

/** The tournament whose schedule is printed: one pool of four in Mixed 3.5. */
export const PRINTED_TEAMS = ['Ann Lee / Bo Park', 'Cy Diaz / Di Eng', 'Ed Fox / Gus Hale', 'Ike Jay / Kai Lund'];
export const PRINTED_DIVISION = 'Mixed 3.5';

function scheduledTournament(door: CoreDoor): Tournament {
  const registered = {
    id: 'printed', name: 'Spring Open 2025', date: '2025-03-05', location: 'Riverside Courts', courtCount: 2,
    createdAt: '2025-03-01T12:00:00.000Z', updatedAt: '2025-03-01T12:00:00.000Z',
    divisions: [{
      id: 'mixed', tournamentId: 'printed', name: PRINTED_DIVISION, startTime: '2025-03-05T09:00', poolCount: 1,
      poolRoundCount: 3, gameMinutes: 20, minimumRestMinutes: 15, playoffTeamCount: 2,
    }],
    teams: PRINTED_TEAMS.map((name, index) => ({ id: `t${index}`, divisionId: 'mixed', name })),
    pools: [], poolMemberships: [], matches: [], playoffMatches: [], standingsDraws: {}, generation: { pools: {} },
  };
  const divisionIds = ['mixed'];
  const pooled = invokeWith<{ tournament: object }>(door, 'generatePools', { tournament: registered, divisionIds }).tournament;
  const withMatches = invokeWith<object>(door, 'generatePoolMatches', {
    tournament: pooled, divisionIds, allDivisions: true, rebuild: false,
  });
  const built = invokeWith<{ tournament?: Tournament; error?: string }>(door, 'generateSchedule', {
    tournament: withMatches, divisionIds, allDivisions: true,
    plan: { action: 'generate', reasons: [], rebuildPoolMatches: false },
  });
  if (!built.tournament) throw new Error(`the printed tournament was not scheduled: ${built.error}`);
  return built.tournament;
}

/** The pool play schedule of PRINTED_TEAMS, as the desk prints it. */
export async function schedulePrintout(folder: string, door: CoreDoor): Promise<SourceFile> {
  const call: CoreCall = <T>(operation: string, args: object) => Promise.resolve(invokeWith<T>(door, operation, args));
  const bytes = await createSchedulePdf(scheduledTournament(door), ['mixed'], { call, loadFont: loadFontFile });
  return written(folder, 'spring-open-schedule.pdf', Buffer.from(bytes));
}
