// Where the saved tournaments of one installation live. Every operation
// completes later and may fail; a failure that carries a sentence is a
// CoreError, storage failures may carry none.
import type { Tournament } from '../core/types';

export interface TournamentRepository {
  /** Every stored tournament, validated, most recently saved first. */
  list(): Promise<Tournament[]>;
  /** The stored tournament with that id, or undefined. */
  get(id: string): Promise<Tournament | undefined>;
  /** Inserts or replaces by id, after validating; stores nothing when invalid. */
  save(tournament: Tournament): Promise<void>;
  /** Removes the tournament with that id; an unknown id is no error. */
  delete(id: string): Promise<void>;
}
