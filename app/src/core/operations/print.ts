// The printed documents: the fonts registered once, the drawings and the
// finished PDF files.
import type { Drawing } from '../../print/printDocuments';
import { callCore, type CoreCall } from '../door';
import type { Match, Tournament } from '../types';

export function printOperations(call: CoreCall = callCore) {
  return {
    registerPdfFonts: (fonts: Record<string, string>) => call<boolean>('registerPdfFonts', { fonts }),
    layoutSchedule: (tournament: Tournament, divisionIds: string[]) =>
      call<Drawing>('layoutSchedule', { tournament, divisionIds }),
    layoutScoreSheets: (tournament: Tournament, matches: Match[]) =>
      call<Drawing>('layoutScoreSheets', { tournament, matches }),
    createSchedulePdf: (tournament: Tournament, divisionIds: string[]) =>
      call<{ base64: string }>('createSchedulePdf', { tournament, divisionIds }),
    createScoreSheetsPdf: (tournament: Tournament, matches: Match[]) =>
      call<{ base64: string }>('createScoreSheetsPdf', { tournament, matches }),
  };
}

export const printing = printOperations();
