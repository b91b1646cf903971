// The records and documents: validating, reading and writing tournaments,
// the display order of divisions, file names, dates and identifiers.
import { callCore, type CoreCall } from '../door';
import type { Division, Tournament } from '../types';

/** Each record's members as the core reads and writes them, by record name. */
export type RecordMembers = Record<string, { name: string; optional: boolean }[]>;

export function modelOperations(call: CoreCall = callCore) {
  return {
    validateTournament: (value: unknown) => call<Tournament>('validateTournament', { value }),
    serializeExportPretty: (tournament: Tournament) =>
      call<string>('serializeExportPretty', { tournament }),
    serializeExportCompact: (tournament: Tournament) =>
      call<string>('serializeExportCompact', { tournament }),
    parseTournamentExport: (text: string) => call<Tournament>('parseTournamentExport', { text }),
    parseLocalTournamentsDocument: (text: string) =>
      call<Tournament[]>('parseLocalTournamentsDocument', { text }),
    serializeLocalTournamentsDocument: (tournaments: Tournament[]) =>
      call<string>('serializeLocalTournamentsDocument', { tournaments }),
    tournamentFileSlug: (tournament: Tournament) => call<string>('tournamentFileSlug', { tournament }),
    divisionsInStartOrder: (divisions: Division[]) =>
      call<Division[]>('divisionsInStartOrder', { divisions }),
    todayLocalDate: () => call<string>('todayLocalDate', {}),
    makeId: (prefix: string) => call<string>('makeId', { prefix }),
    recordMembers: () => call<RecordMembers>('recordMembers', {}),
  };
}

export const model = modelOperations();
