// The printed documents through the core: the drawings (what the PDF shows,
// item by item) and the finished PDF bytes. Fonts are registered before the
// first document of the page.
import type { Match, Tournament } from '../core/types';
import { callCore } from '../core/core';
import { base64ToBytes } from './base64';
import { type CoreCall, ensurePdfFonts, type FontLoader, type PdfFontKey } from './pdfFonts';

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

async function ready(options: PrintOptions): Promise<CoreCall> {
  const call = options.call ?? callCore;
  await ensurePdfFonts(call, options.loadFont);
  return call;
}

export async function layoutSchedule(
  tournament: Tournament, divisionIds: string[], options: PrintOptions = {},
): Promise<Drawing> {
  return (await ready(options))<Drawing>('layoutSchedule', { tournament, divisionIds });
}

export async function layoutScoreSheets(
  tournament: Tournament, matches: Match[], options: PrintOptions = {},
): Promise<Drawing> {
  return (await ready(options))<Drawing>('layoutScoreSheets', { tournament, matches });
}

export async function createSchedulePdf(
  tournament: Tournament, divisionIds: string[], options: PrintOptions = {},
): Promise<Uint8Array> {
  const call = await ready(options);
  const { base64 } = await call<{ base64: string }>('createSchedulePdf', { tournament, divisionIds });
  return base64ToBytes(base64);
}

export async function createScoreSheetsPdf(
  tournament: Tournament, matches: Match[], options: PrintOptions = {},
): Promise<Uint8Array> {
  const call = await ready(options);
  const { base64 } = await call<{ base64: string }>('createScoreSheetsPdf', { tournament, matches });
  return base64ToBytes(base64);
}
