// Small import sources made on the spot: workbooks through @e965/xlsx's
// writer, PDFs as hand-written bytes (encrypted ones through qpdf).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as XLSX from '@e965/xlsx';
import type { ImportFile } from '../../src/import/types';

export function fileOf(name: string, bytes: Uint8Array, type = ''): ImportFile & { reads: number } {
  const file = {
    name,
    size: bytes.byteLength,
    type,
    reads: 0,
    async arrayBuffer() {
      file.reads += 1;
      return bytes.slice().buffer as ArrayBuffer;
    },
  };
  return file;
}

/**
 * A registration workbook: "Mixed 3.5" with a merged title row and a table
 * that starts in column B, a hidden "Mixed 4.0" sheet, a very hidden notes
 * sheet, and an empty one.
 */
export function registrationWorkbook(bookType: 'xlsx' | 'biff8'): Uint8Array {
  const book = XLSX.utils.book_new();
  const main = XLSX.utils.aoa_to_sheet([
    [null, 'Spring Classic — registrations'],
    [null, 'Division', 'Player 1', 'Player 2', 'Paid'],
    [null, 'Mixed 3.5', 'Ann  Lee', 'Bo Park', { t: 'n', v: 25, z: '"$"#,##0.00' }],
    [],
    [null, 'Mixed 3.5', 'Cy Diaz', 'Di Eng', { t: 'n', f: 'B1*2', v: 7 }],
  ]);
  main['!ref'] = 'B1:E5';
  main['!merges'] = [{ s: { r: 0, c: 1 }, e: { r: 0, c: 4 } }];
  XLSX.utils.book_append_sheet(book, main, 'Mixed 3.5');
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([['Team'], ['Ed / Fa']]), 'Mixed 4.0');
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([['Bring water']]), 'Notes');
  XLSX.utils.book_append_sheet(book, {}, 'Empty');
  book.Workbook = { Sheets: [{ Hidden: 0 }, { Hidden: 1 }, { Hidden: 2 }, { Hidden: 0 }] };
  return new Uint8Array(XLSX.write(book, { type: 'array', bookType }) as ArrayBuffer);
}

function pdfString(text: string): string {
  return `(${text.replace(/[\\()]/g, (c) => `\\${c}`)})`;
}

/** A PDF whose pages hold the given text items at their positions. */
export function textPdf(pages: { x: number; y: number; text: string }[][]): Uint8Array {
  const objects: string[] = [];
  const pageIds = pages.map((_, i) => 4 + i * 2);
  objects[1] = '<< /Type /Catalog /Pages 2 0 R >>';
  objects[2] = `<< /Type /Pages /Kids [${pageIds.map((id) => `${id} 0 R`).join(' ')}] /Count ${pages.length} >>`;
  objects[3] = '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>';
  pages.forEach((items, i) => {
    const pageId = 4 + i * 2;
    const stream = items
      .map((item) => `BT /F1 10 Tf 1 0 0 1 ${item.x} ${item.y} Tm ${pdfString(item.text)} Tj ET`)
      .join('\n');
    objects[pageId] =
      `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] ` +
      `/Resources << /Font << /F1 3 0 R >> >> /Contents ${pageId + 1} 0 R >>`;
    objects[pageId + 1] = `<< /Length ${stream.length} >>\nstream\n${stream}\nendstream`;
  });
  let body = '%PDF-1.4\n';
  const offsets: number[] = [];
  for (let id = 1; id < objects.length; id += 1) {
    offsets[id] = body.length;
    body += `${id} 0 obj\n${objects[id]}\nendobj\n`;
  }
  const xref = body.length;
  body += `xref\n0 ${objects.length}\n0000000000 65535 f \n`;
  for (let id = 1; id < objects.length; id += 1) body += `${String(offsets[id]).padStart(10, '0')} 00000 n \n`;
  body += `trailer\n<< /Size ${objects.length} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return new Uint8Array(Buffer.from(body, 'latin1'));
}

/** The same PDF with a user password, so that it cannot be opened without it. */
export function encryptedPdf(plain: Uint8Array): Uint8Array {
  const dir = mkdtempSync(join(tmpdir(), 'courtlark-import-'));
  writeFileSync(join(dir, 'plain.pdf'), plain);
  execFileSync('qpdf', ['--encrypt', 'secret', 'owner', '256', '--', join(dir, 'plain.pdf'), join(dir, 'locked.pdf')]);
  return new Uint8Array(readFileSync(join(dir, 'locked.pdf')));
}
