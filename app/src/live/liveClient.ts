// The client of the live sharing service: the five requests and the reading
// of every answer. It keeps no state and never retries; the publisher and
// the viewer decide when to try again.
import { CoreError } from '../core/door';
import { deskLimits } from '../core/operations/deskRules';
import { live } from '../core/operations/live';
import {
  defaultLiveServiceAddress,
  liveRequestUrl,
  liveStreamUrl,
  shareSegment,
  type LiveServiceAddress,
} from './liveServiceAddress';
import { LiveShareError } from './liveShareError';
import type {
  CreatedLiveShare,
  FetchedLiveSnapshot,
  LiveShareCredentials,
  LiveSnapshot,
  LiveStreamMessage,
  PublishedLiveSnapshot,
} from './liveTypes';

export const VIEWER_SUBPROTOCOL_PREFIX = 'courtlark-viewer.';
const JSON_TYPE = 'application/json';

/** Lowercase hexadecimal SHA-256 of the UTF-8 bytes of a text. */
export async function sha256Hex(text: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

/**
 * The parsed body of a usable answer; otherwise a LiveShareError with the
 * service's sentence (or a fixed one) and the status. The rules are the
 * core's.
 */
export async function readLiveResponse<T = unknown>(response: Response): Promise<T> {
  const body = await response.text();
  try {
    return await live.readLiveResponse<T>(response.status, body);
  } catch (error) {
    if (error instanceof CoreError) {
      const status = typeof error.details.status === 'number' ? error.details.status : response.status;
      throw new LiveShareError(error.message, status);
    }
    throw error;
  }
}

/** A refusal that no retry can cure. */
export async function isPermanentLiveError(error: unknown): Promise<boolean> {
  if (!(error instanceof LiveShareError)) return false;
  return live.isPermanentLiveError(error.status);
}

function bearer(capability: string): string {
  return `Bearer ${capability}`;
}

export async function createLiveShare(
  snapshot: LiveSnapshot | string,
  address: LiveServiceAddress = defaultLiveServiceAddress(),
): Promise<CreatedLiveShare> {
  const text = typeof snapshot === 'string' ? snapshot : JSON.stringify(snapshot);
  const response = await fetch(liveRequestUrl('/shares', address), {
    method: 'POST',
    headers: { Accept: JSON_TYPE, 'Content-Type': JSON_TYPE },
    body: `{"initialSnapshot":${text}}`,
  });
  return readLiveResponse<CreatedLiveShare>(response);
}

/**
 * Sends one revision. The snapshot may be given as the compact text the core
 * serialised or as the document; either way the hash is taken of exactly the
 * text that forms the body's `snapshot` member.
 */
export async function publishLiveSnapshot(
  session: LiveShareCredentials,
  snapshot: LiveSnapshot | string,
  clientRevision: number,
  address: LiveServiceAddress = defaultLiveServiceAddress(),
): Promise<PublishedLiveSnapshot> {
  const text = typeof snapshot === 'string' ? snapshot : JSON.stringify(snapshot);
  const contentHash = await sha256Hex(text);
  const { liveSnapshotSchemaVersion } = await deskLimits();
  const body =
    `{"schemaVersion":${liveSnapshotSchemaVersion},"clientRevision":${JSON.stringify(clientRevision)},` +
    `"contentHash":"${contentHash}","snapshot":${text}}`;
  const response = await fetch(
    liveRequestUrl(`/shares/${shareSegment(session.shareId)}/snapshot`, address),
    {
      method: 'PUT',
      headers: {
        Accept: JSON_TYPE,
        'Content-Type': JSON_TYPE,
        Authorization: bearer(session.publisherCapability),
      },
      body,
    },
  );
  return readLiveResponse<PublishedLiveSnapshot>(response);
}

export async function fetchLiveSnapshot(
  shareId: string,
  viewerCapability: string,
  address: LiveServiceAddress = defaultLiveServiceAddress(),
): Promise<FetchedLiveSnapshot> {
  const response = await fetch(liveRequestUrl(`/shares/${shareSegment(shareId)}/snapshot`, address), {
    method: 'GET',
    cache: 'no-store',
    headers: { Accept: JSON_TYPE, Authorization: bearer(viewerCapability) },
  });
  return readLiveResponse<FetchedLiveSnapshot>(response);
}

/** Ends a share: no body and no Content-Type, but the answer must be JSON. */
export async function revokeLiveShare(
  session: LiveShareCredentials,
  address: LiveServiceAddress = defaultLiveServiceAddress(),
): Promise<unknown> {
  const response = await fetch(
    liveRequestUrl(`/shares/${shareSegment(session.shareId)}/revoke`, address),
    {
      method: 'POST',
      headers: { Accept: JSON_TYPE, Authorization: bearer(session.publisherCapability) },
    },
  );
  return readLiveResponse(response);
}

/** The platform's WebSocket, or another with the same shape (tests). */
export type WebSocketConstructor = new (url: string, protocols?: string | string[]) => WebSocket;

/** Opens a share's stream; the viewer capability travels as the subprotocol. */
export function openLiveStream(
  shareId: string,
  viewerCapability: string,
  address: LiveServiceAddress = defaultLiveServiceAddress(),
  WebSocketImpl: WebSocketConstructor = globalThis.WebSocket,
): WebSocket {
  return new WebSocketImpl(liveStreamUrl(shareId, address), [
    `${VIEWER_SUBPROTOCOL_PREFIX}${viewerCapability}`,
  ]);
}

/** A stream frame as a message, or null for frames the client ignores. */
export function readLiveStreamMessage(data: unknown): LiveStreamMessage | null {
  if (typeof data !== 'string') return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(data);
  } catch {
    return null;
  }
  if (typeof parsed !== 'object' || parsed === null) return null;
  const message = parsed as { type?: unknown; sequence?: unknown };
  if (message.type === 'snapshot_updated') {
    return typeof message.sequence === 'number'
      ? { type: 'snapshot_updated', sequence: message.sequence }
      : null;
  }
  if (message.type === 'share_revoked' || message.type === 'share_expired') {
    return { type: message.type };
  }
  return null;
}
