// The web repository reads its document again only when the stored text
// has changed: a change made elsewhere (another tab, a restore) is seen at
// once, and what it lists can be changed by the caller without touching
// what it lists next.
import { describe, expect, it, vi } from 'vitest';
import { LocalTournamentRepository, LOCAL_TOURNAMENTS_KEY } from '../../src/storage/localTournamentRepository';
import { tournament } from '../frame/fixtures';
import { MemoryStorage } from '../frame/support/memoryStorage';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

describe('LocalTournamentRepository reading its document again', () => {
  it('sees a document written by another page', async () => {
    const storage = new MemoryStorage();
    const here = new LocalTournamentRepository(storage);
    const elsewhere = new LocalTournamentRepository(storage);
    await here.save(tournament({ id: 'first', name: 'First Open' }));
    expect((await here.list()).map((t) => t.name)).toEqual(['First Open']);
    await elsewhere.save(tournament({ id: 'first', name: 'First Open, renamed' }));
    expect((await here.list()).map((t) => t.name)).toEqual(['First Open, renamed']);
    storage.removeItem(LOCAL_TOURNAMENTS_KEY);
    expect(await here.list()).toEqual([]);
  });

  it('hands out a list of its own each time', async () => {
    const repository = new LocalTournamentRepository(new MemoryStorage());
    await repository.save(tournament({ id: 'first' }));
    const listed = await repository.list();
    listed.pop();
    expect(await repository.list()).toHaveLength(1);
  });
});
