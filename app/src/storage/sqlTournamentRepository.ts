// Tournaments of the desktop: one row per tournament in the table
// "tournaments" of the host's database, the whole export document in
// `payload`. Only the payload is read back; `name` and `updated_at` are
// there for the list order.
import type { CoreCall } from '../core/door';
import { modelOperations } from '../core/operations/model';
import type { Tournament } from '../core/types';
import { pageHostSqlService, type HostSqlService } from './hostSqlService';
import type { TournamentRepository } from './tournamentRepository';

export const SQL_CONNECTION = 'sqlite:courtlark.db';

export const TOURNAMENT_SQL = {
  list: 'SELECT id, payload FROM tournaments ORDER BY updated_at DESC, id ASC',
  get: 'SELECT id, payload FROM tournaments WHERE id = ? LIMIT 1',
  save: [
    'INSERT INTO tournaments (id, name, updated_at, payload)',
    'VALUES (?, ?, ?, ?)',
    'ON CONFLICT(id) DO UPDATE SET',
    '  name = excluded.name,',
    '  updated_at = excluded.updated_at,',
    '  payload = excluded.payload',
  ].join('\n'),
  delete: 'DELETE FROM tournaments WHERE id = ?',
} as const;

interface StoredRow {
  id: string;
  payload: string;
}

export class SqlTournamentRepository implements TournamentRepository {
  // The database is opened once per run. A failed opening stays the answer
  // of every later call, until the program starts again.
  private readonly connection: Promise<string>;
  private readonly model: ReturnType<typeof modelOperations>;

  /** `core` is the page's door unless a test hands its own. */
  constructor(
    private readonly sql: HostSqlService = pageHostSqlService(),
    core?: CoreCall,
  ) {
    this.model = modelOperations(core);
    this.connection = sql.load(SQL_CONNECTION);
    // Noted here so that a failed opening is not reported as unhandled
    // before the first call awaits it.
    this.connection.catch(() => undefined);
  }

  async list(): Promise<Tournament[]> {
    const connection = await this.connection;
    const rows = await this.sql.select<StoredRow>(connection, TOURNAMENT_SQL.list, []);
    const tournaments: Tournament[] = [];
    for (const row of rows) tournaments.push(await this.parse(row.payload));
    return tournaments;
  }

  async get(id: string): Promise<Tournament | undefined> {
    const connection = await this.connection;
    const rows = await this.sql.select<StoredRow>(connection, TOURNAMENT_SQL.get, [id]);
    const [row] = rows;
    return row === undefined ? undefined : this.parse(row.payload);
  }

  async save(tournament: Tournament): Promise<void> {
    const connection = await this.connection;
    await this.model.validateTournament(tournament);
    const payload = await this.model.serializeExportCompact(tournament);
    await this.sql.execute(connection, TOURNAMENT_SQL.save, [
      tournament.id,
      tournament.name,
      tournament.updatedAt,
      payload,
    ]);
  }

  async delete(id: string): Promise<void> {
    const connection = await this.connection;
    await this.sql.execute(connection, TOURNAMENT_SQL.delete, [id]);
  }

  private parse(payload: string): Promise<Tournament> {
    return this.model.parseTournamentExport(payload);
  }
}
