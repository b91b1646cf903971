// The desk's two print actions with the real core on the test's thread:
// the divisions and matches they print, the file names and notices, what a
// failure says (and that it offers no file), and the busy flags meanwhile.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { CoreError } from '../../src/core/door';
import type { Match, Tournament } from '../../src/core/types';
import { Desk } from '../../src/session/desk';
import { ALL_DIVISIONS } from '../../src/session/navigation';
import { LocalTournamentRepository } from '../../src/storage/localTournamentRepository';
import { inThreadPdfBuilder, type PdfBuilder } from '../../src/print/pdfBuilder';
import { printSchedule, printScoreSheets } from '../../src/print/printActions';
import { PrintWorkerStopped } from '../../src/print/printClient';
import { printState } from '../../src/print/printState';
import { division, poolMatch, tournament } from '../frame/fixtures';
import { MemoryStorage } from '../frame/support/memoryStorage';
import { loadFontFile } from './fontFiles';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

const twoDivisions = tournament({
  name: 'Spring Open 2025!',
  divisions: [division('gold', 'Gold'), division('silver', 'Silver')],
  teams: [
    { id: 'a', divisionId: 'gold', name: 'Ann Lee / Bo Park' },
    { id: 'b', divisionId: 'gold', name: 'Cy Doe / Di Roe' },
  ],
  pools: [{ id: 'gold-pool-a', divisionId: 'gold', name: 'Pool A', sortOrder: 0 }],
  poolMemberships: [{ poolId: 'gold-pool-a', teamId: 'a' }, { poolId: 'gold-pool-a', teamId: 'b' }],
  matches: [
    poolMatch('m1', 'gold', '2025-03-05T14:00:00.000Z'),
    poolMatch('m2', 'gold', '2025-03-05T14:30:00.000Z'),
    poolMatch('m3', 'gold', '2025-03-05T15:00:00.000Z'),
  ] as Match[],
});

interface Downloaded {
  bytes: Uint8Array;
  fileName: string;
}

/** The real builder, noting what each document was asked to show. */
function recordingBuilder() {
  const real = inThreadPdfBuilder({ loadFont: loadFontFile });
  const asked: { divisionIds?: string[]; matchIds?: string[] } = {};
  const builder: PdfBuilder = {
    schedule: (t, divisionIds) => {
      asked.divisionIds = divisionIds;
      return real.schedule(t, divisionIds);
    },
    scoreSheets: (t, matches) => {
      asked.matchIds = matches.map((match) => match.id);
      return real.scoreSheets(t, matches);
    },
  };
  return { builder, asked };
}

function failingBuilder(failure: unknown): PdfBuilder {
  return { schedule: () => Promise.reject(failure), scoreSheets: () => Promise.reject(failure) };
}

/** A builder whose documents finish when the test says so. */
function heldBuilder() {
  const releases: Array<(failure?: Error) => void> = [];
  const hold = () =>
    new Promise<Uint8Array>((resolve, reject) => {
      releases.push((failure) => (failure ? reject(failure) : resolve(new TextEncoder().encode('%PDF-held'))));
    });
  return { builder: { schedule: hold, scoreSheets: hold } as PdfBuilder, releases };
}

const pdfHeader = (bytes: Uint8Array) => new TextDecoder().decode(bytes.subarray(0, 5));

describe('the print actions', () => {
  let desk: Desk;
  let downloads: Downloaded[];
  const download = (bytes: Uint8Array, fileName: string) => downloads.push({ bytes, fileName });

  async function openOn(t: Tournament, view: 'schedule' | 'overview', scope: string) {
    await desk.openTournament(t);
    desk.navigation.value = { ...desk.navigation.peek(), view, scope };
  }

  beforeEach(() => {
    desk = new Desk({
      viewer: false,
      repository: async () => new LocalTournamentRepository(new MemoryStorage()),
      timers: { setTimeout: () => 0 },
    });
    downloads = [];
  });

  const scopes: Array<[string, Tournament, 'schedule' | 'overview', string, string[]]> = [
    ['all divisions', twoDivisions, 'schedule', ALL_DIVISIONS, ['gold', 'silver']],
    ['the selected division', twoDivisions, 'schedule', 'silver', ['silver']],
    ['the first division when none is selected', twoDivisions, 'overview', '', ['gold']],
    ['no division in a tournament without any', tournament(), 'schedule', ALL_DIVISIONS, []],
  ];

  it.each(scopes)('prints the schedule of %s', async (_, t, view, scope, divisionIds) => {
    await openOn(t, view, scope);
    const { builder, asked } = recordingBuilder();
    await printSchedule(desk, { builder, download });
    expect(asked.divisionIds).toEqual(divisionIds);
    expect(downloads.map((d) => d.fileName)).toEqual(['spring-open-2025-schedule.pdf']);
    expect(pdfHeader(downloads[0]?.bytes ?? new Uint8Array())).toBe('%PDF-');
    expect(desk.notice.value).toEqual({ text: 'Schedule PDF downloaded.', isError: false });
  });

  it('prints the sheets of the given matches in the given order, under the slug of the name', async () => {
    await openOn({ ...twoDivisions, name: '  ***  ' }, 'schedule', ALL_DIVISIONS);
    const { builder, asked } = recordingBuilder();
    await printScoreSheets(desk, ['m3', 'gone', 'm1'], { builder, download });
    expect(asked.matchIds).toEqual(['m3', 'm1']);
    expect(downloads.map((d) => d.fileName)).toEqual(['tournament-score-sheets.pdf']);
    expect(pdfHeader(downloads[0]?.bytes ?? new Uint8Array())).toBe('%PDF-');
    expect(desk.notice.value).toEqual({ text: 'Score sheets PDF downloaded.', isError: false });
  });

  it('does nothing while no tournament is open', async () => {
    const { builder, asked } = recordingBuilder();
    await printSchedule(desk, { builder, download });
    await printScoreSheets(desk, ['m1'], { builder, download });
    expect(asked).toEqual({});
    expect(downloads).toEqual([]);
    expect(desk.notice.value).toBeUndefined();
    expect(printState.of(desk).busy.value).toEqual({ schedule: false, sheets: false });
  });

  it('shows the core\'s own sentence when it cannot build the document, and offers no file', async () => {
    await openOn({ ...twoDivisions, date: 'the fifth of March' }, 'schedule', ALL_DIVISIONS);
    const { builder } = recordingBuilder();
    await printSchedule(desk, { builder, download });
    expect(downloads).toEqual([]);
    expect(desk.notice.value?.isError).toBe(true);
    expect(desk.notice.value?.text).toBe('The tournament date cannot be read as a date.');
    expect(desk.state.open?.date).toBe('the fifth of March');
  });

  const failures: Array<[string, unknown, string, string]> = [
    ['a core sentence', new CoreError('The match time cannot be read.'),
      'The match time cannot be read.', 'The match time cannot be read.'],
    ['a failure with its own message', new Error('The PDF font answered 404.'),
      'The PDF font answered 404.', 'The PDF font answered 404.'],
    ['a failure without a message', new Error(''),
      'Could not create the schedule PDF.', 'Could not create the score sheets PDF.'],
    ['a stopped worker', new PrintWorkerStopped('Aborted(OOM)'),
      'Could not create the schedule PDF.', 'Could not create the score sheets PDF.'],
    ['something that is not an error', 'broken',
      'Could not create the schedule PDF.', 'Could not create the score sheets PDF.'],
  ];

  it.each(failures)('names %s in the error notice', async (_, failure, scheduleText, sheetsText) => {
    await openOn(twoDivisions, 'schedule', ALL_DIVISIONS);
    await printSchedule(desk, { builder: failingBuilder(failure), download });
    expect(desk.notice.value).toEqual({ text: scheduleText, isError: true });
    await printScoreSheets(desk, ['m1'], { builder: failingBuilder(failure), download });
    expect(desk.notice.value).toEqual({ text: sheetsText, isError: true });
    expect(downloads).toEqual([]);
    expect(printState.of(desk).busy.value).toEqual({ schedule: false, sheets: false });
  });

  it('shows a failed download\'s message', async () => {
    await openOn(twoDivisions, 'schedule', ALL_DIVISIONS);
    const { builder } = recordingBuilder();
    await printSchedule(desk, {
      builder,
      download: () => {
        throw new Error('The download was blocked.');
      },
    });
    expect(desk.notice.value).toEqual({ text: 'The download was blocked.', isError: true });
  });

  it('keeps a kind busy while any of its documents is being built, each press its own download', async () => {
    await openOn(twoDivisions, 'schedule', ALL_DIVISIONS);
    const { builder, releases } = heldBuilder();
    const busy = printState.of(desk).busy;
    const first = printSchedule(desk, { builder, download });
    const second = printSchedule(desk, { builder, download });
    const sheets = printScoreSheets(desk, ['m1'], { builder, download });
    await vi.waitFor(() => expect(releases).toHaveLength(3));
    expect(busy.value).toEqual({ schedule: true, sheets: true });

    releases[0]?.();
    await first;
    expect(busy.value).toEqual({ schedule: true, sheets: true });
    releases[2]?.(new Error('The PDF font answered 404.'));
    await sheets;
    expect(busy.value).toEqual({ schedule: true, sheets: false });
    releases[1]?.();
    await second;
    expect(busy.value).toEqual({ schedule: false, sheets: false });
    expect(downloads.map((d) => d.fileName)).toEqual([
      'spring-open-2025-schedule.pdf',
      'spring-open-2025-schedule.pdf',
    ]);
  });
});
