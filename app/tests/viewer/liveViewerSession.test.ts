// The spectator's connection under fake timers, with a fake service at the
// network's edge: the snapshot answers it gives (or the errors), and streams
// the test opens, feeds and drops. What a spectator would notice is checked:
// the state and message shown, the scores kept, when the page asks the
// service again, and when the refresh control shows.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LiveViewerState } from '../../src/core/operations/liveViewer';
import { LiveShareError } from '../../src/live/liveShareError';
import type { FetchedLiveSnapshot, LiveSnapshot } from '../../src/live/liveTypes';
import { LiveViewerSession, type LiveStream } from '../../src/viewer/liveViewerSession';
import { viewerRules } from './support/viewerRules';

const SHARE_ID = 'ab'.repeat(16);
const CAPABILITY = 'Viewer_capability-0123456789abcdefghijklmn';
const SEARCH = `?live=${SHARE_ID}`;
const HASH = `#${CAPABILITY}`;

function snapshotTitled(title: string): LiveSnapshot {
  return { schemaVersion: 1, tournament: { title }, divisions: [], publishedAt: '2025-05-01T15:00:00.000Z' };
}

/** A stream the test drives; closing it is heard a moment later, as with a WebSocket. */
class FakeStream implements LiveStream {
  closedByPage = false;
  private readonly listeners = new Map<string, Array<(event: { data?: unknown }) => void>>();

  addEventListener(type: string, listener: (event: { data?: unknown }) => void): void {
    this.listeners.set(type, [...(this.listeners.get(type) ?? []), listener]);
  }

  close(): void {
    if (this.closedByPage) return;
    this.closedByPage = true;
    void Promise.resolve().then(() => this.emit('close'));
  }

  emit(type: string, data?: unknown): void {
    for (const listener of this.listeners.get(type) ?? []) listener({ data });
  }

  open(): void {
    this.emit('open');
  }

  send(message: object | string): void {
    this.emit('message', typeof message === 'string' ? message : JSON.stringify(message));
  }

  /** The connection broke: an error, then the close. */
  drop(): void {
    this.emit('error');
    this.emit('close');
  }
}

/** The live sharing service as the page meets it. */
class FakeService {
  snapshot = snapshotTitled('Spring Smash');
  serverSequence = 1;
  /** Each fetch fails with this while set. */
  failure: Error | undefined;
  /** Fetches wait for `release` while set. */
  holding = false;
  /** Creating a stream throws while set (the service is down). */
  refusesStreams = false;
  readonly fetchTimes: number[] = [];
  readonly streams: FakeStream[] = [];
  private held: Array<() => void> = [];

  fetch = async (shareId: string, capability: string): Promise<FetchedLiveSnapshot> => {
    expect([shareId, capability]).toEqual([SHARE_ID, CAPABILITY]);
    this.fetchTimes.push(Date.now());
    if (this.holding) await new Promise<void>((resolve) => this.held.push(resolve));
    if (this.failure) throw this.failure;
    return { snapshot: this.snapshot, serverSequence: this.serverSequence };
  };

  openStream = (): LiveStream => {
    if (this.refusesStreams) throw new Error('The service cannot be reached.');
    const stream = new FakeStream();
    this.streams.push(stream);
    return stream;
  };

  get stream(): FakeStream {
    const stream = this.streams.at(-1);
    if (!stream) throw new Error('no stream was opened');
    return stream;
  }

  /** Answers the fetches waiting; later ones wait too when `holdOn` is true. */
  async release(holdOn = false): Promise<void> {
    this.holding = holdOn;
    for (const resume of this.held.splice(0)) resume();
    await settle();
  }

  /** Publishes a new snapshot and announces it on the open stream. */
  publish(title: string, sequence = this.serverSequence + 1): void {
    this.snapshot = snapshotTitled(title);
    this.serverSequence = sequence;
    this.stream.send({ type: 'snapshot_updated', sequence });
  }
}

/** Lets every promise chain the page started run to its end, without moving the clock. */
async function settle(): Promise<void> {
  await vi.advanceTimersByTimeAsync(0);
}

let service: FakeService;
let session: LiveViewerSession;

function openViewer(): LiveViewerSession {
  session = new LiveViewerSession({
    fetchSnapshot: service.fetch,
    openStream: service.openStream,
    rules: viewerRules,
  });
  return session;
}

/** A viewer showing the service's snapshot over an open stream. */
async function liveViewer(): Promise<LiveViewerSession> {
  openViewer();
  await session.start(SEARCH, HASH);
  service.stream.open();
  expect(session.state.value).toBe('live');
  return session;
}

function shown() {
  return {
    state: session.state.value,
    message: session.message.value,
    title: session.snapshot.value?.tournament.title ?? null,
  };
}

beforeEach(() => {
  vi.useFakeTimers({ now: new Date('2025-05-01T15:00:00.000Z') });
  service = new FakeService();
});

afterEach(() => {
  session?.dispose();
  vi.useRealTimers();
});

describe('opening a viewer link', () => {
  const invalidLinks: Array<[string, string, string]> = [
    ['without a fragment', SEARCH, ''],
    ['with an empty share id', '?live=', HASH],
    ['with a share id of 31 hexadecimal digits', `?live=${SHARE_ID.slice(1)}`, HASH],
    ['with a capability of 39 characters', SEARCH, `#${CAPABILITY.slice(0, 39)}`],
    ['with a capability that cannot be decoded', SEARCH, `#${CAPABILITY}%E0%A4%A`],
    ['with a share id that is not hexadecimal', `?live=${'g'.repeat(32)}`, HASH],
  ];

  it.each(invalidLinks)('says a link %s is invalid and asks the service nothing, even on a retry', async (_name, search, hash) => {
    openViewer();
    await session.start(search, hash);
    await session.retry();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(shown()).toEqual({ state: 'error', message: 'This live score link is invalid.', title: null });
    expect(service.fetchTimes).toEqual([]);
    expect(service.streams).toEqual([]);
    expect(session.refreshVisible.value).toBe(true);
  });

  it('loads, shows the snapshot while the stream opens, and is live once it has opened', async () => {
    service.holding = true;
    openViewer();
    const started = session.start(SEARCH, HASH);
    await settle();
    expect(shown()).toEqual({ state: 'loading', message: '', title: null });
    await service.release();
    await started;
    expect(shown()).toEqual({ state: 'reconnecting', message: '', title: 'Spring Smash' });
    service.stream.open();
    expect(shown()).toEqual({ state: 'live', message: '', title: 'Spring Smash' });
    expect(session.refreshVisible.value).toBe(false);
  });

  const endedShares: Array<[string, string, LiveViewerState]> = [
    ['revoked', 'This share was REVOKED by the organizer.', 'revoked'],
    ['expired', 'This live share has expired.', 'expired'],
  ];

  it.each(endedShares)('on a 410 answer for a %s share shows the sentence and never connects', async (_name, sentence, state) => {
    service.failure = new LiveShareError(sentence, 410);
    openViewer();
    await session.start(SEARCH, HASH);
    await session.retry();
    await vi.advanceTimersByTimeAsync(120_000);
    expect(shown()).toEqual({ state, message: sentence, title: null });
    expect(service.fetchTimes).toHaveLength(1);
    expect(service.streams).toEqual([]);
    expect(session.refreshVisible.value).toBe(true);
  });

  const unavailable: Array<[string, Error, string]> = [
    ['a refusal', new LiveShareError('The share was not found.', 404), 'The share was not found.'],
    ['a failure without a sentence', new TypeError(''), 'This live score share is not available.'],
  ];

  it.each(unavailable)('after %s says why, still tries the stream, and reconnects', async (_name, failure, message) => {
    service.failure = failure;
    service.holding = true;
    openViewer();
    const started = session.start(SEARCH, HASH);
    await settle();
    await service.release();
    await started;
    expect(shown()).toEqual({ state: 'loading', message, title: null });
    expect(service.streams).toHaveLength(1);
    service.stream.drop();
    await settle();
    expect(shown()).toEqual({ state: 'error', message: 'Unable to connect to live scores.', title: null });
    expect(session.refreshVisible.value).toBe(true);
    service.failure = undefined;
    await vi.advanceTimersByTimeAsync(750);
    expect(shown()).toEqual({ state: 'reconnecting', message: '', title: 'Spring Smash' });
  });
});

describe('the stream', () => {
  const endings: Array<[string, object, LiveViewerState, string]> = [
    ['the end of the share', { type: 'share_revoked' }, 'revoked', 'The organizer ended live sharing.'],
    ['its expiry', { type: 'share_expired' }, 'expired', 'This live score share has expired.'],
  ];

  it.each(endings)('announcing %s closes it, keeps the scores and never reconnects', async (_name, message, state, text) => {
    await liveViewer();
    service.stream.send(message);
    await settle();
    expect(shown()).toEqual({ state, message: text, title: 'Spring Smash' });
    expect(service.stream.closedByPage).toBe(true);
    expect(session.refreshVisible.value).toBe(true);
    await session.retry();
    await vi.advanceTimersByTimeAsync(120_000);
    expect(service.fetchTimes).toHaveLength(1);
    expect(service.streams).toHaveLength(1);
    expect(shown().state).toBe(state);
  });

  it('ignores frames it does not know and frames that are not JSON', async () => {
    await liveViewer();
    for (const frame of ['not json', '{"type":"hello"}', '{"type":"snapshot_updated"}', '[]', 'null']) {
      service.stream.send(frame);
    }
    await settle();
    expect(shown()).toEqual({ state: 'live', message: '', title: 'Spring Smash' });
    expect(service.fetchTimes).toHaveLength(1);
  });

  it('lost with scores shown says it is reconnecting and keeps the scores', async () => {
    await liveViewer();
    service.stream.emit('error');
    expect(shown()).toEqual({ state: 'disconnected', message: '', title: 'Spring Smash' });
    service.stream.emit('close');
    expect(shown()).toEqual({ state: 'reconnecting', message: 'Reconnecting to live scores…', title: 'Spring Smash' });
  });

  it('counts only its current stream: a replaced stream that closes late changes nothing', async () => {
    await liveViewer();
    const first = service.stream;
    first.drop();
    await vi.advanceTimersByTimeAsync(750);
    const second = service.stream;
    expect(second).not.toBe(first);
    second.open();
    first.emit('close');
    first.emit('error');
    first.send({ type: 'share_revoked' });
    await settle();
    expect(shown()).toEqual({ state: 'live', message: '', title: 'Spring Smash' });
    await vi.advanceTimersByTimeAsync(60_000);
    expect(service.streams).toHaveLength(2);
  });
});

describe('announced snapshots', () => {
  it('ignores announcements not after the last applied sequence', async () => {
    service.serverSequence = 5;
    await liveViewer();
    service.stream.send({ type: 'snapshot_updated', sequence: 5 });
    service.stream.send({ type: 'snapshot_updated', sequence: 3 });
    await settle();
    expect(service.fetchTimes).toHaveLength(1);
  });

  it('fetches the next sequence quietly, staying live', async () => {
    await liveViewer();
    service.holding = true;
    service.publish('Spring Smash, round 2');
    await settle();
    expect(service.fetchTimes).toHaveLength(2);
    expect(shown()).toEqual({ state: 'live', message: '', title: 'Spring Smash' });
    await service.release();
    expect(shown()).toEqual({ state: 'live', message: '', title: 'Spring Smash, round 2' });
  });

  it('shows "reconnecting" while it catches up after missed sequences', async () => {
    await liveViewer();
    service.holding = true;
    service.publish('Spring Smash, round 4', 4);
    await settle();
    expect(shown()).toEqual({ state: 'reconnecting', message: '', title: 'Spring Smash' });
    await service.release();
    expect(shown()).toEqual({ state: 'live', message: '', title: 'Spring Smash, round 4' });
  });

  it('runs one fetch at a time and then fetches the highest announced once', async () => {
    await liveViewer();
    service.holding = true;
    service.publish('Round 2');
    await settle();
    service.publish('Round 3');
    service.publish('Round 4');
    await settle();
    expect(service.fetchTimes).toHaveLength(2);
    // The running fetch answers with the sequence it saw; 4 was announced meanwhile.
    service.serverSequence = 2;
    service.snapshot = snapshotTitled('Round 2');
    await service.release(true);
    expect(service.fetchTimes).toHaveLength(3);
    expect(shown().title).toBe('Round 2');
    service.serverSequence = 4;
    service.snapshot = snapshotTitled('Round 4');
    await service.release();
    expect(service.fetchTimes).toHaveLength(3);
    expect(shown()).toEqual({ state: 'live', message: '', title: 'Round 4' });
  });

  it('on a failed fetch says the connection was interrupted, closes the stream and reconnects', async () => {
    await liveViewer();
    service.failure = new TypeError('Failed to fetch');
    service.publish('Round 2');
    await settle();
    expect(service.streams[0]?.closedByPage).toBe(true);
    expect(shown()).toEqual({ state: 'reconnecting', message: 'Reconnecting to live scores…', title: 'Spring Smash' });
    service.failure = undefined;
    await vi.advanceTimersByTimeAsync(750);
    service.stream.open();
    expect(shown()).toEqual({ state: 'live', message: '', title: 'Round 2' });
  });

  it('a 410 answer to an announced update ends the viewer', async () => {
    await liveViewer();
    service.failure = new LiveShareError('This share was revoked.', 410);
    service.publish('Round 2');
    await settle();
    expect(shown()).toEqual({ state: 'revoked', message: 'This share was revoked.', title: 'Spring Smash' });
    await vi.advanceTimersByTimeAsync(120_000);
    expect(service.fetchTimes).toHaveLength(2);
  });
});

describe('reconnecting', () => {
  /** Milliseconds between the page's fetches, from the drop onwards. */
  function waits(from: number): number[] {
    const times = [from, ...service.fetchTimes.slice(1)];
    return times.slice(1).map((time, index) => time - (times[index] ?? 0));
  }

  it('waits 750, 1 500, 3 000, 6 000, 12 000 and then 24 000 ms between attempts, showing the scores', async () => {
    await liveViewer();
    service.failure = new TypeError('Failed to fetch');
    service.refusesStreams = true;
    const dropped = Date.now();
    service.stream.drop();
    await vi.advanceTimersByTimeAsync(750 + 1_500 + 3_000 + 6_000 + 12_000 + 24_000 + 24_000 + 1);
    expect(waits(dropped)).toEqual([750, 1_500, 3_000, 6_000, 12_000, 24_000, 24_000]);
    expect(shown().title).toBe('Spring Smash');
    expect(['reconnecting', 'disconnected']).toContain(shown().state);
  });

  it('starts again from 750 ms once a stream has opened', async () => {
    await liveViewer();
    service.refusesStreams = true;
    service.stream.drop();
    await vi.advanceTimersByTimeAsync(750 + 1_500 + 3_000);
    service.refusesStreams = false;
    await vi.advanceTimersByTimeAsync(6_000);
    service.stream.open();
    expect(shown().state).toBe('live');
    const dropped = Date.now();
    const before = service.fetchTimes.length;
    service.stream.drop();
    await vi.advanceTimersByTimeAsync(750);
    expect(service.fetchTimes.slice(before)).toEqual([dropped + 750]);
  });

  it('without a snapshot says it cannot connect and keeps trying', async () => {
    service.failure = new TypeError('');
    openViewer();
    await session.start(SEARCH, HASH);
    service.stream.drop();
    await settle();
    expect(shown()).toEqual({ state: 'error', message: 'Unable to connect to live scores.', title: null });
    await vi.advanceTimersByTimeAsync(750 + 1_500);
    expect(service.fetchTimes).toHaveLength(3);
    expect(service.streams).toHaveLength(1);
  });

  it('a manual retry cancels the waiting reconnect, starts the delays again and ignores the old stream', async () => {
    await liveViewer();
    service.refusesStreams = true;
    service.stream.drop();
    await vi.advanceTimersByTimeAsync(750 + 1_500 + 3_000);
    const fetchesBefore = service.fetchTimes.length;
    service.refusesStreams = false;
    await session.retry();
    expect(service.fetchTimes).toHaveLength(fetchesBefore + 1);
    const retried = service.stream;
    retried.open();
    expect(shown().state).toBe('live');
    // The reconnect that was waiting (6 000 ms) never runs.
    await vi.advanceTimersByTimeAsync(30_000);
    expect(service.fetchTimes).toHaveLength(fetchesBefore + 1);
    const dropped = Date.now();
    retried.drop();
    await vi.advanceTimersByTimeAsync(750);
    expect(service.fetchTimes.at(-1)).toBe(dropped + 750);
  });

  it('a manual retry closes the open stream without a reconnect of its own', async () => {
    await liveViewer();
    const first = service.stream;
    await session.retry();
    await settle();
    expect(first.closedByPage).toBe(true);
    expect(service.streams).toHaveLength(2);
    service.stream.open();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(service.fetchTimes).toHaveLength(2);
    expect(service.streams).toHaveLength(2);
  });

  it('stops everything when the page goes away', async () => {
    await liveViewer();
    service.refusesStreams = true;
    service.stream.drop();
    await vi.advanceTimersByTimeAsync(750);
    const fetches = service.fetchTimes.length;
    session.dispose();
    await vi.advanceTimersByTimeAsync(120_000);
    expect(service.fetchTimes).toHaveLength(fetches);
    expect(session.refreshVisible.value).toBe(false);
  });
});

describe('the refresh control', () => {
  it('appears 10 s after the stream drops, however often the reconnects flip the state', async () => {
    await liveViewer();
    service.failure = new TypeError('Failed to fetch');
    service.stream.drop();
    // Each attempt opens a stream (the scores are shown) that fails at once.
    const failEachStream = setInterval(() => {
      const stream = service.streams.at(-1);
      if (stream && !stream.closedByPage && service.streams.length > 1) stream.drop();
    }, 100);
    await vi.advanceTimersByTimeAsync(9_999);
    expect(session.refreshVisible.value).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(session.refreshVisible.value).toBe(true);
    clearInterval(failEachStream);
  });

  it('hides again once the viewer is live', async () => {
    await liveViewer();
    service.failure = new TypeError('Failed to fetch');
    service.refusesStreams = true;
    service.stream.drop();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(session.refreshVisible.value).toBe(true);
    service.failure = undefined;
    service.refusesStreams = false;
    await vi.advanceTimersByTimeAsync(24_000);
    service.stream.open();
    expect(shown().state).toBe('live');
    expect(session.refreshVisible.value).toBe(false);
  });

  it('does not appear when the trouble is over within 10 s', async () => {
    await liveViewer();
    service.stream.drop();
    await vi.advanceTimersByTimeAsync(750);
    service.stream.open();
    await vi.advanceTimersByTimeAsync(20_000);
    expect(session.refreshVisible.value).toBe(false);
  });
});
