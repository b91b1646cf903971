// The live client against the real courtlark-live on loopback, with the
// core's WebAssembly module reading every answer.
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { callCore } from '../../src/core/door';
import {
  createLiveShare,
  fetchLiveSnapshot,
  isPermanentLiveError,
  openLiveStream,
  publishLiveSnapshot,
  readLiveResponse,
  readLiveStreamMessage,
  revokeLiveShare,
  sha256Hex,
} from '../../src/live/liveClient';
import type { LiveServiceAddress } from '../../src/live/liveServiceAddress';
import { LiveShareError } from '../../src/live/liveShareError';
import type { LiveSnapshot } from '../../src/live/liveTypes';
import {
  loadTestCore,
  NodeWebSocket,
  startLiveTestService,
  StreamRecorder,
  type LiveTestService,
} from './liveTestSupport';

vi.mock('../../src/core/coreModule', () => ({ loadCore: () => loadTestCore() }));

const tournament = {
  id: 'tournament-1',
  name: 'Harbor Cup',
  date: '2025-03-05',
  location: 'Pier 4',
  courtCount: 2,
  createdAt: '2025-03-01T12:00:00.000Z',
  updatedAt: '2025-03-05T15:00:00.000Z',
  divisions: [
    { id: 'd1', tournamentId: 'tournament-1', name: 'Mixed', startTime: '2025-03-05T09:00',
      poolCount: 1, poolRoundCount: 1, gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2 },
  ],
  teams: [
    { id: 't1', divisionId: 'd1', name: 'Ana / Bo' },
    { id: 't2', divisionId: 'd1', name: 'Cy / Di' },
  ],
  pools: [],
  poolMemberships: [],
  matches: [],
  playoffMatches: [],
  standingsDraws: {},
  generation: { pools: {} },
};

async function snapshotText(updatedAt: string): Promise<string> {
  return callCore<string>('serializeLiveSnapshot', { tournament: { ...tournament, updatedAt } });
}

async function failureOf(promise: Promise<unknown>): Promise<unknown> {
  try {
    await promise;
  } catch (error) {
    return error;
  }
  throw new Error('the call succeeded');
}

describe('readLiveResponse', () => {
  it.each([
    [404, '{"error":"This live share does not exist."}', 'This live share does not exist.', true],
    [503, '{"detail":"maintenance"}', 'The live sharing service is unavailable.', false],
    [200, '<html>proxy page</html>', 'The live sharing service returned an invalid response.', false],
    [404, 'Not Found', 'The live sharing service returned an invalid response.', true],
    [429, '{"error":"Too many."}', 'Too many.', false],
  ])('status %i with %s fails with its sentence', async (status, body, message, permanent) => {
    const error = await failureOf(readLiveResponse(new Response(body, { status })));
    expect(error).toBeInstanceOf(LiveShareError);
    expect(error).toMatchObject({ name: 'LiveShareError', message, status });
    expect(await isPermanentLiveError(error)).toBe(permanent);
  });

  it('gives the parsed body of a 2xx answer', async () => {
    const body = await readLiveResponse(new Response('{"serverSequence":4}', { status: 200 }));
    expect(body).toEqual({ serverSequence: 4 });
  });

  it('counts network errors as temporary', async () => {
    expect(await isPermanentLiveError(new TypeError('fetch failed'))).toBe(false);
  });
});

describe('stream messages', () => {
  it.each([
    ['{"type":"snapshot_updated","sequence":7}', { type: 'snapshot_updated', sequence: 7 }],
    ['{"type":"share_revoked"}', { type: 'share_revoked' }],
    ['{"type":"share_expired"}', { type: 'share_expired' }],
    ['{"type":"snapshot_updated"}', null],
    ['{"type":"hello"}', null],
    ['not json', null],
    ['null', null],
  ])('%s', (frame, message) => {
    expect(readLiveStreamMessage(frame)).toEqual(message);
  });
});

describe('the client against courtlark-live', () => {
  let service: LiveTestService;
  let address: LiveServiceAddress;
  const fetchSpy = vi.spyOn(globalThis, 'fetch');

  beforeAll(async () => {
    service = await startLiveTestService();
    address = { publicOrigin: service.origin, previewDomain: 'courtlark.pages.dev', pageOrigin: null };
  });
  afterAll(async () => {
    await service?.stop();
  });
  afterEach(() => fetchSpy.mockClear());

  function lastRequest(): { url: string; init: RequestInit } {
    const [url, init] = fetchSpy.mock.calls.at(-1) ?? [''];
    return { url: String(url), init: init ?? {} };
  }

  it('creates, publishes, reads, streams and revokes a share', async () => {
    const initial = await snapshotText('2025-03-05T15:00:00.000Z');
    const created = await createLiveShare(initial, address);
    expect(created.shareId).toMatch(/^[0-9a-f]{32}$/);
    expect(created.publisherCapability).toMatch(/^[A-Za-z0-9_-]{43}$/);
    expect(created.viewerUrl).toMatch(
      new RegExp(`^http://127\\.0\\.0\\.1:8080/\\?live=${created.shareId}#[A-Za-z0-9_-]{43}$`),
    );
    expect(created.serverSequence).toBe(1);
    expect(Date.parse(created.expiresAt)).toBeGreaterThan(Date.now());
    const viewerCapability = created.viewerUrl.split('#')[1] ?? '';
    expect(lastRequest().url).toBe(`${service.origin}/api/live/shares`);
    expect(new Headers(lastRequest().init.headers).get('Content-Type')).toBe('application/json');

    const stream = new StreamRecorder(
      openLiveStream(created.shareId, viewerCapability, address, NodeWebSocket),
    );
    await stream.opened();
    expect(stream.socket.protocol).toBe(`courtlark-viewer.${viewerCapability}`);
    expect(readLiveStreamMessage(await stream.next())).toEqual({ type: 'snapshot_updated', sequence: 1 });

    // The hash is of exactly the text sent, so a repeat of the revision is
    // recognised as the same content.
    const second = await snapshotText('2025-03-05T15:10:00.000Z');
    const session = { shareId: created.shareId, publisherCapability: created.publisherCapability };
    expect(await publishLiveSnapshot(session, second, 3, address)).toEqual({ serverSequence: 2 });
    const sent = String(lastRequest().init.body);
    expect(sent).toBe(
      `{"schemaVersion":1,"clientRevision":3,"contentHash":"${await sha256Hex(second)}","snapshot":${second}}`,
    );
    expect(readLiveStreamMessage(await stream.next())).toEqual({ type: 'snapshot_updated', sequence: 2 });
    expect(await publishLiveSnapshot(session, JSON.parse(second) as LiveSnapshot, 3, address)).toEqual({
      serverSequence: 2,
    });

    const changed = await snapshotText('2025-03-05T15:20:00.000Z');
    const conflict = await failureOf(publishLiveSnapshot(session, changed, 3, address));
    expect(conflict).toMatchObject({ name: 'LiveShareError', status: 409 });
    expect(await isPermanentLiveError(conflict)).toBe(true);

    const fetched = await fetchLiveSnapshot(created.shareId, viewerCapability, address);
    expect(fetched).toEqual({ snapshot: JSON.parse(second), serverSequence: 2 });
    expect(lastRequest().init.cache).toBe('no-store');
    expect(new Headers(lastRequest().init.headers).get('Authorization')).toBe(`Bearer ${viewerCapability}`);

    await revokeLiveShare(session, address);
    const revoke = lastRequest();
    expect(revoke.url).toBe(`${service.origin}/api/live/shares/${created.shareId}/revoke`);
    expect(revoke.init.method).toBe('POST');
    expect(revoke.init.body).toBeUndefined();
    expect(new Headers(revoke.init.headers).has('Content-Type')).toBe(false);
    expect(readLiveStreamMessage(await stream.next())).toEqual({ type: 'share_revoked' });
    expect(await stream.closes()).toBe(true);

    const gone = await failureOf(fetchLiveSnapshot(created.shareId, viewerCapability, address));
    expect(gone).toBeInstanceOf(LiveShareError);
    expect((gone as LiveShareError).status).toBe(410);
    expect((gone as LiveShareError).message.toLowerCase()).toContain('revok');
  });

  it('keeps a share id with "/" in one path segment', async () => {
    const error = await failureOf(fetchLiveSnapshot('ab/cd', 'x'.repeat(43), address));
    expect(lastRequest().url).toBe(`${service.origin}/api/live/shares/ab%2Fcd/snapshot`);
    // The service read one unknown share, not an unknown request path.
    expect(error).toMatchObject({ status: 404, message: 'This live share does not exist.' });
  });

  it('lets a missing answer fail with the platform error', async () => {
    const closed = { ...address, publicOrigin: 'http://127.0.0.1:9' };
    const error = await failureOf(fetchLiveSnapshot('0'.repeat(32), 'x'.repeat(43), closed));
    expect(error).toBeInstanceOf(TypeError);
    expect(error).not.toBeInstanceOf(LiveShareError);
  });
});
