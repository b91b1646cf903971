// The core's presentation of the recovery control and of the panel's status
// line. Each is a fixed answer per state, so each is asked once and kept:
// the control and the status line repaint from what is known, and a state
// not yet answered draws nothing until its answer arrives.
import { signal } from '@preact/signals';
import { useEffect } from 'preact/hooks';
import {
  live,
  type LiveRecoveryPresentation,
  type LiveRecoveryState,
  type LiveShareStatusLine,
} from '../../core/operations/live';
import type { LiveShareStatus } from '../publisher/liveSharePublisher';

class AnswerCache<K, V> {
  private readonly known = new Map<K, V>();
  private readonly asked = new Set<K>();
  /** Moves when an answer arrives, so components reading it repaint. */
  private readonly learned = signal(0);

  constructor(private readonly ask: (key: K) => Promise<V>) {}

  /** The answer for this key, read inside a component; undefined until known. */
  read(key: K): V | undefined {
    void this.learned.value;
    return this.known.get(key);
  }

  learn(key: K): void {
    if (this.asked.has(key)) return;
    this.asked.add(key);
    this.ask(key).then(
      (answer) => {
        this.known.set(key, answer);
        this.learned.value += 1;
      },
      // Asked again the next time the state comes round.
      () => this.asked.delete(key),
    );
  }
}

const recoveryPresentations = new AnswerCache<LiveRecoveryState, LiveRecoveryPresentation>((state) =>
  live.liveRecoveryPresentation(state),
);

const statusLines = new AnswerCache<LiveShareStatus, LiveShareStatusLine>((status) =>
  live.liveShareStatusLine(status),
);

/**
 * The states the control is drawn in most: learnt together on first use,
 * so the control answers its first change without waiting for the core.
 */
const RECOVERY_STATES: LiveRecoveryState[] = [
  'hidden',
  'offline-delay',
  'offline-visible',
  'reconnecting-delay',
  'retryable',
  'retrying',
  'terminal',
];

export function useRecoveryPresentation(state: LiveRecoveryState): LiveRecoveryPresentation | undefined {
  useEffect(() => {
    for (const known of RECOVERY_STATES) recoveryPresentations.learn(known);
    recoveryPresentations.learn(state);
  }, [state]);
  return recoveryPresentations.read(state);
}

export function useStatusLine(status: LiveShareStatus): LiveShareStatusLine | undefined {
  useEffect(() => statusLines.learn(status), [status]);
  return statusLines.read(status);
}
