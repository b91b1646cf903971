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

async function call<T>(operation: string, args: object): Promise<T> {
  return invokeWith<T>(await loadCore(), operation, args);
}

export const core = {
  parseLocalTournamentsDocument: (text: string) =>
    call<Tournament[]>('parseLocalTournamentsDocument', { text }),
  serializeLocalTournamentsDocument: (tournaments: Tournament[]) =>
    call<string>('serializeLocalTournamentsDocument', { tournaments }),
  parseTournamentExport: (text: string) => call<Tournament>('parseTournamentExport', { text }),
  validateTournament: (value: unknown) => call<Tournament>('validateTournament', { value }),
  divisionsInStartOrder: (divisions: Division[]) =>
    call<Division[]>('divisionsInStartOrder', { divisions }),
  tournamentFileSlug: (tournament: Tournament) => call<string>('tournamentFileSlug', { tournament }),
  todayLocalDate: () => call<string>('todayLocalDate', {}),
  makeId: (prefix: string) => call<string>('makeId', { prefix }),
};
