// Reads the text of a PDF printout into an import workbook, one sheet per
// page, with pdfjs-dist loaded on first use. The document is data only: no
// code from it is evaluated, no form or script runs, no link is followed.
import type { CoreCall } from '../core/door';
import { importOperations } from '../core/operations/import';
import type { ImportProgress } from './importMessages';
import { pdfWorkerInPlace } from './pdfWorkerInPlace';
import { PDF_LINE_TOLERANCE, importTexts } from './texts';
import type { ImportFile, ImportSheet, ImportWorkbook } from './types';

type PdfJs = typeof import('pdfjs-dist/legacy/build/pdf.mjs');

let pdfJs: Promise<PdfJs> | undefined;

function inWorkerScope(): boolean {
  return typeof (globalThis as { WorkerGlobalScope?: unknown }).WorkerGlobalScope !== 'undefined';
}

async function loadPdfJsOnce(): Promise<PdfJs> {
  const pdf = await import('pdfjs-dist/legacy/build/pdf.mjs');
  // In the page the extractor runs in its own worker. Inside the import
  // worker, which is already off the page's thread, it runs in place rather
  // than in a worker of its own. Under Node it finds its worker module
  // beside itself.
  if (typeof window !== 'undefined') {
    if (!pdf.GlobalWorkerOptions.workerSrc) {
      const worker = await import('pdfjs-dist/legacy/build/pdf.worker.min.mjs?url');
      pdf.GlobalWorkerOptions.workerSrc = worker.default;
    }
  } else if (inWorkerScope()) {
    const loadInPlace = pdfWorkerInPlace();
    const scope = globalThis as { pdfjsWorker?: unknown };
    if (loadInPlace) scope.pdfjsWorker ??= await loadInPlace();
  }
  return pdf;
}

function loadPdfJs(): Promise<PdfJs> {
  pdfJs ??= loadPdfJsOnce().catch((error: unknown) => {
    pdfJs = undefined;
    throw error;
  });
  return pdfJs;
}

export interface PdfTextItem {
  text: string;
  x: number;
  y: number;
}

/**
 * Groups a page's items into rows: an item joins the first line (in order
 * of creation) whose y lies within the tolerance of its own, else starts a
 * line at its y. Lines top first, items left to right.
 */
export function linesOfPage(items: PdfTextItem[]): string[][] {
  const lines: { y: number; items: PdfTextItem[] }[] = [];
  for (const item of items) {
    const line = lines.find((candidate) => Math.abs(candidate.y - item.y) <= PDF_LINE_TOLERANCE);
    if (line) line.items.push(item);
    else lines.push({ y: item.y, items: [item] });
  }
  return lines
    .sort((a, b) => b.y - a.y)
    .map((line) => [...line.items].sort((a, b) => a.x - b.x).map((item) => item.text));
}

interface RawItem {
  str: string;
  x: number;
  y: number;
}

function positionedItems(items: readonly unknown[]): RawItem[] {
  const out: RawItem[] = [];
  for (const item of items) {
    const { str, transform } = item as { str?: unknown; transform?: unknown };
    if (typeof str !== 'string' || !Array.isArray(transform) || transform.length !== 6) continue;
    const [x, y] = [transform[4], transform[5]];
    if (typeof x !== 'number' || typeof y !== 'number') continue;
    out.push({ str, x, y });
  }
  return out;
}

export async function readPdfFile(
  file: ImportFile,
  core?: CoreCall,
  onProgress?: (progress: ImportProgress) => void,
): Promise<ImportWorkbook> {
  const pdf = await loadPdfJs();
  const data = new Uint8Array(await file.arrayBuffer());
  const task = pdf.getDocument({
    data,
    isEvalSupported: false,
    enableXfa: false,
    disableFontFace: true,
    useSystemFonts: false,
    disableAutoFetch: true,
    disableStream: true,
    stopAtErrors: true,
    verbosity: 0,
  });
  // No password callback is set: an encrypted file fails to open with the
  // extractor's own message instead of waiting for a password.
  try {
    const document = await task.promise;
    const pages: RawItem[][] = [];
    for (let number = 1; number <= document.numPages; number += 1) {
      onProgress?.({ stage: 'pages', page: number, pages: document.numPages });
      const page = await document.getPage(number);
      const content = await page.getTextContent();
      pages.push(positionedItems(content.items));
      page.cleanup();
    }
    const cleaned = await importOperations(core).cleanCells(
      pages.flatMap((items) => items.map((item) => item.str)),
    );
    let next = 0;
    const sheets: ImportSheet[] = [];
    pages.forEach((items, index) => {
      const kept: PdfTextItem[] = [];
      for (const item of items) {
        const text = cleaned[next++] ?? '';
        if (text !== '') kept.push({ text, x: item.x, y: item.y });
      }
      const rows = linesOfPage(kept);
      if (rows.length === 0) return;
      sheets.push({
        name: importTexts.pageSheetName(index + 1),
        rows,
        rowNumbers: rows.map((_, line) => line + 1),
      });
    });
    return { sourceName: file.name, sheets };
  } finally {
    await task.destroy();
  }
}
