// One notice at a time, each for 3200 ms, and a timer removes only the text
// it was started for.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { NoticeBoard, type NoticeState } from '../../src/session/noticeBoard';

describe('the notice board', () => {
  let shown: NoticeState | undefined;
  let board: NoticeBoard;

  beforeEach(() => {
    vi.useFakeTimers();
    shown = undefined;
    board = new NoticeBoard((notice) => (shown = notice));
  });

  afterEach(() => {
    vi.useRealTimers();
  });

  it('removes a notice 3200 ms after it was shown', () => {
    board.show('Division added.');
    vi.advanceTimersByTime(3199);
    expect(shown).toEqual({ text: 'Division added.', isError: false });
    vi.advanceTimersByTime(1);
    expect(shown).toBeUndefined();
  });

  it('lets a different notice replace the first and stay its own full time', () => {
    board.show('Division added.');
    vi.advanceTimersByTime(2000);
    board.show('Could not save this tournament.', true);
    expect(shown).toEqual({ text: 'Could not save this tournament.', isError: true });
    vi.advanceTimersByTime(1200);
    expect(shown?.text).toBe('Could not save this tournament.');
    vi.advanceTimersByTime(1999);
    expect(shown?.text).toBe('Could not save this tournament.');
    vi.advanceTimersByTime(1);
    expect(shown).toBeUndefined();
  });

  it('ends the same text shown twice 3200 ms after its first showing', () => {
    board.show('Tournament created.');
    vi.advanceTimersByTime(1000);
    board.show('Tournament created.');
    vi.advanceTimersByTime(2200);
    expect(shown).toBeUndefined();
    expect(board.current).toBeUndefined();
  });
});
