// The repository of this run: SQL through the desktop host's bridge when the
// bridge is present, browser local storage otherwise. The SQL repository's
// module is loaded only in the desktop, so the web build never fetches it.
import { hasHostBridge } from '../platform/hostBridge';
import { LocalTournamentRepository, pageLocalStorage } from './localTournamentRepository';
import type { TournamentRepository } from './tournamentRepository';

export async function chooseTournamentRepository(
  bridgePresent: boolean = hasHostBridge(),
): Promise<TournamentRepository> {
  if (!bridgePresent) return new LocalTournamentRepository(pageLocalStorage());
  const { SqlTournamentRepository } = await import('./sqlTournamentRepository');
  return new SqlTournamentRepository();
}
