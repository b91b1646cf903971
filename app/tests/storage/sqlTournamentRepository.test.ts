// The desktop's repository against the host's real SQL bridge and a real
// SQLite file (bridgeShell.ts). Parsing and validation go through the real
// WebAssembly core.
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { CoreError, invokeWith, type CoreCall } from '../../src/core/door';
import type { CoreDoor } from '../../src/core/coreModule';
import type { Tournament } from '../../src/core/types';
import { HostSqlBridgeClient, HostSqlError } from '../../src/storage/hostSqlService';
import { SqlTournamentRepository } from '../../src/storage/sqlTournamentRepository';
import { loadWasmCore } from '../support/wasmCore';
import { BridgeShell, sqlShell, sqlText, sqliteFile } from './bridgeShell';

function tournament(id: string, updatedAt: string, extra: Partial<Tournament> = {}): Tournament {
  return {
    id,
    name: `Open ${id}`,
    date: '2025-03-05',
    location: 'Riverside Courts',
    courtCount: 4,
    createdAt: '2025-03-01T12:00:00.000Z',
    updatedAt,
    divisions: [],
    teams: [],
    pools: [],
    poolMemberships: [],
    matches: [],
    playoffMatches: [],
    standingsDraws: {},
    generation: { pools: {} },
    ...extra,
  };
}

describe('SqlTournamentRepository on the host bridge', () => {
  let door: CoreDoor;
  let core: CoreCall;
  const cleanups: Array<() => void> = [];

  beforeAll(async () => {
    if (!existsSync(sqlShell)) throw new Error(`Build courtlark-sql-shell first: ${sqlShell}`);
    door = await loadWasmCore();
    core = async <T>(operation: string, args: object) => invokeWith<T>(door, operation, args);
  });

  afterEach(() => {
    while (cleanups.length) cleanups.pop()?.();
  });

  function open(folder?: string) {
    const dataFolder = folder ?? mkdtempSync(join(tmpdir(), 'courtlark-sql-'));
    const shell = new BridgeShell(dataFolder);
    if (!folder) cleanups.push(() => rmSync(dataFolder, { recursive: true, force: true }));
    cleanups.push(() => shell.stop());
    const sql = new HostSqlBridgeClient(shell.send);
    return { repository: new SqlTournamentRepository(sql, core), dataFolder };
  }

  it('lists nothing from a new database and gives nothing for an unknown id', async () => {
    const { repository } = open();
    expect(await repository.list()).toEqual([]);
    expect(await repository.get('missing')).toBeUndefined();
    await repository.delete('missing');
    expect(await repository.list()).toEqual([]);
  });

  it('stores the whole document in one row and replaces it by id', async () => {
    const { repository, dataFolder } = open();
    const first = tournament('t1', '2025-03-01T12:00:00.000Z');
    await repository.save(first);
    expect(await repository.get('t1')).toEqual(first);

    const renamed = { ...first, name: 'Spring Open', updatedAt: '2025-03-02T08:00:00.000Z' };
    await repository.save(renamed);
    const rows = sqliteFile(dataFolder, 'SELECT * FROM tournaments') as Array<Record<string, string>>;
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ id: 't1', name: 'Spring Open', updated_at: renamed.updatedAt });
    const payload = JSON.parse(rows[0]?.payload ?? '') as Record<string, unknown>;
    expect(payload).toMatchObject({ format: 'courtlark', schemaVersion: 1, tournament: renamed });
    expect(await repository.list()).toEqual([renamed]);
  });

  it('lists the latest updatedAt first and equal times by ascending id', async () => {
    const { repository } = open();
    const saved = [
      tournament('b', '2025-03-01T12:00:00.000Z'),
      tournament('c', '2025-03-03T12:00:00.000Z'),
      tournament('a', '2025-03-01T12:00:00.000Z'),
      tournament('d', '2024-12-31T23:59:59.999Z'),
    ];
    for (const t of saved) await repository.save(t);
    expect((await repository.list()).map((t) => t.id)).toEqual(['c', 'a', 'b', 'd']);

    // An older tournament saved last keeps its place by time (a restored backup).
    await repository.save(tournament('e', '2020-01-01T00:00:00.000Z'));
    expect((await repository.list()).map((t) => t.id)).toEqual(['c', 'a', 'b', 'd', 'e']);

    await repository.delete('a');
    expect((await repository.list()).map((t) => t.id)).toEqual(['c', 'b', 'd', 'e']);
  });

  it('refuses an invalid tournament with its sentence and keeps the stored one', async () => {
    const { repository } = open();
    const stored = tournament('t1', '2025-03-01T12:00:00.000Z');
    await repository.save(stored);
    const broken = { ...stored, courtCount: 2.5, updatedAt: '2025-03-09T12:00:00.000Z' };
    const failure = await repository.save(broken).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(CoreError);
    expect((failure as Error).message).toBe('Tournament export has invalid court count.');
    expect(await repository.list()).toEqual([stored]);
  });

  it('fails the whole list on one unreadable row, with that row\'s sentence', async () => {
    const { repository, dataFolder } = open();
    await repository.save(tournament('good', '2025-03-01T12:00:00.000Z'));
    const other = JSON.stringify({ format: 'other', schemaVersion: 1, tournament: {} });
    sqliteFile(
      dataFolder,
      `INSERT INTO tournaments VALUES ('bad', 'Bad', '2025-01-01T00:00:00.000Z', ${sqlText(other)})`,
    );
    await expect(repository.list()).rejects.toThrow(
      'That file is not a valid Courtlark tournament export.',
    );
    expect((await repository.get('good'))?.id).toBe('good');
  });

  it('remembers a failed opening: every call fails with the bridge\'s reason', async () => {
    const parent = mkdtempSync(join(tmpdir(), 'courtlark-sql-'));
    cleanups.push(() => rmSync(parent, { recursive: true, force: true }));
    writeFileSync(join(parent, 'occupied'), 'a file where the folder should be');
    const { repository } = open(join(parent, 'occupied', 'config'));
    const failures = await Promise.all([
      repository.list().catch((e: unknown) => e),
      repository.save(tournament('t1', '2025-03-01T12:00:00.000Z')).catch((e: unknown) => e),
      repository.delete('t1').catch((e: unknown) => e),
    ]);
    for (const failure of failures) {
      expect(failure).toBeInstanceOf(HostSqlError);
      expect((failure as Error).message).toMatch(/^The data folder could not be created: /);
    }
    expect(failures[1]).toBe(failures[0]);
  });
});
