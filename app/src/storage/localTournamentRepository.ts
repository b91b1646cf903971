// Tournaments of the web build: one document under one key of the
// browser's local storage, read and written through the core.
import { core } from '../core/core';
import type { Tournament } from '../core/types';
import type { TournamentRepository } from './tournamentRepository';

export const LOCAL_TOURNAMENTS_KEY = 'courtlark:tournaments';

export class LocalTournamentRepository implements TournamentRepository {
  constructor(private readonly storage: Storage | undefined) {}

  async list(): Promise<Tournament[]> {
    if (!this.storage) return [];
    const text = this.storage.getItem(LOCAL_TOURNAMENTS_KEY);
    if (!text) return [];
    return core.parseLocalTournamentsDocument(text);
  }
}

/** The page's local storage, or none where the browser refuses it. */
export function pageLocalStorage(): Storage | undefined {
  try {
    return globalThis.localStorage ?? undefined;
  } catch {
    return undefined;
  }
}
