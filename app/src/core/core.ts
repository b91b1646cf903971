// Typed calls into the core. Every rule of the system lives behind these;
// a failure arrives as a CoreError carrying the core's sentence.
import { loadCore, type CoreDoor } from './coreModule';
import type { Division, Tournament } from './types';

export class CoreError extends Error {
  readonly details: Record<string, unknown>;

  constructor(sentence: string, details: Record<string, unknown> = {}) {
    super(sentence);
    this.name = 'CoreError';
    this.details = details;
  }
}

type Answer = { ok: true; value: unknown } | { ok: false; error: string; [member: string]: unknown };

export function invokeWith<T>(door: CoreDoor, operation: string, args: object): T {
  const answer = JSON.parse(door.invoke(operation, JSON.stringify(args))) as Answer;
  if (!answer.ok) {
    const { ok: _ok, error, ...details } = answer;
    throw new CoreError(error, details);
  }
  return answer.value as T;
}

/** Calls one operation of the core; every part of the page goes through here. */
export async function callCore<T>(operation: string, args: object): Promise<T> {
  return invokeWith<T>(await loadCore(), operation, args);
}

export const core = {
  parseLocalTournamentsDocument: (text: string) =>
    callCore<Tournament[]>('parseLocalTournamentsDocument', { text }),
  serializeLocalTournamentsDocument: (tournaments: Tournament[]) =>
    callCore<string>('serializeLocalTournamentsDocument', { tournaments }),
  serializeExportPretty: (tournament: Tournament) =>
    callCore<string>('serializeExportPretty', { tournament }),
  parseTournamentExport: (text: string) => callCore<Tournament>('parseTournamentExport', { text }),
  validateTournament: (value: unknown) => callCore<Tournament>('validateTournament', { value }),
  divisionsInStartOrder: (divisions: Division[]) =>
    callCore<Division[]>('divisionsInStartOrder', { divisions }),
  tournamentFileSlug: (tournament: Tournament) => callCore<string>('tournamentFileSlug', { tournament }),
  todayLocalDate: () => callCore<string>('todayLocalDate', {}),
  makeId: (prefix: string) => callCore<string>('makeId', { prefix }),
};
