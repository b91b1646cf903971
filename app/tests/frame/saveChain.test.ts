// Saves run one after another in the order they were queued, and a failed
// step never stops the ones behind it.
import { describe, expect, it } from 'vitest';
import { SaveChain } from '../../src/session/saveChain';

function gate() {
  let open!: () => void;
  const opened = new Promise<void>((resolve) => (open = resolve));
  return { opened, open };
}

describe('the save chain', () => {
  it('runs a later step only after an earlier, slower one has finished', async () => {
    const chain = new SaveChain();
    const done: string[] = [];
    const first = gate();
    void chain.append(async () => {
      await first.opened;
      done.push('first');
    });
    void chain.append(async () => {
      done.push('second');
    });
    await Promise.resolve();
    expect(done).toEqual([]);
    first.open();
    await chain.settled();
    expect(done).toEqual(['first', 'second']);
  });

  it('keeps going after a step that fails', async () => {
    const chain = new SaveChain();
    const done: string[] = [];
    void chain.append(async () => {
      throw new Error('disk full');
    });
    void chain.append(async () => {
      done.push('after the failure');
    });
    await chain.settled();
    expect(done).toEqual(['after the failure']);
    expect(chain.isIdle).toBe(true);
  });

  it('settles only when steps added while waiting have run as well', async () => {
    const chain = new SaveChain();
    const done: string[] = [];
    void chain.append(async () => {
      done.push('one');
      void chain.append(async () => {
        done.push('added meanwhile');
      });
    });
    await chain.settled();
    expect(done).toEqual(['one', 'added meanwhile']);
  });
});
