// Who builds the PDF bytes for the print actions: the print worker on the
// page, or the page's own thread (tests under Node, a host without workers).
import type { Match, Tournament } from '../core/types';
import { createSchedulePdf, createScoreSheetsPdf, type PrintOptions } from './printDocuments';

export interface PdfBuilder {
  schedule(tournament: Tournament, divisionIds: string[]): Promise<Uint8Array>;
  scoreSheets(tournament: Tournament, matches: Match[]): Promise<Uint8Array>;
}

/** Builds with the page's own core, on the page's thread. */
export function inThreadPdfBuilder(options: PrintOptions = {}): PdfBuilder {
  return {
    schedule: (tournament, divisionIds) => createSchedulePdf(tournament, divisionIds, options),
    scoreSheets: (tournament, matches) => createScoreSheetsPdf(tournament, matches, options),
  };
}
