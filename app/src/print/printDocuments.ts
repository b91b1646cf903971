// The printed documents through the core: the drawings (what the PDF shows,
// item by item) and the finished PDF bytes. Fonts are registered before the
// first document of the page.
import type { Match, Tournament } from '../core/types';
import type { CoreCall } from '../core/door';
import { printOperations } from '../core/operations/print';
import { base64ToBytes } from './base64';
import { ensurePdfFonts, type FontLoader, type PdfFontKey } from './pdfFonts';

export type Rgb = [number, number, number];

export type DrawingItem =
  | { kind: 'text'; text: string; x: number; top: number; font: PdfFontKey; size: number; color: Rgb; spacing: number }
  | { kind: 'rule'; x: number; top: number; length: number; thickness: number; color: Rgb }
  | { kind: 'box'; x: number; top: number; width: number; height: number; radius: number; fill: Rgb; border: Rgb };

export interface DrawingPage {
  width: number;
  height: number;
  items: DrawingItem[];
}

export interface Drawing {
  pages: DrawingPage[];
}

export interface PrintOptions {
  call?: CoreCall;
  loadFont?: FontLoader;
}

async function ready(options: PrintOptions) {
  await ensurePdfFonts(options.call, options.loadFont);
  return printOperations(options.call);
}

/** Loads the core and registers the fonts ahead of the first document. */
export async function preparePrinting(options: PrintOptions = {}): Promise<void> {
  await ready(options);
}

export async function layoutSchedule(
  tournament: Tournament, divisionIds: string[], options: PrintOptions = {},
): Promise<Drawing> {
  return (await ready(options)).layoutSchedule(tournament, divisionIds);
}

export async function layoutScoreSheets(
  tournament: Tournament, matches: Match[], options: PrintOptions = {},
): Promise<Drawing> {
  return (await ready(options)).layoutScoreSheets(tournament, matches);
}

export async function createSchedulePdf(
  tournament: Tournament, divisionIds: string[], options: PrintOptions = {},
): Promise<Uint8Array> {
  const { base64 } = await (await ready(options)).createSchedulePdf(tournament, divisionIds);
  return base64ToBytes(base64);
}

export async function createScoreSheetsPdf(
  tournament: Tournament, matches: Match[], options: PrintOptions = {},
): Promise<Uint8Array> {
  const { base64 } = await (await ready(options)).createScoreSheetsPdf(tournament, matches);
  return base64ToBytes(base64);
}
