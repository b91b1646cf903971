// The desk keeps tournaments in the desktop's database only when the host's
// bridge is on the page, and in local storage everywhere else.
import { afterEach, describe, expect, it } from 'vitest';
import { chooseTournamentRepository } from '../../src/storage/chooseTournamentRepository';
import { LocalTournamentRepository } from '../../src/storage/localTournamentRepository';
import { SqlTournamentRepository } from '../../src/storage/sqlTournamentRepository';

type WithWebKit = typeof globalThis & { webkit?: unknown };

describe('chooseTournamentRepository', () => {
  afterEach(() => {
    delete (globalThis as WithWebKit).webkit;
  });

  it('uses local storage without the host bridge', async () => {
    expect(await chooseTournamentRepository()).toBeInstanceOf(LocalTournamentRepository);
  });

  it('uses the SQL repository when the host bridge is present', async () => {
    (globalThis as WithWebKit).webkit = {
      messageHandlers: {
        courtlarkSql: {
          postMessage: async () => JSON.stringify('sqlite:courtlark.db'),
        },
      },
    };
    expect(await chooseTournamentRepository()).toBeInstanceOf(SqlTournamentRepository);
  });
});
