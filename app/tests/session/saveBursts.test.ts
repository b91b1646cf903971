// Saves of one tournament queued while a store is being written are written
// once, newest first: storage ends as saving each in turn would have left
// it, also when the newest is refused.
import { describe, expect, it, vi } from 'vitest';
import type { Tournament } from '../../src/core/types';
import { Desk } from '../../src/session/desk';
import { LocalTournamentRepository } from '../../src/storage/localTournamentRepository';
import { division, tournament } from '../frame/fixtures';
import { MemoryStorage } from '../frame/support/memoryStorage';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

/** Counts the stores; the first one waits until `release` (a slow write). */
class SlowFirstRepository extends LocalTournamentRepository {
  readonly attempts: string[] = [];
  release: () => void = () => undefined;
  private gate?: Promise<void>;

  holdNextSave(): void {
    this.gate = new Promise((resolve) => (this.release = resolve));
  }

  override async save(record: Tournament): Promise<void> {
    this.attempts.push(record.name);
    const gate = this.gate;
    this.gate = undefined;
    await gate;
    return super.save(record);
  }
}

async function openedDesk() {
  const repository = new SlowFirstRepository(new MemoryStorage());
  const notices: Array<{ text: string; isError: boolean }> = [];
  const desk = new Desk({ viewer: false, repository: async () => repository, timers: { setTimeout: () => 0 } });
  desk.notice.subscribe((notice) => notice && notices.push({ text: notice.text, isError: notice.isError }));
  await desk.openCreated(tournament({ name: 'Start', divisions: [division('gold', 'Gold')] }));
  repository.attempts.length = 0;
  repository.holdNextSave();
  return { desk, repository, notices };
}

describe('a burst of saves', () => {
  it.each([
    ['three changes', [['One', 4], ['Two', 4], ['Three', 4]], ['One', 'Three'], 'Three', []],
    [
      'the newest refused: the one before it is stored',
      [['One', 4], ['Two', 4], ['Three', 0]],
      ['One', 'Three', 'Two'],
      'Two',
      ['Tournament export has invalid court count.'],
    ],
    [
      'all but the first refused: the first stays stored',
      [['One', 4], ['Two', 0], ['Three', 0]],
      ['One', 'Three', 'Two'],
      'One',
      ['Tournament export has invalid court count.'],
    ],
  ] as const)('%s', async (_label, changes, attempts, storedName, errors) => {
    const { desk, repository, notices } = await openedDesk();
    for (const [name, courtCount] of changes) {
      const open = desk.open.peek() as Tournament;
      await desk.commit({ ...open, name, courtCount });
    }
    // The first store was still being written while the others were queued.
    repository.release();
    await desk.saveChain.settled();
    expect(repository.attempts).toEqual(attempts);
    expect((await repository.list())[0]?.name).toBe(storedName);
    expect(notices.filter((notice) => notice.isError).map((notice) => notice.text)).toEqual(errors);
  });
});
