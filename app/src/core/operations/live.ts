// Live sharing: the snapshot the desk publishes, how the service's answers
// are read and which refusals are permanent, and the publisher's rules: its
// recovery state, its session record read back from session storage, and
// the revision numbers of the states it publishes.
import type { LiveSnapshot } from '../../live/liveTypes';
import { callCore, type CoreCall } from '../door';
import type { Tournament } from '../types';

/** What the desk keeps about the one share it runs, as stored. */
export interface LiveShareSession {
  tournamentId: string;
  shareId: string;
  /** Authorises publishing and revoking; sent as the bearer credential. */
  publisherCapability: string;
  viewerUrl: string;
  /** As the service gave it; may not parse. */
  expiresAt: string;
  /** The highest revision the desk has assigned. */
  clientRevision: number;
  /** From the service's last answer to a create or a publish. */
  serverSequence: number;
  /** The last revision the service accepted. */
  publishedRevision?: number;
  /** The newest saved state not yet accepted, and that state's updatedAt. */
  pendingRevision?: number;
  pendingUpdatedAt?: string;
  /** The service refused the share for good. */
  terminal: boolean;
  lastPublishedAt?: string;
}

export interface LiveShareSessionState {
  expired: boolean;
  /** Not refused for good and not expired: the share may publish. */
  active: boolean;
}

export type LiveRecoveryState =
  | 'hidden'
  | 'offline-delay'
  | 'offline-visible'
  | 'reconnecting-delay'
  | 'retryable'
  | 'retrying'
  | 'terminal';

/** What happened to the share's publishing; each type reads only its own flag. */
export type LiveRecoveryEvent =
  | { type: 'terminal' }
  | { type: 'reset'; terminal?: boolean }
  | { type: 'offline-start' }
  | { type: 'offline-delay-elapsed' }
  | { type: 'online'; outstanding: boolean }
  | { type: 'retry-delay-elapsed'; outstanding: boolean }
  | { type: 'publish-started'; preserveVisible: boolean }
  | { type: 'publish-succeeded' }
  | { type: 'publish-failed'; online: boolean };

/** How the live recovery control shows one recovery state. */
export interface LiveRecoveryPresentation {
  visible: boolean;
  /** Shown to assistive technology. */
  exposed: boolean;
  /** Reachable with the Tab key. */
  focusable: boolean;
  /** Can be pressed. */
  actionable: boolean;
  busy: boolean;
  tone: 'amber' | 'red' | 'none';
  /** The accessible label and tooltip. */
  label: string;
  /** The polite status region's text; empty when there is nothing to say. */
  statusText: string;
}

/** The share panel's publishing status line. */
export interface LiveShareStatusLine {
  text: string;
  /** Drawn in the warning colour. */
  warning: boolean;
}

export interface AssignedLiveRevision {
  session: LiveShareSession;
  revision: number;
}

export interface AcceptedLivePublication {
  session: LiveShareSession;
  /** The session still waited for exactly the state this answer is for. */
  current: boolean;
}

/** The instant arguments, left out when not given so that the core reads its clock. */
function instants(members: { publishedAt?: string; now?: string }) {
  return Object.fromEntries(Object.entries(members).filter(([, value]) => value !== undefined));
}

export function liveOperations(call: CoreCall = callCore) {
  return {
    buildLiveSnapshot: (tournament: Tournament, publishedAt?: string, now?: string) =>
      call<LiveSnapshot>('buildLiveSnapshot', { tournament, ...instants({ publishedAt, now }) }),
    /** The compact text that is published and hashed. */
    serializeLiveSnapshot: (tournament: Tournament, publishedAt?: string, now?: string) =>
      call<string>('serializeLiveSnapshot', { tournament, ...instants({ publishedAt, now }) }),
    readLiveResponse: <T>(status: number, body: string) => call<T>('readLiveResponse', { status, body }),
    isPermanentLiveError: (status: number) => call<boolean>('isPermanentLiveError', { status }),

    nextLiveRecoveryState: (state: LiveRecoveryState, event: LiveRecoveryEvent) =>
      call<LiveRecoveryState>('nextLiveRecoveryState', { state, event }),
    liveRecoveryPresentation: (state: LiveRecoveryState) =>
      call<LiveRecoveryPresentation>('liveRecoveryPresentation', { state }),
    /** The status is the publisher's `LiveShareStatus`. */
    liveShareStatusLine: (status: string) => call<LiveShareStatusLine>('liveShareStatusLine', { status }),
    /** The stored text (null when nothing is stored) read back for one tournament. */
    loadLiveShareSession: (text: string | null, tournamentId: string) =>
      call<LiveShareSession | null>('loadLiveShareSession', { text, tournamentId }),
    liveShareSessionState: (session: LiveShareSession, now?: string) =>
      call<LiveShareSessionState>('liveShareSessionState', { session, ...instants({ now }) }),
    assignLiveRevision: (session: LiveShareSession, updatedAt: string) =>
      call<AssignedLiveRevision>('assignLiveRevision', { session, updatedAt }),
    isCurrentLivePublication: (session: LiveShareSession, revision: number, updatedAt: string) =>
      call<boolean>('isCurrentLivePublication', { session, revision, updatedAt }),
    acceptLivePublication: (
      session: LiveShareSession,
      revision: number,
      updatedAt: string,
      serverSequence: number,
      now?: string,
    ) =>
      call<AcceptedLivePublication>('acceptLivePublication', {
        session,
        revision,
        updatedAt,
        serverSequence,
        ...instants({ now }),
      }),
  };
}

export const live = liveOperations();
