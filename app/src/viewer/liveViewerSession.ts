// A spectator's connection to one share: the first fetch of the snapshot,
// the stream that announces newer ones, fetching each announced snapshot in
// sequence order, reconnecting with growing delays when the stream breaks,
// the spectator's retry, and when the header's refresh control shows.
//
// Everything runs on the page's one thread, but the steps wait on the network
// and on the core, so a few marks keep them apart: at most one update fetch
// runs (later announcements only raise the highest announced sequence), at
// most one reconnect is scheduled, a manual retry suppresses the reconnect
// that closing the old stream would schedule, and only the current stream's
// events count. Once the page is gone nothing changes any more.
//
// The rules (which link is valid, how long each reconnect waits, when the
// refresh control shows) are the core's; this file decides when to ask.
import { batch, signal, type ReadonlySignal } from '@preact/signals';
import {
  LIVE_VIEWER_STATES,
  type LiveViewerOperations,
  type LiveViewerState,
  type RefreshControlVisibility,
  type ViewerLink,
} from '../core/operations/liveViewer';
import { readLiveStreamMessage } from '../live/liveClient';
import { LiveShareError } from '../live/liveShareError';
import type { FetchedLiveSnapshot, LiveSnapshot } from '../live/liveTypes';
import { REFRESH_CONTROL_DELAY_MS, VIEWER_TEXT } from './viewerTexts';

/** The part of a WebSocket the viewer uses. */
export interface LiveStream {
  addEventListener(type: string, listener: (event: { data?: unknown }) => void): void;
  close(): void;
}

export interface LiveViewerTimers {
  setTimeout(callback: () => void, milliseconds: number): unknown;
  clearTimeout(handle: unknown): void;
}

export interface LiveViewerDependencies {
  fetchSnapshot(shareId: string, capability: string): Promise<FetchedLiveSnapshot>;
  /** May throw when the stream cannot even be created. */
  openStream(shareId: string, capability: string): LiveStream;
  rules: Pick<LiveViewerOperations, 'parseViewerLink' | 'liveReconnectDelay' | 'liveRefreshControlVisibility'>;
  timers?: LiveViewerTimers;
}

/** The service's status for a share that has expired or been revoked. */
const GONE_STATUS = 410;

const platformTimers: LiveViewerTimers = {
  setTimeout: (callback, milliseconds) => globalThis.setTimeout(callback, milliseconds),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
};

function isFinal(state: LiveViewerState): boolean {
  return state === 'expired' || state === 'revoked';
}

/** A reconnect waiting for its delay; cancelled before its timer is set, too. */
interface PendingReconnect {
  handle?: unknown;
  cancelled: boolean;
}

export class LiveViewerSession {
  private readonly stateSignal = signal<LiveViewerState>('loading');
  private readonly snapshotSignal = signal<LiveSnapshot | null>(null);
  private readonly messageSignal = signal('');
  private readonly refreshVisibleSignal = signal(false);
  private readonly retryingSignal = signal(false);

  readonly state: ReadonlySignal<LiveViewerState> = this.stateSignal;
  readonly snapshot: ReadonlySignal<LiveSnapshot | null> = this.snapshotSignal;
  /** The viewer message: a sentence, or empty. */
  readonly message: ReadonlySignal<string> = this.messageSignal;
  readonly refreshVisible: ReadonlySignal<boolean> = this.refreshVisibleSignal;
  /** A manual retry is running. */
  readonly retrying: ReadonlySignal<boolean> = this.retryingSignal;

  private readonly timers: LiveViewerTimers;
  private link: ViewerLink = { shareId: '', capability: '', valid: false };
  private lastAppliedSequence = 0;
  private highestAnnouncedSequence = 0;
  private stream: LiveStream | undefined;
  private streamOpen = false;
  private reconnect: PendingReconnect | undefined;
  private reconnectAttempts = 0;
  private updateFetchRunning = false;
  private gone = false;
  private refreshTimer: unknown;
  private readonly refreshVisibility = new Map<LiveViewerState, RefreshControlVisibility>();

  constructor(private readonly dependencies: LiveViewerDependencies) {
    this.timers = dependencies.timers ?? platformTimers;
  }

  /** Reads the link and, when it is valid, fetches the snapshot and opens the stream. */
  async start(search: string, hash: string): Promise<void> {
    const [link] = await Promise.all([
      this.dependencies.rules.parseViewerLink(search, hash),
      this.learnRefreshVisibilities(),
    ]);
    this.link = link;
    if (this.gone) return;
    if (!link.shareId || !link.capability) {
      this.change('error', VIEWER_TEXT.invalidLink);
      return;
    }
    await this.fetchSnapshot(true);
    if (this.gone || isFinal(this.state.peek())) return;
    this.openStream();
  }

  /** The refresh control and the "Retry connection" button; an invalid link stays invalid. */
  async retry(): Promise<void> {
    if (isFinal(this.state.peek()) || this.retrying.peek() || this.gone || !this.link.valid) return;
    this.retryingSignal.value = true;
    this.cancelReconnect();
    this.reconnectAttempts = 0;
    this.discardStream();
    await this.fetchSnapshot(true);
    if (!this.gone && !isFinal(this.state.peek())) this.openStream();
    this.retryingSignal.value = false;
  }

  /** The page went away: nothing more is fetched, opened or shown. */
  dispose(): void {
    this.gone = true;
    this.cancelReconnect();
    this.cancelRefreshShow();
    this.refreshVisibleSignal.value = false;
    this.discardStream();
  }

  /** Fetches the newest snapshot; true when it arrived. */
  private async fetchSnapshot(showLoading: boolean): Promise<boolean> {
    if (showLoading && !this.snapshot.peek()) this.change('loading');
    let fetched: FetchedLiveSnapshot;
    try {
      fetched = await this.dependencies.fetchSnapshot(this.link.shareId, this.link.capability);
    } catch (error) {
      if (!this.gone) this.fetchFailed(error);
      return false;
    }
    if (this.gone) return false;
    this.lastAppliedSequence = Math.max(this.lastAppliedSequence, fetched.serverSequence);
    batch(() => {
      this.snapshotSignal.value = fetched.snapshot;
      this.change('live', '');
    });
    return true;
  }

  private fetchFailed(error: unknown): void {
    const message = error instanceof Error ? error.message : '';
    if (error instanceof LiveShareError && error.status === GONE_STATUS) {
      this.change(message.toLowerCase().includes('revok') ? 'revoked' : 'expired', message);
    } else if (this.snapshot.peek()) {
      this.change('disconnected', VIEWER_TEXT.interrupted);
    } else {
      this.change('error', message || VIEWER_TEXT.notAvailable);
    }
  }

  private openStream(): void {
    if (this.gone || isFinal(this.state.peek())) return;
    this.discardStream();
    this.change(this.snapshot.peek() ? 'reconnecting' : 'loading');
    let stream: LiveStream;
    try {
      stream = this.dependencies.openStream(this.link.shareId, this.link.capability);
    } catch {
      this.scheduleReconnect();
      return;
    }
    this.stream = stream;
    stream.addEventListener('open', () => this.streamOpened(stream));
    stream.addEventListener('message', (event) => this.streamMessage(stream, event.data));
    stream.addEventListener('close', () => this.streamClosed(stream));
    stream.addEventListener('error', () => this.streamFailed(stream));
  }

  /** Forgets the current stream and closes it; its late events change nothing. */
  private discardStream(): void {
    const stream = this.stream;
    this.stream = undefined;
    this.streamOpen = false;
    stream?.close();
  }

  private streamOpened(stream: LiveStream): void {
    if (stream !== this.stream || this.gone) return;
    this.streamOpen = true;
    this.reconnectAttempts = 0;
    if (this.snapshot.peek()) this.change('live');
  }

  private streamMessage(stream: LiveStream, data: unknown): void {
    if (stream !== this.stream || this.gone) return;
    const message = readLiveStreamMessage(data);
    if (!message) return;
    if (message.type === 'share_revoked') {
      this.change('revoked', VIEWER_TEXT.sharingEnded);
      this.closeStream();
    } else if (message.type === 'share_expired') {
      this.change('expired', VIEWER_TEXT.shareExpired);
      this.closeStream();
    } else if (message.sequence > this.lastAppliedSequence) {
      this.highestAnnouncedSequence = Math.max(this.highestAnnouncedSequence, message.sequence);
      void this.applyUpdate(message.sequence);
    }
  }

  private streamClosed(stream: LiveStream): void {
    if (stream !== this.stream) return;
    this.stream = undefined;
    this.streamOpen = false;
    if (this.retrying.peek() || this.gone || isFinal(this.state.peek())) return;
    this.scheduleReconnect();
  }

  private streamFailed(stream: LiveStream): void {
    if (stream !== this.stream || this.gone) return;
    if (this.snapshot.peek() && !isFinal(this.state.peek())) this.change('disconnected');
  }

  /** Closes the current stream but keeps it current, so that its close event is heard. */
  private closeStream(): void {
    this.stream?.close();
  }

  /** Fetches the announced snapshot; announcements meanwhile are fetched after it. */
  private async applyUpdate(sequence: number): Promise<void> {
    if (this.updateFetchRunning || this.gone) return;
    this.updateFetchRunning = true;
    if (sequence !== this.lastAppliedSequence + 1) this.change(this.snapshot.peek() ? 'reconnecting' : 'loading');
    const fetched = await this.fetchSnapshot(false);
    this.updateFetchRunning = false;
    if (this.gone) return;
    if (!fetched) {
      if (this.streamOpen) this.closeStream();
      return;
    }
    if (this.highestAnnouncedSequence > this.lastAppliedSequence) {
      await this.applyUpdate(this.highestAnnouncedSequence);
    }
  }

  private scheduleReconnect(): void {
    if (this.gone || isFinal(this.state.peek()) || this.reconnect) return;
    if (this.snapshot.peek()) this.change('reconnecting', VIEWER_TEXT.reconnecting);
    else this.change('error', VIEWER_TEXT.unableToConnect);
    const pending: PendingReconnect = { cancelled: false };
    this.reconnect = pending;
    void this.dependencies.rules.liveReconnectDelay(this.reconnectAttempts).then(
      (delay) => {
        if (pending.cancelled) return;
        pending.handle = this.timers.setTimeout(() => void this.reconnectNow(pending), delay);
      },
      () => {
        // Without the core's delay there is nothing to wait for: the spectator's retry remains.
        if (this.reconnect === pending) this.reconnect = undefined;
      },
    );
  }

  private async reconnectNow(pending: PendingReconnect): Promise<void> {
    if (pending.cancelled || this.reconnect !== pending) return;
    this.reconnect = undefined;
    this.reconnectAttempts += 1;
    const fetched = await this.fetchSnapshot(false);
    if (this.gone || this.retrying.peek()) return;
    if (fetched || this.snapshot.peek()) this.openStream();
    else this.scheduleReconnect();
  }

  private cancelReconnect(): void {
    const pending = this.reconnect;
    this.reconnect = undefined;
    if (!pending) return;
    pending.cancelled = true;
    if (pending.handle !== undefined) this.timers.clearTimeout(pending.handle);
  }

  /** Moves to a state, with a new message when one is given. */
  private change(state: LiveViewerState, message?: string): void {
    batch(() => {
      if (message !== undefined) this.messageSignal.value = message;
      if (this.stateSignal.peek() === state) return;
      this.stateSignal.value = state;
      this.stateChanged(state);
    });
  }

  /** The core's answer for every state, asked once, so that each change is followed at once. */
  private async learnRefreshVisibilities(): Promise<void> {
    const answers = await Promise.all(
      LIVE_VIEWER_STATES.map((state) => this.dependencies.rules.liveRefreshControlVisibility(state)),
    );
    LIVE_VIEWER_STATES.forEach((state, index) => this.refreshVisibility.set(state, answers[index] ?? 'hidden'));
  }

  /**
   * The refresh control follows each change of state: hidden, shown at once,
   * or shown once the trouble has lasted the refresh control delay. Moving
   * between two troubled states keeps the wait already running (or the
   * control already shown), so the control appears that long after the
   * trouble began however often the reconnects flip the state.
   */
  private stateChanged(state: LiveViewerState): void {
    const visibility = this.refreshVisibility.get(state) ?? 'hidden';
    if (visibility !== 'later') {
      this.cancelRefreshShow();
      this.refreshVisibleSignal.value = visibility === 'shown';
      return;
    }
    if (this.refreshVisible.peek() || this.refreshTimer !== undefined) return;
    this.refreshTimer = this.timers.setTimeout(() => {
      this.refreshTimer = undefined;
      const now = this.refreshVisibility.get(this.state.peek());
      if (!this.gone && now === 'later') this.refreshVisibleSignal.value = true;
    }, REFRESH_CONTROL_DELAY_MS);
  }

  private cancelRefreshShow(): void {
    if (this.refreshTimer === undefined) return;
    this.timers.clearTimeout(this.refreshTimer);
    this.refreshTimer = undefined;
  }
}
