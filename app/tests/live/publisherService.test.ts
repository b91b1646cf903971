// The publisher against the real courtlark-live on loopback: what a viewer
// reads back is the newest saved state, across a reload of the desk's
// window, and an ended share is refused for good.
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import type { Tournament } from '../../src/core/types';
import {
  createLiveShare,
  fetchLiveSnapshot,
  isPermanentLiveError,
  publishLiveSnapshot,
  revokeLiveShare,
} from '../../src/live/liveClient';
import type { LiveServiceAddress } from '../../src/live/liveServiceAddress';
import { LiveSharePublisher, type LiveShareService } from '../../src/live/publisher/liveSharePublisher';
import { LIVE_SHARE_STORAGE_KEY, LIVE_SHARE_TEXT } from '../../src/live/publisher/liveShareTexts';
import { division, tournament } from '../frame/fixtures';
import { MemoryStorage } from '../frame/support/memoryStorage';
import { startLiveTestService, type LiveTestService } from './liveTestSupport';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

function savedAt(minute: number): Tournament {
  return tournament({
    updatedAt: `2025-03-05T15:${String(minute).padStart(2, '0')}:00.000Z`,
    divisions: [division('gold', 'Gold')],
    teams: [{ id: 'a', divisionId: 'gold', name: `Team saved at ${minute}` }],
  });
}

describe('the publisher against courtlark-live', () => {
  let running: LiveTestService;
  let service: LiveShareService;

  beforeAll(async () => {
    running = await startLiveTestService();
    const address: LiveServiceAddress = {
      publicOrigin: running.origin,
      previewDomain: 'courtlark.pages.dev',
      pageOrigin: null,
    };
    service = {
      createLiveShare: (snapshot) => createLiveShare(snapshot, address),
      publishLiveSnapshot: (session, snapshot, revision) => publishLiveSnapshot(session, snapshot, revision, address),
      revokeLiveShare: (session) => revokeLiveShare(session, address),
      isPermanentLiveError,
    };
  });
  afterAll(async () => {
    await running?.stop();
  });

  /** One desk window: its open tournament and its session storage. */
  function deskWindow(storage: MemoryStorage, online = true) {
    const desk = { open: undefined as Tournament | undefined };
    const publisher = new LiveSharePublisher({
      openTournament: () => desk.open,
      settled: () => Promise.resolve(),
      ask: () => true,
      showNotice: () => undefined,
      online,
      service,
      sessionStorage: () => storage,
    });
    return {
      publisher,
      async open(state: Tournament) {
        desk.open = state;
        publisher.tournamentOpened(state);
        await publisher.whenIdle();
      },
      async save(state: Tournament) {
        desk.open = state;
        publisher.queuePublish(state);
        await publisher.whenIdle();
      },
    };
  }

  async function viewerReads(publisher: LiveSharePublisher) {
    const session = publisher.session.value;
    if (!session) throw new Error('no share runs');
    const viewerCapability = session.viewerUrl.split('#')[1] ?? '';
    const fetched = await fetchLiveSnapshot(session.shareId, viewerCapability, {
      publicOrigin: running.origin,
      previewDomain: 'courtlark.pages.dev',
      pageOrigin: null,
    });
    return { publishedAt: fetched.snapshot.publishedAt, serverSequence: fetched.serverSequence };
  }

  it('shares the newest save, continues after a reload, and ends the share', async () => {
    const storage = new MemoryStorage();
    const first = deskWindow(storage);
    await first.open(savedAt(0));
    await first.publisher.startSharing();
    expect(first.publisher.status.value).toBe('live');
    expect(await viewerReads(first.publisher)).toEqual({ publishedAt: '2025-03-05T15:00:00.000Z', serverSequence: 1 });

    await first.save(savedAt(1));
    await first.save(savedAt(2));
    expect(first.publisher.status.value).toBe('live');
    expect(await viewerReads(first.publisher)).toEqual({ publishedAt: '2025-03-05T15:02:00.000Z', serverSequence: 3 });

    // Saved while offline, then the window is reloaded with the connection back.
    first.publisher.connectivityChanged(false);
    await first.save(savedAt(3));
    const kept = storage.getItem(LIVE_SHARE_STORAGE_KEY);
    expect(JSON.parse(kept ?? 'null')).toMatchObject({ clientRevision: 4, pendingRevision: 4 });
    first.publisher.tournamentClosed();
    await first.publisher.whenIdle();

    const reloaded = deskWindow(storage);
    await reloaded.open(savedAt(3));
    await reloaded.publisher.whenIdle();
    expect(reloaded.publisher.status.value).toBe('live');
    expect(reloaded.publisher.session.value).toMatchObject({ publishedRevision: 4 });
    expect(await viewerReads(reloaded.publisher)).toEqual({ publishedAt: '2025-03-05T15:03:00.000Z', serverSequence: 4 });

    // A second window still holding the record learns that the share ended.
    const otherStorage = new MemoryStorage();
    otherStorage.setItem(LIVE_SHARE_STORAGE_KEY, storage.getItem(LIVE_SHARE_STORAGE_KEY) ?? '');
    const other = deskWindow(otherStorage);
    await other.open(savedAt(3));

    await reloaded.publisher.endSharing();
    expect(reloaded.publisher.status.value).toBe('idle');
    expect(storage.getItem(LIVE_SHARE_STORAGE_KEY)).toBeNull();

    await other.save(savedAt(4));
    expect(other.publisher.status.value).toBe('expired');
    expect(other.publisher.message.value).toBe(LIVE_SHARE_TEXT.shareNoLongerActive);
  });
});
