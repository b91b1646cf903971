// Reading files into import workbooks and reviews, through the real
// readers and the real core module.
import { beforeAll, describe, expect, it } from 'vitest';
import { inspectImportFile, inspectImportText } from '../../src/import/inspect';
import { linesOfPage } from '../../src/import/readPdfFile';
import { readWorkbookFile } from '../../src/import/readWorkbookFile';
import { readPdfFile } from '../../src/import/readPdfFile';
import type { CoreCall } from '../../src/core/door';
import type { ImportReview } from '../../src/import/types';
import type { Division } from '../../src/core/types';
import { wasmCoreCall } from './coreDoor';
import { encryptedPdf, fileOf, registrationWorkbook, textPdf } from './fixtures';

let core: CoreCall;
beforeAll(async () => {
  core = await wasmCoreCall();
});

const open: Division = {
  id: 'd1',
  tournamentId: 't1',
  name: 'Open',
  startTime: '2025-03-05T09:00',
  poolCount: 2,
  poolRoundCount: 6,
  gameMinutes: 13,
  minimumRestMinutes: 15,
  playoffTeamCount: 2,
} as Division;

const summary = (review: ImportReview) => review.rows.map((row) => `${row.division} | ${row.team}`);

const utf8 = (text: string) => new Uint8Array(Buffer.from(text, 'utf8'));

const pdfPages = [
  [
    { x: 72, y: 740, text: 'Spring Classic' },
    { x: 200, y: 700, text: 'Team' },
    { x: 72, y: 702.4, text: 'Division' },
    { x: 72, y: 680, text: 'Mixed 3.5' },
    { x: 200, y: 680, text: 'Ann Lee / Bo Park' },
  ],
  [
    { x: 200, y: 680, text: 'Cy Diaz / Di Eng' },
    { x: 200, y: 700, text: 'Team' },
    { x: 72, y: 680, text: 'Mixed 3.5' },
    { x: 72, y: 700, text: 'Division' },
  ],
  [],
];

describe('inspectImportFile', () => {
  it('reads a CSV file as text, with a byte-order mark and invalid bytes', async () => {
    const bytes = new Uint8Array([
      ...[0xef, 0xbb, 0xbf],
      ...utf8('division,team\nMixed 3.5,Zo'),
      0xff,
      ...utf8(' / Ann\n'),
    ]);
    const review = await inspectImportFile(fileOf('Roster.CSV', bytes), [], [], { core });
    expect(review.sourceName).toBe('Roster.CSV');
    expect(summary(review)).toEqual(['Mixed 3.5 | Zo\uFFFD / Ann']);
    expect(review.mappings[0]?.sheet).toBe('Roster.CSV');

    const byType = await inspectImportFile(fileOf('export', utf8('team\nAnn / Bo'), 'text/csv'), [open], [], {
      core,
      selectedDivision: open,
    });
    expect(summary(byType)).toEqual(['Open | Ann / Bo']);
  });

  it('refuses other kinds and oversized files before reading them', async () => {
    const text = fileOf('roster.txt', utf8('team\nAnn'));
    expect((await inspectImportFile(text, [], [], { core })).errors).toEqual([
      'Choose a CSV, XLSX, XLS, or PDF file.',
    ]);
    const big = { ...fileOf('big.xlsx', new Uint8Array(1)), size: 11 * 1024 * 1024 };
    let reads = 0;
    big.arrayBuffer = async () => {
      reads += 1;
      return new ArrayBuffer(0);
    };
    const review = await inspectImportFile(big, [], [], { core });
    expect(review).toEqual({
      sourceName: 'big.xlsx',
      rows: [],
      ignoredRows: [],
      mappings: [],
      newDivisions: [],
      ignoredSheets: [],
      warnings: [],
      errors: ['This file is larger than 10 MB. Choose a smaller workbook or paste only the registration rows.'],
    });
    expect(reads).toBe(0);
  });

  it('reports unreadable workbooks and PDFs as review errors', async () => {
    const xlsx = registrationWorkbook('xlsx');
    const cases = [
      fileOf('corrupt.xlsx', xlsx.slice(0, 400)),
      fileOf('cut.xls', registrationWorkbook('biff8').slice(0, 600)),
      fileOf('locked.pdf', encryptedPdf(textPdf(pdfPages))),
      fileOf('cut.pdf', textPdf(pdfPages).slice(0, 200)),
    ];
    for (const file of cases) {
      const review = await inspectImportFile(file, [], [], { core });
      expect(review.rows, file.name).toEqual([]);
      expect(review.errors, file.name).toHaveLength(1);
      expect(review.errors[0], file.name).toMatch(/^Could not read this workbook(: .+|\.)$/);
    }
  });

  it('reviews a workbook and a PDF', async () => {
    const xlsx = await inspectImportFile(fileOf('reg.xlsx', registrationWorkbook('xlsx')), [], [], { core });
    expect(summary(xlsx)).toEqual(['Mixed 3.5 | Ann Lee / Bo Park', 'Mixed 3.5 | Cy Diaz / Di Eng', 'Mixed 4.0 | Ed / Fa']);
    expect(xlsx.rows[0]?.id).toBe('Mixed 3.5:3:2-3');
    expect(xlsx.mappings.map((m) => m.layout)).toEqual(['Header row', 'Header row', 'Ignored sheet', 'Empty sheet']);
    expect(xlsx.mappings[0]?.ignoredColumns).toEqual([
      { column: 4, header: 'Paid', reason: 'Contact, payment, rating, or other metadata is not imported.' },
    ]);

    const pdf = await inspectImportFile(fileOf('printout.pdf', textPdf(pdfPages)), [], [], { core });
    expect(summary(pdf)).toEqual(['Mixed 3.5 | Ann Lee / Bo Park', 'Mixed 3.5 | Cy Diaz / Di Eng']);
    expect(pdf.ignoredRows.map((row) => `${row.source.sheet}:${row.source.row} ${row.reason}`)).toEqual([
      'Page 1:1 Title or preamble row.',
    ]);
  });
});

describe('readers', () => {
  it('reads the used range of every sheet with states, row numbers and formatted text', async () => {
    for (const [name, bookType] of [
      ['reg.xlsx', 'xlsx'],
      ['reg.xls', 'biff8'],
    ] as const) {
      const workbook = await readWorkbookFile(fileOf(name, registrationWorkbook(bookType)), core);
      expect(workbook.sourceName).toBe(name);
      expect(workbook.sheets.map((s) => [s.name, s.hidden ?? false])).toEqual([
        ['Mixed 3.5', false],
        ['Mixed 4.0', true],
        ['Notes', true],
        ['Empty', false],
      ]);
      const [main] = workbook.sheets;
      expect(main?.rows).toEqual([
        ['Spring Classic — registrations', '', '', ''],
        ['Division', 'Player 1', 'Player 2', 'Paid'],
        ['Mixed 3.5', 'Ann Lee', 'Bo Park', '$25.00'],
        ['', '', '', ''],
        ['Mixed 3.5', 'Cy Diaz', 'Di Eng', '7'],
      ]);
      expect(main?.rowNumbers).toEqual([1, 2, 3, 4, 5]);
      // An XLS file always records a used range (A1 for an empty sheet).
      expect(workbook.sheets[3]?.rows).toEqual(bookType === 'xlsx' ? [] : [['']]);
    }
  });

  it('reads a PDF page by page, lines top first and items left to right', async () => {
    const workbook = await readPdfFile(fileOf('printout.pdf', textPdf(pdfPages)), core);
    expect(workbook).toEqual({
      sourceName: 'printout.pdf',
      sheets: [
        {
          name: 'Page 1',
          rows: [['Spring Classic'], ['Division', 'Team'], ['Mixed 3.5', 'Ann Lee / Bo Park']],
          rowNumbers: [1, 2, 3],
        },
        { name: 'Page 2', rows: [['Division', 'Team'], ['Mixed 3.5', 'Cy Diaz / Di Eng']], rowNumbers: [1, 2] },
      ],
    });
  });

  it('groups PDF items into lines within 2.5 units of the first item', () => {
    const cases: { items: { text: string; x: number; y: number }[]; lines: string[][] }[] = [
      { items: [{ text: 'a', x: 5, y: 700 }, { text: 'b', x: 1, y: 702.4 }], lines: [['b', 'a']] },
      { items: [{ text: 'a', x: 5, y: 700 }, { text: 'b', x: 1, y: 702.6 }], lines: [['b'], ['a']] },
      { items: [{ text: 'a', x: 0, y: 700 }, { text: 'b', x: 1, y: 702.5 }, { text: 'c', x: 2, y: 704.5 }], lines: [['c'], ['a', 'b']] },
      { items: [], lines: [] },
    ];
    for (const { items, lines } of cases) expect(linesOfPage(items)).toEqual(lines);
  });
});

describe('inspectImportText', () => {
  it('gives parse errors their line and other failures one sentence', async () => {
    const broken = await inspectImportText('team\n"Ann" Lee', [], [], undefined, { core });
    expect(broken.errors).toEqual(['Line 2: unexpected characters after a quoted field.']);
    expect(broken.sourceName).toBe('pasted.csv');
    const failing: CoreCall = async () => {
      throw new Error('module missing');
    };
    expect((await inspectImportText('team', [], [], 'x.csv', { core: failing })).errors).toEqual([
      'CSV could not be parsed.',
    ]);
  });
});
