// The live share publisher with the real core deciding every rule, the real
// live client reading every answer, and fakes only at the edges: `fetch`
// answering with the statuses and bodies a service could send, the clock
// and its timers, and the window's session storage.
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { live } from '../../src/core/operations/live';
import type { Tournament } from '../../src/core/types';
import { LiveSharePublisher } from '../../src/live/publisher/liveSharePublisher';
import {
  LIVE_SHARE_STORAGE_KEY,
  LIVE_SHARE_TEXT,
} from '../../src/live/publisher/liveShareTexts';
import { division, tournament } from '../frame/fixtures';
import { MemoryStorage } from '../frame/support/memoryStorage';
import { eventually, FakeLiveNetwork, letStepsRun, UnreadableStorage } from './publisherSupport';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

const NOW = '2025-03-05T15:00:00.000Z';
const SHARE_PATH = '/api/live/shares/share%2F1';
const CREATED = {
  shareId: 'share/1',
  publisherCapability: 'publisher-secret',
  viewerUrl: 'http://127.0.0.1:8080/?live=share%2F1#viewer-secret',
  expiresAt: '2025-03-06T15:00:00.000Z',
  serverSequence: 1,
};

/** The shared tournament as saved at 15:{minute}; its snapshot carries that instant. */
function savedAt(minute: number, id = 'tournament-1'): Tournament {
  return tournament({
    id,
    updatedAt: `2025-03-05T15:${String(minute).padStart(2, '0')}:00.000Z`,
    divisions: [division('gold', 'Gold')],
    teams: [
      { id: 'a', divisionId: 'gold', name: 'Ana / Bo' },
      { id: 'b', divisionId: 'gold', name: 'Cy / Di' },
    ],
  });
}

/** A stored share record of tournament-1, as an earlier page of this window left it. */
function storedRecord(members: Record<string, unknown> = {}): string {
  return JSON.stringify({
    tournamentId: 'tournament-1',
    ...CREATED,
    clientRevision: 1,
    publishedRevision: 1,
    terminal: false,
    ...members,
  });
}

interface DeskOptions {
  online?: boolean;
  storage?: MemoryStorage;
}

/** A publisher inside a desk of the test's own: the open tournament and its answers. */
function deskWith(options: DeskOptions = {}) {
  const network = new FakeLiveNetwork();
  vi.stubGlobal('fetch', network.fetch);
  const storage = options.storage ?? new MemoryStorage();
  const notices: string[] = [];
  const questions: string[] = [];
  const desk = { open: undefined as Tournament | undefined, agrees: true };
  const publisher = new LiveSharePublisher({
    openTournament: () => desk.open,
    settled: () => Promise.resolve(),
    ask: (question) => {
      questions.push(question);
      return desk.agrees;
    },
    showNotice: (text) => notices.push(text),
    online: options.online ?? true,
    sessionStorage: () => storage,
  });
  const recoveries: string[] = [];
  publisher.recovery.subscribe((state) => recoveries.push(state));
  return {
    network,
    storage,
    notices,
    questions,
    desk,
    publisher,
    recoveries,
    idle: () => publisher.whenIdle(),
    heldRequest: () => network.heldRequest(() => publisher.whenIdle()),
    open(state: Tournament) {
      desk.open = state;
      publisher.tournamentOpened(state);
      return publisher.whenIdle();
    },
    close() {
      desk.open = undefined;
      publisher.tournamentClosed();
      return publisher.whenIdle();
    },
    /** A successful save: the desk's open tournament, then the publisher told. */
    save(state: Tournament) {
      desk.open = state;
      publisher.queuePublish(state);
    },
    connectivity(online: boolean) {
      publisher.connectivityChanged(online);
      return publisher.whenIdle();
    },
    stored(): any {
      const text = storage.getItem(LIVE_SHARE_STORAGE_KEY);
      return text === null ? null : JSON.parse(text);
    },
  };
}

/** A desk with tournament-1 open and shared (revision 1 accepted). */
async function sharing(options: DeskOptions = {}) {
  const desk = deskWith(options);
  await desk.open(savedAt(0));
  desk.network.willAnswer(201, CREATED);
  await desk.publisher.startSharing();
  expect(desk.publisher.status.value).toBe('live');
  return desk;
}

beforeAll(async () => {
  // The core is loaded before the clock is faked.
  await live.isPermanentLiveError(500);
});

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'], now: new Date(NOW) });
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('starting a share', () => {
  it('creates the share from the open tournament and keeps its session', async () => {
    const desk = deskWith();
    await desk.open(savedAt(0));
    desk.network.willAnswer(201, CREATED);

    const statuses: string[] = [];
    const busy: boolean[] = [];
    desk.publisher.status.subscribe((status) => statuses.push(status));
    desk.publisher.busy.subscribe((value) => busy.push(value));
    await desk.publisher.startSharing();
    expect(statuses).toEqual(['idle', 'creating', 'live']);
    expect(busy).toEqual([false, true, false]);

    const [create] = desk.network.sent;
    expect(create).toMatchObject({ method: 'POST', path: '/api/live/shares', authorization: null });
    expect(create?.body.initialSnapshot).toMatchObject({
      schemaVersion: 1,
      tournament: { title: 'Spring Open 2025' },
      publishedAt: '2025-03-05T15:00:00.000Z',
    });
    expect(desk.stored()).toEqual({
      tournamentId: 'tournament-1',
      ...CREATED,
      clientRevision: 1,
      publishedRevision: 1,
      terminal: false,
      lastPublishedAt: NOW,
    });
    expect(desk.publisher.session.value).toEqual(desk.stored());
    expect({
      status: desk.publisher.status.value,
      message: desk.publisher.message.value,
      busy: desk.publisher.busy.value,
      recovery: desk.publisher.recovery.value,
      viewerLink: desk.publisher.viewerLink.value,
      panelOpen: desk.publisher.panelOpen.value,
    }).toEqual({
      status: 'live',
      message: '',
      busy: false,
      recovery: 'hidden',
      viewerLink: CREATED.viewerUrl,
      panelOpen: true,
    });
  });

  it('shows the running share again without contacting the service', async () => {
    const desk = await sharing();
    desk.publisher.closePanel();
    await desk.publisher.startSharing();
    expect(desk.network.sent).toHaveLength(1);
    expect(desk.publisher.panelOpen.value).toBe(true);
    expect(desk.publisher.viewerLink.value).toBe(CREATED.viewerUrl);
  });

  it('does nothing without an open tournament', async () => {
    const desk = deskWith();
    await desk.publisher.startSharing();
    expect(desk.network.sent).toEqual([]);
    expect(desk.publisher.panelOpen.value).toBe(false);
  });

  it.each([
    ['expired', storedRecord({ expiresAt: '2025-03-05T14:59:59.999Z' }), 'expired'],
    ['refused for good', storedRecord({ terminal: true }), 'error'],
  ])('replaces a share that is %s without revoking it', async (_label, record, reopened) => {
    const storage = new MemoryStorage();
    storage.setItem(LIVE_SHARE_STORAGE_KEY, record);
    const desk = deskWith({ storage });
    await desk.open(savedAt(0));
    expect(desk.publisher.status.value).toBe(reopened);

    desk.network.willAnswer(201, { ...CREATED, shareId: 'share-2' });
    await desk.publisher.startSharing();
    expect(desk.network.sent.map((request) => `${request.method} ${request.path}`)).toEqual([
      'POST /api/live/shares',
    ]);
    expect(desk.stored()).toMatchObject({ shareId: 'share-2', terminal: false, clientRevision: 1 });
    expect(desk.publisher.status.value).toBe('live');
  });

  it.each([
    ['a refusal with its own sentence', 413, { error: 'This snapshot is too large.' }, 'This snapshot is too large.'],
    ['a refusal without one', 503, { detail: 'maintenance' }, 'The live sharing service is unavailable.'],
    ['an answer that is not JSON', 200, '<html>proxy</html>', 'The live sharing service returned an invalid response.'],
    ['an answer without a share id', 201, { ...CREATED, shareId: 7 }, 'The live share session has an invalid shareId.'],
  ])('fails with %s', async (_label, status, body, message) => {
    const desk = deskWith();
    await desk.open(savedAt(0));
    desk.network.willAnswer(status, body);
    await desk.publisher.startSharing();
    expect(desk.publisher.status.value).toBe('error');
    expect(desk.publisher.message.value).toBe(message);
    expect(desk.publisher.busy.value).toBe(false);
    expect(desk.publisher.session.value).toBeUndefined();
    expect(desk.stored()).toBeNull();
  });

  it.each([
    ['with the platform’s sentence', new TypeError('fetch failed'), 'fetch failed'],
    ['with the fixed text when the error has none', new TypeError(''), LIVE_SHARE_TEXT.couldNotStart],
  ])('fails without an answer %s', async (_label, error, message) => {
    const desk = deskWith();
    await desk.open(savedAt(0));
    desk.network.willFail(error);
    await desk.publisher.startSharing();
    expect(desk.publisher.status.value).toBe('error');
    expect(desk.publisher.message.value).toBe(message);
  });

  it('keeps sharing in memory when session storage refuses writes', async () => {
    const storage = new MemoryStorage();
    storage.failWrites = true;
    const desk = await sharing({ storage });
    expect(desk.stored()).toBeNull();
    desk.network.willAnswer(200, { serverSequence: 2 });
    desk.save(savedAt(1));
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([2]);
    expect(desk.publisher.session.value).toMatchObject({ publishedRevision: 2, serverSequence: 2 });
  });
});

describe('publishing saves', () => {
  it('sends each save with the next revision, its snapshot and the publisher capability', async () => {
    const desk = await sharing();
    desk.network.willAnswer(200, { serverSequence: 2 });
    desk.save(savedAt(1));
    await desk.idle();

    const publish = desk.network.sent[1];
    expect(publish).toMatchObject({
      method: 'PUT',
      path: `${SHARE_PATH}/snapshot`,
      authorization: 'Bearer publisher-secret',
    });
    expect(publish?.body).toMatchObject({ schemaVersion: 1, clientRevision: 2 });
    expect(publish?.body.snapshot.publishedAt).toBe('2025-03-05T15:01:00.000Z');
    expect(desk.stored()).toMatchObject({ clientRevision: 2, publishedRevision: 2, serverSequence: 2 });
    expect(desk.stored()).not.toHaveProperty('pendingRevision');
    expect(desk.publisher.status.value).toBe('live');
    // Answered within 10 s: the recovery control never showed.
    expect(desk.recoveries.slice(-2)).toEqual(['reconnecting-delay', 'hidden']);
  });

  it('sends only the newest of two saves made during a publication: revisions 2, then 4', async () => {
    const desk = await sharing();
    desk.save(savedAt(1));
    const first = await desk.heldRequest();
    expect(first.body.clientRevision).toBe(2);
    expect(desk.publisher.status.value).toBe('publishing');

    desk.save(savedAt(2));
    desk.save(savedAt(3));
    await eventually(() => expect(desk.stored()).toMatchObject({ clientRevision: 4, pendingRevision: 4 }));
    first.answer(200, { serverSequence: 2 });

    // The first answer is no longer current: it is recorded, the status stays.
    const second = await desk.heldRequest();
    expect(desk.stored()).toMatchObject({
      serverSequence: 2,
      publishedRevision: 2,
      pendingRevision: 4,
      pendingUpdatedAt: '2025-03-05T15:03:00.000Z',
    });
    expect(desk.publisher.status.value).toBe('publishing');
    expect(second.body.clientRevision).toBe(4);
    expect(second.body.snapshot.publishedAt).toBe('2025-03-05T15:03:00.000Z');

    second.answer(200, { serverSequence: 3 });
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([2, 4]);
    expect(desk.stored()).toMatchObject({ publishedRevision: 4, serverSequence: 3 });
    expect(desk.stored()).not.toHaveProperty('pendingRevision');
    expect(desk.publisher.status.value).toBe('live');
  });

  it('offers a retry when a publication takes longer than 10 s, and hides it once answered', async () => {
    const desk = await sharing();
    desk.save(savedAt(1));
    const request = await desk.heldRequest();
    expect(desk.publisher.recovery.value).toBe('reconnecting-delay');
    vi.advanceTimersByTime(9_999);
    await letStepsRun();
    expect(desk.publisher.recovery.value).toBe('reconnecting-delay');
    vi.advanceTimersByTime(1);
    await eventually(() => expect(desk.publisher.recovery.value).toBe('retryable'));

    // The director retries while the slow publication still runs: the state
    // it would send again is the one being sent, so once that is accepted
    // nothing more goes out and nothing is left showing "publishing".
    const retry = desk.publisher.publishNow('manual');
    await eventually(() => expect(desk.publisher.recovery.value).toBe('retrying'));
    request.answer(200, { serverSequence: 2 });
    await retry;
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([2]);
    expect(desk.publisher.recovery.value).toBe('hidden');
    expect(desk.publisher.status.value).toBe('live');
  });

  it('keeps a save made offline and sends it when the connection returns', async () => {
    const desk = await sharing();
    await desk.connectivity(false);
    expect(desk.publisher.recovery.value).toBe('offline-delay');
    vi.advanceTimersByTime(5_000);

    desk.save(savedAt(1));
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([]);
    expect(desk.stored()).toMatchObject({ clientRevision: 2, pendingRevision: 2 });
    // The save started the offline delay again.
    vi.advanceTimersByTime(9_999);
    await desk.idle();
    expect(desk.publisher.recovery.value).toBe('offline-delay');
    vi.advanceTimersByTime(1);
    await desk.idle();
    expect(desk.publisher.recovery.value).toBe('offline-visible');

    desk.network.willAnswer(200, { serverSequence: 2 });
    await desk.connectivity(true);
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([2]);
    expect(desk.network.sent.at(-1)?.body.snapshot.publishedAt).toBe('2025-03-05T15:01:00.000Z');
    expect(desk.recoveries.slice(-3)).toEqual(['offline-visible', 'retrying', 'hidden']);
    expect(desk.publisher.status.value).toBe('live');
  });

  it('coming online without outstanding work shows nothing and sends nothing', async () => {
    const desk = await sharing();
    await desk.connectivity(false);
    vi.advanceTimersByTime(10_000);
    await desk.idle();
    expect(desk.publisher.recovery.value).toBe('offline-visible');
    await desk.connectivity(true);
    expect(desk.publisher.recovery.value).toBe('hidden');
    expect(desk.network.sent).toHaveLength(1);
  });

  it.each([
    ['500 with a sentence', (network: FakeLiveNetwork) => network.willAnswer(500, { error: 'Database is busy.' })],
    ['408', (network: FakeLiveNetwork) => network.willAnswer(408, { error: 'Request timed out.' })],
    ['429', (network: FakeLiveNetwork) => network.willAnswer(429, { error: 'Too many requests.' })],
    ['200 whose body is not JSON', (network: FakeLiveNetwork) => network.willAnswer(200, 'OK')],
    ['no answer at all', (network: FakeLiveNetwork) => network.willFail()],
  ])('a temporary failure (%s) keeps the state for a retry', async (_label, failNext) => {
    const desk = await sharing();
    failNext(desk.network);
    desk.save(savedAt(1));
    await desk.idle();
    expect(desk.publisher.status.value).toBe('offline');
    expect(desk.publisher.message.value).toBe(LIVE_SHARE_TEXT.savedLocally);
    expect(desk.publisher.recovery.value).toBe('retryable');
    expect(desk.stored()).toMatchObject({ pendingRevision: 2, publishedRevision: 1, terminal: false });

    // No timer retries.
    vi.advanceTimersByTime(60_000);
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([2]);

    // The director's retry sends the same state under the same revision.
    desk.network.willAnswer(200, { serverSequence: 2 });
    const retry = desk.publisher.publishNow('manual');
    await eventually(() => expect(desk.publisher.recovery.value).toBe('retrying'));
    await retry;
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([2, 2]);
    const [failed, resent] = desk.network.sent.slice(1);
    expect(resent?.body.contentHash).toBe(failed?.body.contentHash);
    expect(desk.publisher.status.value).toBe('live');
    expect(desk.publisher.message.value).toBe('');
    expect(desk.publisher.recovery.value).toBe('hidden');
  });

  it('after a temporary failure the next save sends the newest state', async () => {
    const desk = await sharing();
    desk.network.willAnswer(503, { error: 'Down for maintenance.' });
    desk.save(savedAt(1));
    await desk.idle();
    desk.network.willAnswer(200, { serverSequence: 2 });
    desk.save(savedAt(2));
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([2, 3]);
    expect(desk.publisher.status.value).toBe('live');
  });

  it.each([
    [403, 'error', LIVE_SHARE_TEXT.needsAttention],
    [404, 'error', LIVE_SHARE_TEXT.needsAttention],
    [410, 'expired', LIVE_SHARE_TEXT.shareNoLongerActive],
  ])('a refusal for good (%i) stops all publishing for the share', async (status, shown, message) => {
    const desk = await sharing();
    desk.network.willAnswer(status, { error: 'This live share cannot be updated.' });
    desk.save(savedAt(1));
    await desk.idle();
    expect(desk.publisher.status.value).toBe(shown);
    expect(desk.publisher.message.value).toBe(message);
    expect(desk.publisher.recovery.value).toBe('terminal');
    expect(desk.stored()).toMatchObject({ terminal: true });

    desk.save(savedAt(2));
    await desk.publisher.publishNow('manual');
    await desk.close();
    await desk.open(savedAt(2));
    expect(desk.publisher.status.value).toBe('error');
    await desk.connectivity(true);
    expect(desk.network.publishedRevisions).toEqual([2]);
  });

  it('a 404 answer that is not JSON is a refusal for good too', async () => {
    const desk = await sharing();
    desk.network.willAnswer(404, 'Not Found');
    desk.save(savedAt(1));
    await desk.idle();
    expect(desk.publisher.status.value).toBe('error');
    expect(desk.stored()).toMatchObject({ terminal: true });
  });

  it('an answer without a usable sequence number counts as a temporary failure', async () => {
    const desk = await sharing();
    desk.network.willAnswer(200, { accepted: true });
    desk.save(savedAt(1));
    await desk.idle();
    expect(desk.publisher.status.value).toBe('offline');
    expect(desk.stored()).toMatchObject({ pendingRevision: 2, publishedRevision: 1 });
  });

  it('publishes nothing once the share has expired on the desk’s clock', async () => {
    const desk = await sharing();
    vi.setSystemTime(new Date(CREATED.expiresAt));
    desk.save(savedAt(1));
    await desk.publisher.publishNow('manual');
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([]);
    expect(desk.stored()).not.toHaveProperty('pendingRevision');
  });
});

describe('a reload of the window', () => {
  it.each([
    ['the open tournament is the pending state: the same revision again', '2025-03-05T15:05:00.000Z', 5],
    ['the open tournament changed since: a new revision', '2025-03-05T15:04:00.000Z', 6],
  ])('%s', async (_label, pendingUpdatedAt, sent) => {
    const storage = new MemoryStorage();
    storage.setItem(
      LIVE_SHARE_STORAGE_KEY,
      storedRecord({ clientRevision: 5, publishedRevision: 4, pendingRevision: 5, pendingUpdatedAt }),
    );
    const desk = deskWith({ storage });
    desk.network.willAnswer(200, { serverSequence: 9 });
    await desk.open(savedAt(5));
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([sent]);
    expect(desk.network.sent[0]?.body.snapshot.publishedAt).toBe('2025-03-05T15:05:00.000Z');
    expect(desk.stored()).toMatchObject({ clientRevision: sent, publishedRevision: sent, serverSequence: 9 });
    expect(desk.publisher.status.value).toBe('live');
  });

  it('opened offline with a revision pending, it waits for the connection', async () => {
    const storage = new MemoryStorage();
    storage.setItem(
      LIVE_SHARE_STORAGE_KEY,
      storedRecord({ clientRevision: 2, pendingRevision: 2, pendingUpdatedAt: '2025-03-05T15:05:00.000Z' }),
    );
    const desk = deskWith({ storage, online: false });
    await desk.open(savedAt(5));
    expect(desk.publisher.recovery.value).toBe('offline-delay');
    expect(desk.network.sent).toEqual([]);
    desk.network.willAnswer(200, { serverSequence: 2 });
    await desk.connectivity(true);
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([2]);
  });

  it.each([
    ['a record of another tournament', storedRecord({ tournamentId: 'tournament-2' }), new MemoryStorage(), undefined],
    ['a record without its share id', storedRecord({ shareId: null }), new MemoryStorage(), undefined],
    ['text that is not JSON', '{"tournamentId":', new MemoryStorage(), undefined],
    ['storage that cannot be read', storedRecord(), new UnreadableStorage(), undefined],
    ['a record whose clientRevision is 0', storedRecord({ clientRevision: 0 }), new MemoryStorage(), 2],
    ['a record whose clientRevision is a fraction', storedRecord({ clientRevision: 2.5 }), new MemoryStorage(), 2],
  ])('reads %s', async (_label, record, storage, nextRevision) => {
    if (!(storage instanceof UnreadableStorage)) storage.setItem(LIVE_SHARE_STORAGE_KEY, record);
    const desk = deskWith({ storage });
    await desk.open(savedAt(0));
    desk.network.willAnswer(200, { serverSequence: 2 });
    desk.save(savedAt(1));
    await desk.idle();
    if (nextRevision === undefined) {
      expect(desk.publisher.status.value).toBe('idle');
      expect(desk.publisher.session.value).toBeUndefined();
      expect(desk.network.sent).toEqual([]);
      // Left alone: another page's record is not this one's to remove.
      if (!(storage instanceof UnreadableStorage)) expect(storage.getItem(LIVE_SHARE_STORAGE_KEY)).toBe(record);
    } else {
      expect(desk.publisher.status.value).toBe('live');
      expect(desk.network.publishedRevisions).toEqual([nextRevision]);
    }
  });
});

describe('ending a share', () => {
  it('revokes the share once the director agrees', async () => {
    const desk = await sharing();
    desk.network.willAnswer(200, { revoked: true });
    await desk.publisher.endSharing();
    expect(desk.questions).toEqual([LIVE_SHARE_TEXT.endQuestion]);
    const revoke = desk.network.sent.at(-1);
    expect(revoke).toMatchObject({
      method: 'POST',
      path: `${SHARE_PATH}/revoke`,
      authorization: 'Bearer publisher-secret',
      body: undefined,
    });
    expect(desk.notices).toEqual([LIVE_SHARE_TEXT.ended]);
    expect(desk.stored()).toBeNull();
    expect(desk.publisher.session.value).toBeUndefined();
    expect(desk.publisher.status.value).toBe('idle');
    expect(desk.publisher.panelOpen.value).toBe(false);
    expect(desk.publisher.busy.value).toBe(false);

    desk.save(savedAt(1));
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([]);
  });

  it('does nothing when the director declines', async () => {
    const desk = await sharing();
    desk.desk.agrees = false;
    await desk.publisher.endSharing();
    expect(desk.network.sent).toHaveLength(1);
    expect(desk.publisher.status.value).toBe('live');
    expect(desk.stored()).toMatchObject({ shareId: 'share/1' });
  });

  it.each([
    ['a refusal with its sentence', (network: FakeLiveNetwork) => network.willAnswer(500, { error: 'The service is restarting.' }), 'The service is restarting.'],
    ['an answer that is not JSON', (network: FakeLiveNetwork) => network.willAnswer(200, ''), 'The live sharing service returned an invalid response.'],
    ['no answer, with the platform’s sentence', (network: FakeLiveNetwork) => network.willFail(), 'fetch failed'],
    ['no answer and no sentence', (network: FakeLiveNetwork) => network.willFail(new TypeError('')), LIVE_SHARE_TEXT.couldNotEnd],
  ])('keeps the share when revoking fails: %s', async (_label, failNext, message) => {
    const desk = await sharing();
    failNext(desk.network);
    await desk.publisher.endSharing();
    expect(desk.publisher.status.value).toBe('error');
    expect(desk.publisher.message.value).toBe(message);
    expect(desk.publisher.session.value).toMatchObject({ shareId: 'share/1' });
    expect(desk.stored()).toMatchObject({ shareId: 'share/1' });
    expect(desk.publisher.panelOpen.value).toBe(true);
    expect(desk.publisher.busy.value).toBe(false);
    expect(desk.notices).toEqual([]);
  });
});

describe('opening, closing and deleting the tournament', () => {
  it('drops an answer that arrives after the tournament was closed, and resends on reopening', async () => {
    const desk = await sharing();
    desk.save(savedAt(1));
    const late = await desk.heldRequest();
    desk.desk.open = undefined;
    desk.publisher.tournamentClosed();
    await eventually(() => expect(desk.publisher.status.value).toBe('idle'));
    expect(desk.publisher.panelOpen.value).toBe(false);
    late.answer(200, { serverSequence: 2 });
    await desk.idle();
    expect(desk.publisher.session.value).toBeUndefined();
    expect(desk.stored()).toMatchObject({ pendingRevision: 2, publishedRevision: 1 });

    desk.network.willAnswer(200, { serverSequence: 2 });
    await desk.open(savedAt(1));
    await desk.idle();
    expect(desk.network.publishedRevisions).toEqual([2, 2]);
    expect(desk.publisher.status.value).toBe('live');
  });

  it('drops an answer for a share that was replaced while it was sent', async () => {
    const desk = await sharing();
    desk.save(savedAt(1));
    const late = await desk.heldRequest();
    vi.setSystemTime(new Date(CREATED.expiresAt));
    desk.network.willAnswer(201, { ...CREATED, shareId: 'share-2', expiresAt: '2025-03-07T15:00:00.000Z' });
    await desk.publisher.startSharing();
    late.answer(200, { serverSequence: 7 });
    await desk.idle();
    expect(desk.stored()).toEqual({
      tournamentId: 'tournament-1',
      ...CREATED,
      shareId: 'share-2',
      expiresAt: '2025-03-07T15:00:00.000Z',
      clientRevision: 1,
      publishedRevision: 1,
      terminal: false,
      lastPublishedAt: CREATED.expiresAt,
    });
    expect(desk.publisher.status.value).toBe('live');
  });

  it('another tournament opened meanwhile is neither shared nor publishes', async () => {
    const desk = await sharing();
    await desk.close();
    await desk.open(savedAt(0, 'tournament-2'));
    desk.save(savedAt(1, 'tournament-2'));
    await desk.idle();
    expect(desk.publisher.status.value).toBe('idle');
    expect(desk.network.publishedRevisions).toEqual([]);
    expect(desk.stored()).toMatchObject({ tournamentId: 'tournament-1' });
  });

  it('deleting the shared tournament forgets its share without revoking it', async () => {
    const desk = await sharing();
    desk.desk.open = undefined;
    desk.publisher.tournamentDeleted('tournament-1');
    await desk.idle();
    expect(desk.stored()).toBeNull();
    expect(desk.publisher.session.value).toBeUndefined();
    expect(desk.network.sent).toHaveLength(1);
  });

  it('deleting another tournament keeps the shared one’s record', async () => {
    const desk = await sharing();
    await desk.close();
    await desk.open(savedAt(0, 'tournament-2'));
    desk.desk.open = undefined;
    desk.publisher.tournamentDeleted('tournament-2');
    await desk.idle();
    expect(desk.stored()).toMatchObject({ tournamentId: 'tournament-1' });
  });

  it('reports a QR code that could not be drawn for the running share only', async () => {
    const desk = await sharing();
    desk.publisher.qrCodeFailed('http://elsewhere/');
    expect(desk.publisher.message.value).toBe('');
    desk.publisher.qrCodeFailed(CREATED.viewerUrl);
    expect(desk.publisher.message.value).toBe(LIVE_SHARE_TEXT.couldNotDrawQrCode);
  });
});
