// The web build's repository: one document in local storage, written whole
// through the core, most recently saved first.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { LocalTournamentRepository, LOCAL_TOURNAMENTS_KEY } from '../../src/storage/localTournamentRepository';
import { tournament } from '../frame/fixtures';
import { MemoryStorage } from '../frame/support/memoryStorage';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

const first = tournament({ id: 'first', name: 'First Open' });
const second = tournament({ id: 'second', name: 'Second Open' });

describe('LocalTournamentRepository', () => {
  let storage: MemoryStorage;
  let repository: LocalTournamentRepository;

  beforeEach(() => {
    storage = new MemoryStorage();
    repository = new LocalTournamentRepository(storage);
  });

  it('lists nothing for an absent or empty key', async () => {
    expect(await repository.list()).toEqual([]);
    storage.setItem(LOCAL_TOURNAMENTS_KEY, '');
    expect(await repository.list()).toEqual([]);
  });

  it('puts the latest save first and replaces a stored tournament with the same id', async () => {
    await repository.save(first);
    await repository.save(second);
    expect((await repository.list()).map((t) => t.id)).toEqual(['second', 'first']);

    const renamed = { ...first, name: 'First Open, renamed' };
    await repository.save(renamed);
    const listed = await repository.list();
    expect(listed.map((t) => t.id)).toEqual(['first', 'second']);
    expect(listed[0]?.name).toBe('First Open, renamed');
    expect(await repository.get('second')).toEqual(second);
    expect(await repository.get('missing')).toBeUndefined();
  });

  it('keeps every tournament when saves and deletes are started together', async () => {
    await repository.save(tournament({ id: 'old' }));
    await Promise.all([repository.save(first), repository.save(second), repository.delete('old')]);
    expect((await repository.list()).map((t) => t.id)).toEqual(['second', 'first']);
  });

  it('goes on writing after a write that failed', async () => {
    const invalid = repository.save({ ...first, courtCount: 0 });
    const valid = repository.save(second);
    await expect(invalid).rejects.toThrow('Tournament export has invalid court count.');
    await valid;
    expect((await repository.list()).map((t) => t.id)).toEqual(['second']);
  });

  it('writes a courtlark document of schema version 1', async () => {
    await repository.save(first);
    const written = JSON.parse(storage.getItem(LOCAL_TOURNAMENTS_KEY) ?? '');
    expect(written.format).toBe('courtlark');
    expect(written.schemaVersion).toBe(1);
    expect(written.tournaments).toHaveLength(1);
  });

  it('deletes by id, and an unknown id changes nothing', async () => {
    await repository.save(first);
    await repository.save(second);
    await repository.delete('nobody');
    expect((await repository.list()).map((t) => t.id)).toEqual(['second', 'first']);
    await repository.delete('second');
    expect((await repository.list()).map((t) => t.id)).toEqual(['first']);
  });

  it('stores nothing when the tournament fails validation', async () => {
    await repository.save(first);
    const before = storage.getItem(LOCAL_TOURNAMENTS_KEY);
    await expect(repository.save({ ...second, courtCount: 2.5 })).rejects.toThrow(
      'Tournament export has invalid court count.',
    );
    expect(storage.getItem(LOCAL_TOURNAMENTS_KEY)).toBe(before);
  });

  it('fails every list and save on an unreadable document, and overwrites nothing', async () => {
    storage.setItem(LOCAL_TOURNAMENTS_KEY, '{not json');
    const sentence = 'Saved tournament data is not valid JSON. Exported backups are still available.';
    await expect(repository.list()).rejects.toThrow(sentence);
    await expect(repository.save(first)).rejects.toThrow(sentence);
    await expect(repository.delete('first')).rejects.toThrow(sentence);
    expect(storage.getItem(LOCAL_TOURNAMENTS_KEY)).toBe('{not json');
  });

  it('lists and saves nothing, without an error, where the page has no storage', async () => {
    const without = new LocalTournamentRepository(undefined);
    await without.save(first);
    await without.delete('first');
    expect(await without.list()).toEqual([]);
  });
});
