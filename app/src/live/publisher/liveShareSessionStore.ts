// The share record in the window's session storage, so that a reload of the
// window continues the share while closing it ends the desk's side. Storage
// may be missing, refuse to be read or refuse a write (a private window, a
// full quota); none of that stops sharing: a record that cannot be read is
// no record, and one that cannot be written lives on in memory only.
import { live, type LiveShareSession } from '../../core/operations/live';
import { LIVE_SHARE_STORAGE_KEY } from './liveShareTexts';

/** The window's session storage; reaching it may itself fail. */
export type SessionStorageSource = () => Storage;

export function windowSessionStorage(): Storage {
  return window.sessionStorage;
}

export class LiveShareSessionStore {
  constructor(private readonly storage: SessionStorageSource = windowSessionStorage) {}

  private storedText(): string | null {
    try {
      return this.storage().getItem(LIVE_SHARE_STORAGE_KEY);
    } catch {
      return null;
    }
  }

  /** The record of this tournament, cleaned by the core; none for another's or an unreadable one. */
  async load(tournamentId: string): Promise<LiveShareSession | undefined> {
    const text = this.storedText();
    if (text === null) return undefined;
    return (await live.loadLiveShareSession(text, tournamentId)) ?? undefined;
  }

  /** Whether the stored record is this tournament's. */
  async belongsTo(tournamentId: string): Promise<boolean> {
    return (await this.load(tournamentId)) !== undefined;
  }

  save(session: LiveShareSession): void {
    try {
      this.storage().setItem(LIVE_SHARE_STORAGE_KEY, JSON.stringify(session));
    } catch {
      // Kept in memory only: a reload will not continue this share.
    }
  }

  clear(): void {
    try {
      this.storage().removeItem(LIVE_SHARE_STORAGE_KEY);
    } catch {
      // Nothing readable was stored, or nothing more can be done.
    }
  }
}
