// The desk's side of live score sharing. The director starts a share of the
// open tournament; from then on every successful save is given the next
// revision and queued, and the newest queued state is sent to the live
// sharing service, one publication at a time. Publishing never holds up the
// director: when the service cannot be reached the newest state waits (its
// revision is kept in session storage, so a reload resends it) and goes out
// with the next save, when the connection returns, or on the director's
// retry. The share panel and the recovery control read this publisher's
// signals and call its operations.
//
// Every rule about the session, its revisions and the recovery state is the
// core's; this file decides only when to ask, and keeps the state.
//
// Requests are overtaken by what the director does meanwhile, so three
// guards keep a late answer from acting on a changed situation: the share
// generation (moved when a share is started or ended and when a tournament
// is opened, closed or deleted; every asynchronous step and both delays
// check it), the share id of the answered request, and, for publications,
// whether the answer is for the state the session still waits for.
import { batch, signal, type ReadonlySignal } from '@preact/signals';
import { sealRecord } from '../../core/door';
import {
  live,
  type AcceptedLivePublication,
  type LiveRecoveryEvent,
  type LiveRecoveryState,
  type LiveShareSession,
} from '../../core/operations/live';
import type { Tournament } from '../../core/types';
import type { LiveShareHooks } from '../../session/liveHooks';
import {
  createLiveShare,
  isPermanentLiveError,
  publishLiveSnapshot,
  revokeLiveShare,
} from '../liveClient';
import { LiveShareError } from '../liveShareError';
import type { CreatedLiveShare, LiveShareCredentials, PublishedLiveSnapshot } from '../liveTypes';
import { LiveShareSessionStore, type SessionStorageSource } from './liveShareSessionStore';
import { LIVE_OFFLINE_DELAY_MS, LIVE_RETRY_DELAY_MS, LIVE_SHARE_TEXT } from './liveShareTexts';
import { SerialSteps } from './serialSteps';

export type LiveShareStatus = 'idle' | 'creating' | 'live' | 'publishing' | 'offline' | 'error' | 'expired';

/** "manual": the director's retry; "automatic": the connection came back. */
export type LivePublishTrigger = 'manual' | 'automatic';

/** The requests to the live sharing service; snapshots go as the core's compact text. */
export interface LiveShareService {
  createLiveShare(snapshot: string): Promise<CreatedLiveShare>;
  publishLiveSnapshot(
    session: LiveShareCredentials,
    snapshot: string,
    clientRevision: number,
  ): Promise<PublishedLiveSnapshot>;
  revokeLiveShare(session: LiveShareCredentials): Promise<unknown>;
  /** A refusal that no retry can cure. */
  isPermanentLiveError(error: unknown): Promise<boolean>;
}

export const liveShareService: LiveShareService = {
  createLiveShare: (snapshot) => createLiveShare(snapshot),
  publishLiveSnapshot: (session, snapshot, clientRevision) =>
    publishLiveSnapshot(session, snapshot, clientRevision),
  revokeLiveShare: (session) => revokeLiveShare(session),
  isPermanentLiveError,
};

export interface LiveShareTimers {
  setTimeout(callback: () => void, milliseconds: number): unknown;
  clearTimeout(handle: unknown): void;
}

/** The platform's timers, looked up at each use. */
const platformTimers: LiveShareTimers = {
  setTimeout: (callback, milliseconds) => globalThis.setTimeout(callback, milliseconds),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export interface LiveSharePublisherDependencies {
  /** The desk's open tournament, as it is now. */
  openTournament(): Tournament | undefined;
  /** Resolves once every save queued so far, and any queued meanwhile, has run. */
  settled(): Promise<void>;
  /** A yes/no question to the director. */
  ask(question: string): boolean | Promise<boolean>;
  /** A success notice of the frame. */
  showNotice(text: string): void;
  /** The platform's online state when the desk starts. */
  online: boolean;
  service?: LiveShareService;
  now?: () => Date;
  timers?: LiveShareTimers;
  sessionStorage?: SessionStorageSource;
}

/** The newest saved state waiting to be sent, and its revision. */
interface PendingPublish {
  tournament: Tournament;
  clientRevision: number;
}

/** One publication under way, with what its answer is checked against. */
interface Publication {
  job: PendingPublish;
  session: LiveShareSession;
  generation: number;
}

type PublicationOutcome = { accepted: PublishedLiveSnapshot } | { failure: unknown };

/** The service's status for a share that has expired or been revoked. */
const GONE_STATUS = 410;

/**
 * A saved state that nothing can change any more. The desk's saved records
 * are sealed and never changed in place, so one is kept as it is, and the
 * core reuses the text the save already wrote; anything else is copied and
 * sealed.
 */
function detachedCopy(tournament: Tournament): Tournament {
  if (Object.isFrozen(tournament)) return tournament;
  return sealRecord(structuredClone(tournament));
}

function isRetryState(state: LiveRecoveryState): boolean {
  return state === 'retryable' || state === 'retrying';
}

/** The failure's own sentence, or the fixed text when it carries none. */
function failureMessage(error: unknown, fallback: string): string {
  return error instanceof Error && error.message !== '' ? error.message : fallback;
}

export class LiveSharePublisher implements LiveShareHooks {
  private readonly sessionSignal = signal<LiveShareSession | undefined>(undefined);
  private readonly statusSignal = signal<LiveShareStatus>('idle');
  private readonly messageSignal = signal('');
  private readonly busySignal = signal(false);
  private readonly recoverySignal = signal<LiveRecoveryState>('hidden');
  private readonly viewerLinkSignal = signal('');
  private readonly panelOpenSignal = signal(false);

  /** The running share, or none. */
  readonly session: ReadonlySignal<LiveShareSession | undefined> = this.sessionSignal;
  readonly status: ReadonlySignal<LiveShareStatus> = this.statusSignal;
  /** A sentence for the share panel; empty when there is nothing to say. */
  readonly message: ReadonlySignal<string> = this.messageSignal;
  /** A share is being created or ended. */
  readonly busy: ReadonlySignal<boolean> = this.busySignal;
  /** What the live recovery control shows. */
  readonly recovery: ReadonlySignal<LiveRecoveryState> = this.recoverySignal;
  /** The link whose QR code the share panel shows; empty when the code is cleared. */
  readonly viewerLink: ReadonlySignal<string> = this.viewerLinkSignal;
  readonly panelOpen: ReadonlySignal<boolean> = this.panelOpenSignal;

  private readonly service: LiveShareService;
  private readonly now: () => Date;
  private readonly timers: LiveShareTimers;
  private readonly store: LiveShareSessionStore;
  private readonly steps = new SerialSteps();

  private online: boolean;
  /** The one timer slot, shared by the offline delay and the retry delay. */
  private timer: unknown;
  private shareGeneration = 0;
  private waiting: PendingPublish | undefined;
  private loop: Promise<void> | undefined;
  private attemptInProgress = false;
  /** Which start or end of a share set busy; only that one clears it. */
  private busyOwner = 0;
  private underWay = 0;
  private idleWaiters: Array<() => void> = [];

  constructor(private readonly dependencies: LiveSharePublisherDependencies) {
    this.online = dependencies.online;
    this.service = dependencies.service ?? liveShareService;
    this.now = dependencies.now ?? (() => new Date());
    this.timers = dependencies.timers ?? platformTimers;
    this.store = new LiveShareSessionStore(dependencies.sessionStorage);
  }

  // ---- what the frame tells the publisher -----------------------------------

  tournamentOpened(tournament: Tournament): void {
    this.background(() => this.steps.run(() => this.continueStoredShare(tournament)));
  }

  /** Back to the list: the stored record stays, so reopening continues the share. */
  tournamentClosed(): void {
    this.background(() =>
      this.steps.run(() => {
        this.shareGeneration += 1;
        this.clearTimer();
        this.waiting = undefined;
        batch(() => {
          this.panelOpenSignal.value = false;
          this.sessionSignal.value = undefined;
          this.statusSignal.value = 'idle';
          this.recoverySignal.value = 'hidden';
        });
      }),
    );
  }

  /**
   * After the open tournament was deleted: its share is forgotten, not
   * revoked; it stops receiving updates. A stored record of another
   * tournament stays.
   */
  tournamentDeleted(tournamentId: string): void {
    this.background(() =>
      this.steps.run(async () => {
        this.shareGeneration += 1;
        this.clearTimer();
        const held = this.sessionSignal.peek();
        if (held?.tournamentId === tournamentId || (await this.store.belongsTo(tournamentId))) {
          this.store.clear();
        }
        this.waiting = undefined;
        batch(() => {
          this.sessionSignal.value = undefined;
          this.statusSignal.value = 'idle';
          this.panelOpenSignal.value = false;
          this.recoverySignal.value = 'hidden';
        });
      }),
    );
  }

  /** After every successful save, with the tournament exactly as saved. */
  queuePublish(tournament: Tournament): void {
    this.background(() => this.steps.run(() => this.queueSavedState(tournament)));
  }

  connectivityChanged(online: boolean): void {
    this.background(() =>
      this.steps.run(async () => {
        this.online = online;
        this.clearTimer();
        if (online) await this.handleOnline();
        else if (await this.isActive()) await this.goOffline();
        else this.recoverySignal.value = 'hidden';
      }),
    );
  }

  // ---- the director's operations --------------------------------------------

  /** The share trigger and "Try again": shows the running share, or starts a new one. */
  startSharing(): Promise<void> {
    return this.track(this.beginShare());
  }

  /** Sends the newest saved state now, if any waits. */
  publishNow(trigger: LivePublishTrigger): Promise<void> {
    return this.track(this.attemptPublish(trigger));
  }

  /** "End sharing": asks, then revokes the share on the service. */
  endSharing(): Promise<void> {
    return this.track(this.endShare());
  }

  /** The panel's close button, backdrop and Escape key: the share goes on. */
  closePanel(): void {
    this.panelOpenSignal.value = false;
  }

  /** The panel could not draw the QR code of this link. */
  qrCodeFailed(link: string): void {
    if (this.sessionSignal.peek()?.viewerUrl === link) {
      this.messageSignal.value = LIVE_SHARE_TEXT.couldNotDrawQrCode;
    }
  }

  /** Resolves once nothing the publisher started is under way. */
  whenIdle(): Promise<void> {
    if (this.underWay === 0) return Promise.resolve();
    return new Promise((resolve) => this.idleWaiters.push(resolve));
  }

  // ---- opening a tournament ---------------------------------------------------

  private async continueStoredShare(tournament: Tournament): Promise<void> {
    this.shareGeneration += 1;
    this.clearTimer();
    this.waiting = undefined;
    const session = await this.store.load(tournament.id);
    const state = session ? await this.sessionState(session) : undefined;
    let status: LiveShareStatus = 'idle';
    if (session && state) status = state.expired ? 'expired' : session.terminal ? 'error' : 'live';
    batch(() => {
      this.sessionSignal.value = session;
      this.statusSignal.value = status;
      this.messageSignal.value = '';
      this.recoverySignal.value = 'hidden';
      this.viewerLinkSignal.value = '';
    });
    if (!session || !state?.active) return;
    if (!this.online) {
      await this.goOffline();
      return;
    }
    if (session.pendingRevision === undefined) return;
    await this.restorePendingPublish(tournament);
    if (await this.hasOutstandingWork()) await this.handleOnline();
  }

  // ---- starting and ending a share --------------------------------------------

  private async beginShare(): Promise<void> {
    const begun = await this.steps.run(async () => {
      const open = this.dependencies.openTournament();
      if (!open) return undefined;
      this.panelOpenSignal.value = true;
      const running = this.sessionSignal.peek();
      if (running && !running.terminal && !(await this.sessionState(running)).expired) {
        this.viewerLinkSignal.value = running.viewerUrl;
        return undefined;
      }
      // A new share. The old record, of whichever tournament, is dropped
      // without revoking it: one window shares one tournament at a time.
      this.shareGeneration += 1;
      this.clearTimer();
      this.waiting = undefined;
      this.store.clear();
      const busy = this.beginBusy();
      batch(() => {
        this.recoverySignal.value = 'hidden';
        this.sessionSignal.value = undefined;
        this.viewerLinkSignal.value = '';
        this.statusSignal.value = 'creating';
        this.messageSignal.value = '';
      });
      return { tournamentId: open.id, generation: this.shareGeneration, busy };
    });
    if (!begun) return;
    const stillWanted = (): Tournament | undefined => {
      const open = this.dependencies.openTournament();
      const wanted = open?.id === begun.tournamentId && begun.generation === this.shareGeneration;
      return wanted ? open : undefined;
    };
    try {
      await this.dependencies.settled();
      const open = stillWanted();
      if (!open) return;
      const snapshot = await live.serializeLiveSnapshot(open, undefined, this.nowText());
      const created = await this.service.createLiveShare(snapshot);
      await this.steps.run(async () => {
        if (!stillWanted()) return;
        const session: LiveShareSession = {
          tournamentId: begun.tournamentId,
          shareId: created.shareId,
          publisherCapability: created.publisherCapability,
          viewerUrl: created.viewerUrl,
          expiresAt: created.expiresAt,
          clientRevision: 1,
          serverSequence: created.serverSequence,
          publishedRevision: 1,
          terminal: false,
          lastPublishedAt: this.nowText(),
        };
        // The core refuses a session the service's answer left incomplete.
        await this.sessionState(session);
        this.keepSession(session);
        await this.recover({ type: 'reset' });
        batch(() => {
          this.statusSignal.value = 'live';
          this.viewerLinkSignal.value = session.viewerUrl;
        });
      });
    } catch (error) {
      await this.steps.run(() => {
        if (begun.generation !== this.shareGeneration) return;
        batch(() => {
          this.statusSignal.value = 'error';
          this.messageSignal.value = failureMessage(error, LIVE_SHARE_TEXT.couldNotStart);
        });
      });
    } finally {
      this.endBusy(begun.busy);
    }
  }

  private async endShare(): Promise<void> {
    if (!this.sessionSignal.peek()) return;
    if (!(await this.dependencies.ask(LIVE_SHARE_TEXT.endQuestion))) return;
    const begun = await this.steps.run(() => {
      const session = this.sessionSignal.peek();
      if (!session) return undefined;
      this.clearTimer();
      return { session, generation: this.shareGeneration, busy: this.beginBusy() };
    });
    if (!begun) return;
    const overtaken = () =>
      begun.generation !== this.shareGeneration ||
      this.sessionSignal.peek()?.shareId !== begun.session.shareId;
    try {
      await this.service.revokeLiveShare(begun.session);
      await this.steps.run(() => {
        if (overtaken()) return;
        this.shareGeneration += 1;
        this.clearTimer();
        this.store.clear();
        this.waiting = undefined;
        batch(() => {
          this.sessionSignal.value = undefined;
          this.recoverySignal.value = 'hidden';
          this.statusSignal.value = 'idle';
          this.panelOpenSignal.value = false;
        });
        this.dependencies.showNotice(LIVE_SHARE_TEXT.ended);
      });
    } catch (error) {
      // The share, its session and the panel stay.
      await this.steps.run(() => {
        if (overtaken()) return;
        batch(() => {
          this.messageSignal.value = failureMessage(error, LIVE_SHARE_TEXT.couldNotEnd);
          this.statusSignal.value = 'error';
        });
      });
    } finally {
      this.endBusy(begun.busy);
    }
  }

  // ---- queuing saved states ------------------------------------------------------

  /** Gives a saved state of the shared tournament its revision and queues it. */
  private async queueSavedState(tournament: Tournament): Promise<void> {
    const session = this.sessionSignal.peek();
    if (!session || session.tournamentId !== tournament.id || !(await this.isActive())) return;
    // Numbered and stored before anything is sent, so a reload resends it.
    const assigned = await live.assignLiveRevision(session, tournament.updatedAt);
    this.keepSession(assigned.session);
    this.waiting = { tournament: detachedCopy(tournament), clientRevision: assigned.revision };
    if (this.online) {
      await this.recover({ type: 'online', outstanding: true });
      this.startRetryDelay();
      this.background(() => this.runPublishLoop());
    } else {
      await this.goOffline();
    }
  }

  /**
   * Queues again the state the session still waits for: under its own
   * revision when the open tournament is that state (as after a reload),
   * else the open tournament under a new one.
   */
  private async restorePendingPublish(open: Tournament | undefined): Promise<void> {
    const session = this.sessionSignal.peek();
    if (!open || !session || session.tournamentId !== open.id || this.waiting) return;
    if (session.pendingRevision === undefined || !(await this.isActive())) return;
    if (session.pendingUpdatedAt === open.updatedAt) {
      this.waiting = { tournament: detachedCopy(open), clientRevision: session.pendingRevision };
    } else {
      await this.queueSavedState(open);
    }
  }

  private async attemptPublish(trigger: LivePublishTrigger): Promise<void> {
    const generation = await this.steps.run(async () => {
      if (!this.dependencies.openTournament() || !this.online || this.attemptInProgress) return undefined;
      if (!(await this.isActive())) return undefined;
      const preserveVisible = trigger === 'manual' || isRetryState(this.recoverySignal.peek());
      await this.recover({ type: 'publish-started', preserveVisible });
      this.attemptInProgress = true;
      return this.shareGeneration;
    });
    if (generation === undefined) return;
    try {
      await this.dependencies.settled();
      const send = await this.steps.run(async () => {
        const open = this.dependencies.openTournament();
        if (generation !== this.shareGeneration || !open || !(await this.isActive())) return false;
        await this.restorePendingPublish(open);
        if (!this.waiting && this.statusSignal.peek() === 'offline') await this.queueSavedState(open);
        return this.waiting !== undefined && this.online;
      });
      if (send) await this.runPublishLoop();
    } finally {
      this.attemptInProgress = false;
    }
  }

  // ---- the publish loop ------------------------------------------------------------

  /** Starts the one loop, or gives the one already running. */
  private runPublishLoop(): Promise<void> {
    this.loop ??= this.track(this.publishLoop());
    return this.loop;
  }

  private async publishLoop(): Promise<void> {
    try {
      for (;;) {
        const next = await this.steps.run(() => this.takeWaitingJob());
        if (next === 'stop') return;
        if (next === 'skip') continue;
        const outcome = await this.send(next);
        await this.steps.run(() =>
          'accepted' in outcome
            ? this.publicationAccepted(next, outcome.accepted)
            : this.publicationFailed(next, outcome.failure),
        );
      }
    } catch (error) {
      // A step failed before the loop could end itself.
      this.loop = undefined;
      throw error;
    }
  }

  /**
   * Takes the waiting job. The loop ends in the same step that finds nothing
   * waiting, so a job queued a moment later starts a new loop.
   */
  private async takeWaitingJob(): Promise<Publication | 'skip' | 'stop'> {
    const job = this.waiting;
    if (!job) {
      this.loop = undefined;
      return 'stop';
    }
    this.waiting = undefined;
    const session = this.sessionSignal.peek();
    if (!session || session.tournamentId !== job.tournament.id || session.terminal) return 'skip';
    // A state queued again while it was being sent (a reload's or a retry's
    // job overlapping the running publication) and since accepted: sending
    // it once more could only be answered as not current, which would leave
    // the status at "publishing" with nothing left to send.
    const { clientRevision, tournament } = job;
    if (!(await live.isCurrentLivePublication(session, clientRevision, tournament.updatedAt))) return 'skip';
    if (!this.online) {
      // The session's pending revision remains; the job is rebuilt from it later.
      await this.goOffline();
      this.loop = undefined;
      return 'stop';
    }
    this.statusSignal.value = 'publishing';
    return { job, session, generation: this.shareGeneration };
  }

  private async send(publication: Publication): Promise<PublicationOutcome> {
    const { job, session } = publication;
    try {
      const snapshot = await live.serializeLiveSnapshot(job.tournament, undefined, this.nowText());
      return { accepted: await this.service.publishLiveSnapshot(session, snapshot, job.clientRevision) };
    } catch (failure) {
      return { failure };
    }
  }

  /** The answer no longer concerns the share as it is. */
  private overtaken(publication: Publication): boolean {
    return (
      publication.generation !== this.shareGeneration ||
      this.sessionSignal.peek()?.shareId !== publication.session.shareId
    );
  }

  private async publicationAccepted(publication: Publication, answer: PublishedLiveSnapshot): Promise<void> {
    const session = this.sessionSignal.peek();
    if (!session || this.overtaken(publication)) return;
    const { job } = publication;
    let accepted: AcceptedLivePublication;
    try {
      accepted = await live.acceptLivePublication(
        session,
        job.clientRevision,
        job.tournament.updatedAt,
        answer.serverSequence,
        this.nowText(),
      );
    } catch (error) {
      // An answer without a usable sequence number tells nothing.
      await this.publicationFailed(publication, error);
      return;
    }
    this.keepSession(accepted.session);
    // Not current: a newer state waits, and the status stays "publishing".
    if (!accepted.current) return;
    batch(() => {
      this.statusSignal.value = 'live';
      this.messageSignal.value = '';
    });
    this.clearTimer();
    await this.recover({ type: 'publish-succeeded' });
  }

  private async publicationFailed(publication: Publication, failure: unknown): Promise<void> {
    const session = this.sessionSignal.peek();
    if (!session || this.overtaken(publication)) return;
    const { job } = publication;
    if (!(await live.isCurrentLivePublication(session, job.clientRevision, job.tournament.updatedAt))) return;
    if (await this.service.isPermanentLiveError(failure)) {
      await this.markShareTerminal(failure, publication.generation);
      return;
    }
    batch(() => {
      this.statusSignal.value = 'offline';
      this.messageSignal.value = LIVE_SHARE_TEXT.savedLocally;
    });
    // No timer retries: the next save, the connection's return or the director does.
    if (await this.isActive()) {
      this.clearTimer();
      await this.recover({ type: 'publish-failed', online: this.online });
    }
  }

  /** The service refused the share for good: nothing more is published for it. */
  private async markShareTerminal(error: unknown, generation: number): Promise<void> {
    const session = this.sessionSignal.peek();
    if (generation !== this.shareGeneration || !session) return;
    this.keepSession({ ...session, terminal: true });
    this.waiting = undefined;
    this.clearTimer();
    await this.recover({ type: 'terminal' });
    const gone = error instanceof LiveShareError && error.status === GONE_STATUS;
    batch(() => {
      this.statusSignal.value = gone ? 'expired' : 'error';
      this.messageSignal.value = gone ? LIVE_SHARE_TEXT.shareNoLongerActive : LIVE_SHARE_TEXT.needsAttention;
    });
  }

  // ---- connection and delays ---------------------------------------------------------

  private async handleOnline(): Promise<void> {
    if (!(await this.hasOutstandingWork())) {
      this.clearTimer();
      await this.recover({ type: 'online', outstanding: false });
      return;
    }
    const wasRetrying = isRetryState(this.recoverySignal.peek());
    await this.recover({ type: 'online', outstanding: true });
    if (!wasRetrying) this.startRetryDelay();
    this.background(() => this.publishNow('automatic'));
  }

  private async goOffline(): Promise<void> {
    if (!(await this.isActive()) || this.recoverySignal.peek() === 'offline-visible') return;
    await this.recover({ type: 'offline-start' });
    this.startOfflineDelay();
  }

  private startOfflineDelay(): void {
    this.clearTimer();
    const generation = this.shareGeneration;
    this.timer = this.timers.setTimeout(() => {
      this.timer = undefined;
      this.background(() =>
        this.steps.run(async () => {
          if (generation !== this.shareGeneration || this.online || !(await this.isActive())) return;
          await this.recover({ type: 'offline-delay-elapsed' });
        }),
      );
    }, LIVE_OFFLINE_DELAY_MS);
  }

  private startRetryDelay(): void {
    if (isRetryState(this.recoverySignal.peek()) || this.timer !== undefined) return;
    const generation = this.shareGeneration;
    this.timer = this.timers.setTimeout(() => {
      this.timer = undefined;
      this.background(() =>
        this.steps.run(async () => {
          if (generation !== this.shareGeneration || !this.online) return;
          if (!(await this.hasOutstandingWork())) return;
          await this.recover({ type: 'retry-delay-elapsed', outstanding: true });
        }),
      );
    }, LIVE_RETRY_DELAY_MS);
  }

  private clearTimer(): void {
    if (this.timer === undefined) return;
    this.timers.clearTimeout(this.timer);
    this.timer = undefined;
  }

  // ---- the session and its predicates ----------------------------------------------

  private nowText(): string {
    return this.now().toISOString();
  }

  private sessionState(session: LiveShareSession) {
    return live.liveShareSessionState(session, this.nowText());
  }

  /** A session exists, is not refused for good and has not expired. */
  private async isActive(): Promise<boolean> {
    const session = this.sessionSignal.peek();
    return session !== undefined && (await this.sessionState(session)).active;
  }

  /** Active, with a state waiting to be sent or one the session still waits for. */
  private async hasOutstandingWork(): Promise<boolean> {
    const session = this.sessionSignal.peek();
    if (!session || !(await this.isActive())) return false;
    return this.waiting !== undefined || session.pendingRevision !== undefined;
  }

  private keepSession(session: LiveShareSession): void {
    this.sessionSignal.value = session;
    this.store.save(session);
  }

  private async recover(event: LiveRecoveryEvent): Promise<void> {
    this.recoverySignal.value = await live.nextLiveRecoveryState(this.recoverySignal.peek(), event);
  }

  private beginBusy(): number {
    this.busySignal.value = true;
    this.busyOwner += 1;
    return this.busyOwner;
  }

  private endBusy(owner: number): void {
    if (owner === this.busyOwner) this.busySignal.value = false;
  }

  // ---- work under way ---------------------------------------------------------------

  private track<T>(work: Promise<T>): Promise<T> {
    this.underWay += 1;
    const done = () => {
      this.underWay -= 1;
      if (this.underWay > 0) return;
      const waiters = this.idleWaiters;
      this.idleWaiters = [];
      for (const resume of waiters) resume();
    };
    work.then(done, done);
    return work;
  }

  /**
   * Work the frame does not wait for. It fails only when the core cannot be
   * reached; the desk's own work goes on, and the next event starts afresh.
   */
  private background(work: () => Promise<unknown>): void {
    this.track(work()).catch(() => undefined);
  }
}
