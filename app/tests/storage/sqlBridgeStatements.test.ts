// The host's SQL bridge runs the page's own statements and nothing else. The
// page's statement texts go through the real bridge as they are, so a change
// on either side that makes them differ fails here; and what a script in the
// window might send instead is refused without touching the stored data.
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { HostSqlBridgeClient } from '../../src/storage/hostSqlService';
import { SQL_CONNECTION, TOURNAMENT_SQL } from '../../src/storage/sqlTournamentRepository';
import { BridgeShell, sqlShell, sqliteFile } from './bridgeShell';

const REFUSED = "The SQL bridge runs only the desk's own statements, and this is not one of them.";
const ENDLESS =
  'WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n';

type Operation = 'select' | 'execute';

// How the page's repository uses each of its statements.
const PAGE_USES: Record<keyof typeof TOURNAMENT_SQL, { operation: Operation; parameters: string[] }> = {
  list: { operation: 'select', parameters: [] },
  get: { operation: 'select', parameters: ['t1'] },
  save: { operation: 'execute', parameters: ['t1', 'Spring Open', '2025-03-01T12:00:00.000Z', '{}'] },
  delete: { operation: 'execute', parameters: ['t1'] },
};

describe('the SQL bridge runs only the page\'s statements', () => {
  let dataFolder: string;
  let shell: BridgeShell;

  beforeAll(() => {
    if (!existsSync(sqlShell)) throw new Error(`Build courtlark-sql-shell first: ${sqlShell}`);
  });

  beforeEach(async () => {
    dataFolder = mkdtempSync(join(tmpdir(), 'courtlark-sql-'));
    shell = new BridgeShell(dataFolder);
    await shell.send(JSON.stringify({ operation: 'load', connection: SQL_CONNECTION }));
  });

  afterEach(() => {
    shell.stop();
    rmSync(dataFolder, { recursive: true, force: true });
  });

  const send = (message: object) => shell.send(JSON.stringify({ connection: SQL_CONNECTION, ...message }));

  /** Everything another program sees: rows, schema and migration records. */
  function stored() {
    return [
      sqliteFile(dataFolder, 'SELECT * FROM tournaments ORDER BY id'),
      sqliteFile(dataFolder, 'SELECT * FROM sqlite_master ORDER BY name'),
      sqliteFile(dataFolder, 'SELECT * FROM courtlark_migrations'),
    ];
  }

  it('accepts each of the page\'s statements as the page writes it, and no variant', async () => {
    const sql = new HostSqlBridgeClient(shell.send);
    for (const [name, { operation, parameters }] of Object.entries(PAGE_USES)) {
      const text = TOURNAMENT_SQL[name as keyof typeof TOURNAMENT_SQL];
      await expect(send({ operation, sql: text, parameters }), name).resolves.toBeDefined();
      const variants: Array<[string, object]> = [
        ['with a trailing space', { operation, sql: `${text} `, parameters }],
        ['in lower case', { operation, sql: text.toLowerCase(), parameters }],
        ['under the other operation', { operation: operation === 'select' ? 'execute' : 'select', sql: text, parameters }],
      ];
      for (const [variant, message] of variants) {
        await expect(send(message), `${name} ${variant}`).rejects.toThrow(REFUSED);
      }
    }
    // The statements do what the page expects of them.
    await sql.execute(SQL_CONNECTION, TOURNAMENT_SQL.save, PAGE_USES.save.parameters);
    expect(await sql.select(SQL_CONNECTION, TOURNAMENT_SQL.list, [])).toEqual([{ id: 't1', payload: '{}' }]);
    expect(await sql.select(SQL_CONNECTION, TOURNAMENT_SQL.get, ['t1'])).toEqual([{ id: 't1', payload: '{}' }]);
    expect(await sql.execute(SQL_CONNECTION, TOURNAMENT_SQL.delete, ['t1'])).toMatchObject({ rowsAffected: 1 });
    expect(sqliteFile(dataFolder, 'SELECT id FROM tournaments')).toEqual([]);
  });

  it('refuses what a script in the window might send, and the stored data stays as it was', async () => {
    await send({ operation: 'execute', sql: TOURNAMENT_SQL.save, parameters: PAGE_USES.save.parameters });
    const before = stored();
    const filesBefore = readdirSync(dataFolder).sort();
    const cases: Array<[string, object, string]> = [
      ['attach another file', { operation: 'execute', sql: 'ATTACH DATABASE ? AS other', parameters: [join(dataFolder, 'other.db')] }, REFUSED],
      ['copy the database out', { operation: 'execute', sql: 'VACUUM INTO ?', parameters: [join(dataFolder, 'copy.db')] }, REFUSED],
      ['journal off', { operation: 'select', sql: 'PRAGMA journal_mode=OFF', parameters: [] }, REFUSED],
      ['no syncing', { operation: 'execute', sql: 'PRAGMA synchronous=OFF', parameters: [] }, REFUSED],
      ['writable schema', { operation: 'execute', sql: 'PRAGMA writable_schema=ON', parameters: [] }, REFUSED],
      ['drop the migrations', { operation: 'execute', sql: 'DROP TABLE courtlark_migrations', parameters: [] }, REFUSED],
      ['a dangling transaction', { operation: 'execute', sql: 'BEGIN', parameters: [] }, REFUSED],
      ['a huge value', { operation: 'select', sql: 'SELECT zeroblob(40000000) AS big', parameters: [] }, REFUSED],
      ['another database', { operation: 'load', connection: 'sqlite:other.db' }, 'The SQL bridge offers no database named sqlite:other.db.'],
      ['a value of another kind', { operation: 'execute', sql: TOURNAMENT_SQL.delete, parameters: [{ id: 't1' }] }, 'SQL parameter values must be text, numbers or null.'],
      // Last: before the bridge refused it, this one never returned.
      ['an endless query', { operation: 'select', sql: ENDLESS, parameters: [] }, REFUSED],
    ];
    for (const [name, message, reason] of cases) {
      await expect(send(message), name).rejects.toThrow(reason);
      expect(stored(), name).toEqual(before);
    }
    expect(readdirSync(dataFolder).sort()).toEqual(filesBefore);

    // A later save is committed at once: another program sees it.
    await send({ operation: 'execute', sql: TOURNAMENT_SQL.save, parameters: ['t2', 'Fall Open', '2025-09-01T12:00:00.000Z', '{}'] });
    expect(sqliteFile(dataFolder, 'SELECT id FROM tournaments ORDER BY id')).toEqual([{ id: 't1' }, { id: 't2' }]);
  });
});
