// Tournaments of the web build: one document under one key of the
// browser's local storage, read and written through the core. The document
// is written whole, so a failed save leaves the stored one as it was.
import { model } from '../core/operations/model';
import type { Tournament } from '../core/types';
import type { TournamentRepository } from './tournamentRepository';

export const LOCAL_TOURNAMENTS_KEY = 'courtlark:tournaments';

export class LocalTournamentRepository implements TournamentRepository {
  // Each write reads the whole document and writes it back. Writes started
  // together (a restore while a save is still running) take turns, so that
  // neither overwrites the other's tournament with a stale list.
  private writes: Promise<unknown> = Promise.resolve();
  // The document last read or written, and its tournaments: a large
  // tournament's document is read again only when its text has changed.
  private known?: { text: string; tournaments: Tournament[] };

  constructor(private readonly storage: Storage | undefined) {}

  private inTurn(write: () => Promise<void>): Promise<void> {
    const turn = this.writes.then(write, write);
    this.writes = turn.catch(() => undefined);
    return turn;
  }

  async list(): Promise<Tournament[]> {
    if (!this.storage) return [];
    const text = this.storage.getItem(LOCAL_TOURNAMENTS_KEY);
    if (!text) return [];
    if (this.known?.text === text) return [...this.known.tournaments];
    const tournaments = await model.parseLocalTournamentsDocument(text);
    this.known = { text, tournaments };
    return [...tournaments];
  }

  async get(id: string): Promise<Tournament | undefined> {
    return (await this.list()).find((tournament) => tournament.id === id);
  }

  save(tournament: Tournament): Promise<void> {
    return this.inTurn(async () => {
      if (!this.storage) return;
      // Writing the document validates every tournament in it, this one
      // included, with the same sentences as validateTournament.
      const others = (await this.list()).filter((stored) => stored.id !== tournament.id);
      await this.write([tournament, ...others]);
    });
  }

  delete(id: string): Promise<void> {
    return this.inTurn(async () => {
      if (!this.storage) return;
      const remaining = (await this.list()).filter((stored) => stored.id !== id);
      await this.write(remaining);
    });
  }

  private async write(tournaments: Tournament[]): Promise<void> {
    const text = await model.serializeLocalTournamentsDocument(tournaments);
    this.storage?.setItem(LOCAL_TOURNAMENTS_KEY, text);
    this.known = { text, tournaments };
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
