// The desk's two print actions: build the document (in the print worker),
// offer it as a download named for the tournament, and say how it went.
// A failure offers no file and leaves the tournament as it was.
import { model } from '../core/operations/model';
import type { Match, Tournament } from '../core/types';
import type { Desk } from '../session/desk';
import { divisionsInScope } from '../session/navigation';
import { downloadPdf } from './downloadPdf';
import type { PdfBuilder } from './pdfBuilder';
import { printClient } from './printClient';
import type { PrintDocument } from './printMessages';
import { countBuilding, printState } from './printState';
import {
  SCHEDULE_DOWNLOADED,
  SCHEDULE_FAILED,
  SCHEDULE_FILE_SUFFIX,
  SCORE_SHEETS_DOWNLOADED,
  SCORE_SHEETS_FAILED,
  SCORE_SHEETS_FILE_SUFFIX,
} from './printTexts';

export interface PrintActionOptions {
  builder?: PdfBuilder;
  download?: (bytes: Uint8Array, fileName: string) => void;
}

interface Printing {
  kind: PrintDocument;
  suffix: string;
  done: string;
  fallback: string;
  build(builder: PdfBuilder, tournament: Tournament): Promise<Uint8Array>;
}

/**
 * The tournament as the file name needs it: its name and settings without
 * its lists, which the page would otherwise write out in full for the core.
 */
function withoutRecords(tournament: Tournament): Tournament {
  return { ...tournament, divisions: [], teams: [], pools: [], poolMemberships: [], matches: [], playoffMatches: [] };
}

/** The failure's own message when it carries one, else the fixed text. */
export function printFailureText(error: unknown, fallback: string): string {
  return error instanceof Error && error.message !== '' ? error.message : fallback;
}

async function print(desk: Desk, printing: Printing, options: PrintActionOptions): Promise<void> {
  const tournament = desk.open.peek();
  if (!tournament) return;
  const state = printState.of(desk);
  countBuilding(state, printing.kind, 1);
  try {
    const builder = options.builder ?? printClient();
    const [bytes, slug] = await Promise.all([
      printing.build(builder, tournament),
      model.tournamentFileSlug(withoutRecords(tournament)),
    ]);
    (options.download ?? downloadPdf)(bytes, `${slug}${printing.suffix}`);
    desk.showNotice(printing.done);
  } catch (error) {
    desk.showErrorNotice(printFailureText(error, printing.fallback));
  } finally {
    countBuilding(state, printing.kind, -1);
  }
}

/** The divisions a schedule prints: all in all-divisions mode, else the selected one. */
export function scheduleDivisionIds(desk: Desk): string[] {
  const tournament = desk.open.peek();
  return divisionsInScope(tournament, desk.navigation.peek(), tournament?.divisions ?? []).map(
    (division) => division.id,
  );
}

export function printSchedule(desk: Desk, options: PrintActionOptions = {}): Promise<void> {
  const divisionIds = scheduleDivisionIds(desk);
  return print(desk, {
    kind: 'schedule',
    suffix: SCHEDULE_FILE_SUFFIX,
    done: SCHEDULE_DOWNLOADED,
    fallback: SCHEDULE_FAILED,
    build: (builder, tournament) => builder.schedule(tournament, divisionIds),
  }, options);
}

/** Prints the sheets of the given matches (the view's printable list), in the order given. */
export function printScoreSheets(
  desk: Desk,
  matchIds: readonly string[],
  options: PrintActionOptions = {},
): Promise<void> {
  return print(desk, {
    kind: 'sheets',
    suffix: SCORE_SHEETS_FILE_SUFFIX,
    done: SCORE_SHEETS_DOWNLOADED,
    fallback: SCORE_SHEETS_FAILED,
    build: (builder, tournament) => {
      const byId = new Map(tournament.matches.map((match) => [match.id, match]));
      const matches = matchIds.flatMap((id): Match[] => {
        const match = byId.get(id);
        return match ? [match] : [];
      });
      return builder.scoreSheets(tournament, matches);
    },
  }, options);
}
