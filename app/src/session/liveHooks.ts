// What the frame tells the live share publisher. Until live sharing is part
// of the desk these do nothing; the frame calls them at the right moments
// so that the publisher only has to fill them in.
import type { Tournament } from '../core/types';

export interface LiveShareHooks {
  tournamentOpened(tournament: Tournament): void;
  tournamentClosed(): void;
  tournamentDeleted(tournamentId: string): void;
  /** After every successful save, with the tournament exactly as saved. */
  queuePublish(tournament: Tournament): void;
  /** The window's online and offline events. */
  connectivityChanged(online: boolean): void;
}

export const inertLiveShare: LiveShareHooks = {
  tournamentOpened: () => undefined,
  tournamentClosed: () => undefined,
  tournamentDeleted: () => undefined,
  queuePublish: () => undefined,
  connectivityChanged: () => undefined,
};
