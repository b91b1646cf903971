// The printed documents through the WebAssembly door, as the page makes
// them: fonts registered once from their files, then PDF bytes that PDF
// tools accept and that match the native build byte for byte.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { CoreError, invokeWith } from '../../src/core/door';
import type { CoreDoor } from '../../src/core/coreModule';
import type { Tournament } from '../../src/core/types';
import { base64ToBytes, bytesToBase64 } from '../../src/print/base64';
import type { CoreCall } from '../../src/core/door';
import { ensurePdfFonts, resetPdfFontsForTests } from '../../src/print/pdfFonts';
import { createSchedulePdf, createScoreSheetsPdf, layoutScoreSheets } from '../../src/print/printDocuments';
import { nativeCore } from '../support/paths';
import { loadWasmCore } from '../support/wasmCore';
import { loadFontFile as loadFont } from './fontFiles';

const tournament = {
  id: 't1', name: 'Spring Open 2025', date: '2025-03-05', location: 'Riverside Courts', courtCount: 2,
  createdAt: '2025-03-01T12:00:00.000Z', updatedAt: '2025-03-01T12:00:00.000Z',
  divisions: [{ id: 'd1', tournamentId: 't1', name: 'Mixed 3.5', startTime: '2025-03-05T09:00',
    poolCount: 1, poolRoundCount: 1, gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2 }],
  teams: [
    { id: 'a', divisionId: 'd1', name: 'Ann Lee / Bo Park' },
    { id: 'b', divisionId: 'd1', name: 'Zoë Ñúñez / 李小龍' },
  ],
  pools: [{ id: 'p1', divisionId: 'd1', name: 'Pool A', sortOrder: 0 }],
  poolMemberships: [{ poolId: 'p1', teamId: 'a' }, { poolId: 'p1', teamId: 'b' }],
  matches: [{ id: 'm1', divisionId: 'd1', matchType: 'pool', poolId: 'p1', roundNumber: 1, teamAId: 'a',
    teamBId: 'b', status: 'scheduled', scheduledStartTime: '2025-03-05T14:05:00.000Z', courtNumber: 1 }],
  playoffMatches: [], standingsDraws: {}, generation: { pools: {} },
} as unknown as Tournament;

function native(operation: string, args: object): unknown {
  const run = spawnSync(nativeCore, ['invoke', operation], {
    input: JSON.stringify(args),
    env: { ...process.env, TZ: 'America/New_York' },
    maxBuffer: 64 * 1024 * 1024,
  });
  return JSON.parse(run.stdout.toString());
}

function tool(command: string, args: string[]): string {
  const run = spawnSync(command, args);
  return run.stdout.toString() + run.stderr.toString();
}

describe('printed documents through the WebAssembly door', () => {
  let door: CoreDoor;
  let call: CoreCall;
  const folder = mkdtempSync(join(tmpdir(), 'courtlark-print-'));

  beforeAll(async () => {
    process.env.TZ = 'America/New_York';
    door = await loadWasmCore();
    call = <T>(operation: string, args: object) => Promise.resolve(invokeWith<T>(door, operation, args));
    resetPdfFontsForTests();
  });

  it('refuses to print before the fonts are registered, and retries a failed registration', async () => {
    expect(() => invokeWith(door, 'createSchedulePdf', { tournament, divisionIds: ['d1'] }))
      .toThrow(new CoreError('The PDF fonts are not available: register them before printing.'));
    await expect(ensurePdfFonts(call, () => Promise.reject(new Error('offline')))).rejects.toThrow('offline');
    await expect(ensurePdfFonts(call, async (url) => (await loadFont(url)).subarray(0, 100)))
      .rejects.toThrow(/is not a readable TrueType font/);
  });

  it('fetches the five fonts once for every later document', async () => {
    const fetched: string[] = [];
    const counting = (url: string) => {
      fetched.push(url);
      return loadFont(url);
    };
    const first = await createSchedulePdf(tournament, ['d1'], { call, loadFont: counting });
    const second = await createScoreSheetsPdf(tournament, tournament.matches, { call, loadFont: counting });
    expect(fetched).toHaveLength(5);
    expect(new TextDecoder().decode(first.subarray(0, 8))).toBe('%PDF-1.7');
    expect(new TextDecoder().decode(second.subarray(0, 8))).toBe('%PDF-1.7');
  });

  it('writes the same bytes and drawings as the native build', async () => {
    const options = { call, loadFont };
    const wasmPdf = await createScoreSheetsPdf(tournament, tournament.matches, options);
    const nativeAnswer = native('createScoreSheetsPdf', { tournament, matches: tournament.matches }) as {
      value: { base64: string };
    };
    expect(bytesToBase64(wasmPdf)).toBe(nativeAnswer.value.base64);
    const drawing = await layoutScoreSheets(tournament, tournament.matches, options);
    expect(native('layoutScoreSheets', { tournament, matches: tournament.matches }))
      .toEqual({ ok: true, value: drawing });
    expect(drawing.pages[0]?.items[0]).toEqual({
      kind: 'text', text: 'Court 1', x: 64, top: 68, font: 'monoBold', size: 16, color: [22, 106, 97], spacing: 0,
    });
  });

  it('gives files that PDF tools read, with the names searchable', async () => {
    const schedule = join(folder, 'spring-open-2025-schedule.pdf');
    writeFileSync(schedule, await createSchedulePdf(tournament, ['d1'], { call, loadFont }));
    expect(tool('qpdf', ['--check', schedule])).toContain('No syntax or stream encoding errors');
    const fonts = tool('pdffonts', [schedule]);
    for (const name of ['Inter-Regular', 'LibreBaskerville-Regular', 'LibreBaskerville-Bold',
      'IBMPlexMono-Regular', 'IBMPlexMono-Bold']) {
      expect(fonts).toMatch(new RegExp(`${name}\\s+CID TrueType\\s+Identity-H\\s+yes no  yes`));
    }
    const text = tool('pdftotext', ['-layout', schedule, '-']);
    for (const expected of ['Ann Lee', 'Bo Park', 'Zoë Ñúñez', '???', 'POOL PLAY SCHEDULE', '9:05 AM']) {
      expect(text).toContain(expected);
    }
    expect(tool('pdfinfo', [schedule])).toMatch(/Title:\s+Spring Open 2025 schedule/);
  });

  it('round-trips base64 of every byte value', () => {
    const bytes = new Uint8Array(70_000).map((_, i) => (i * 7) % 256);
    expect(base64ToBytes(bytesToBase64(bytes))).toEqual(bytes);
  });
});
