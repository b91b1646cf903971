// Where the saved tournaments of one installation live.
import type { Tournament } from '../core/types';

export interface TournamentRepository {
  /** Every stored tournament, validated, most recently saved first. */
  list(): Promise<Tournament[]>;
}
