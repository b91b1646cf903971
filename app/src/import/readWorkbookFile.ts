// Reads an XLSX or XLS file into an import workbook with @e965/xlsx, loaded
// on first use. The file is data only: formulas are never evaluated (the
// cached value is read), and rich text, number formats, styles and macros
// are not kept.
import type { CoreCall } from '../core/door';
import { importOperations } from '../core/operations/import';
import type { ImportFile, ImportSheet, ImportWorkbook } from './types';

type SheetJs = typeof import('@e965/xlsx');
type WorkSheet = import('@e965/xlsx').WorkSheet;
type CellObject = import('@e965/xlsx').CellObject;

let sheetJs: Promise<SheetJs> | undefined;

function loadSheetJs(): Promise<SheetJs> {
  sheetJs ??= import('@e965/xlsx').catch((error: unknown) => {
    sheetJs = undefined;
    throw error;
  });
  return sheetJs;
}

const HIDDEN = 1;
const VERY_HIDDEN = 2;

// A cell's formatted text when the reader gives one, else its raw value.
function cellText(cell: CellObject | undefined): string {
  if (!cell) return '';
  if (typeof cell.w === 'string') return cell.w;
  if (cell.v === undefined || cell.v === null) return '';
  return cell.v instanceof Date ? cell.v.toISOString() : String(cell.v);
}

function readSheet(xlsx: SheetJs, name: string, sheet: WorkSheet | undefined): ImportSheet {
  const ref = sheet?.['!ref'];
  if (!sheet || !ref) return { name, rows: [] };
  const range = xlsx.utils.decode_range(ref);
  const rows: string[][] = [];
  const rowNumbers: number[] = [];
  const dense = (sheet as { '!data'?: CellObject[][] })['!data'];
  for (let r = range.s.r; r <= range.e.r; r += 1) {
    const row: string[] = [];
    for (let c = range.s.c; c <= range.e.c; c += 1) {
      const cell = dense ? dense[r]?.[c] : (sheet[xlsx.utils.encode_cell({ r, c })] as CellObject);
      row.push(cellText(cell));
    }
    rows.push(row);
    rowNumbers.push(r + 1);
  }
  return { name, rows, rowNumbers };
}

export async function readWorkbookFile(
  file: ImportFile,
  core?: CoreCall,
): Promise<ImportWorkbook> {
  const xlsx = await loadSheetJs();
  const bytes = new Uint8Array(await file.arrayBuffer());
  const book = xlsx.read(bytes, {
    type: 'array',
    cellFormula: false,
    cellHTML: false,
    cellNF: false,
    cellStyles: false,
    cellText: true,
    cellDates: false,
    bookVBA: false,
    bookFiles: false,
    dense: true,
  });
  const states = book.Workbook?.Sheets ?? [];
  const sheets = book.SheetNames.map((name, index) => {
    const sheet = readSheet(xlsx, name, book.Sheets[name]);
    const state = states[index]?.Hidden;
    if (state === HIDDEN || state === VERY_HIDDEN) sheet.hidden = true;
    return sheet;
  });
  return { sourceName: file.name, sheets: await cleanSheets(sheets, core) };
}

/** Every cell cleaned by the core, in one call. */
export async function cleanSheets(sheets: ImportSheet[], core?: CoreCall): Promise<ImportSheet[]> {
  const texts = sheets.flatMap((sheet) => sheet.rows.flat());
  if (texts.length === 0) return sheets;
  const cleaned = await importOperations(core).cleanCells(texts);
  let next = 0;
  return sheets.map((sheet) => ({
    ...sheet,
    rows: sheet.rows.map((row) => row.map(() => cleaned[next++] ?? '')),
  }));
}
