// The desk's session: the one open tournament, the saved list and the
// services every view shares (saving, notices, navigation). Views read its
// signals and call its actions; they never write to the repository
// themselves. A view's own form state lives with the view (featureState).
//
// Every change follows one pattern: build a new tournament through the
// core, make it the open one, then save it through the save chain.
import { batch, signal, type Signal } from '@preact/signals';
import {
  deskRules,
  type TournamentForm,
  type WorkflowStatus,
} from '../core/operations/deskRules';
import { sealRecord } from '../core/door';
import { model } from '../core/operations/model';
import { resultsPlayoff } from '../core/operations/resultsPlayoff';
import type { Division, Tournament } from '../core/types';
import type { TournamentRepository } from '../storage/tournamentRepository';
import { nextPaint } from '../platform/nextPaint';
import { BACKUP_EXTENSION, BACKUP_MIME_TYPE, TEXT } from '../frame/texts';
import { isViewId, type ViewId } from '../views/registry';
import type { DeskMoment } from './featureState';
import { failureText } from './failureText';
import { inertLiveShare, type LiveShareHooks } from './liveHooks';
import {
  ALL_ROUNDS,
  INITIAL_NAVIGATION,
  navigateTo,
  selectDivision,
  withDivisionWork,
  withResultsRound,
  withSheetsRound,
  type NavigationState,
} from './navigation';
import { NoticeBoard, type NoticeState, type NoticeTimers } from './noticeBoard';
import { SaveChain } from './saveChain';

/** The session as one plain value, read once (tests, actions). */
export interface DeskState {
  viewer: boolean;
  saved: Tournament[];
  open?: Tournament;
  /** The open tournament's divisions in start order, the order of every list. */
  divisionOrder: Division[];
  navigation: NavigationState;
  notice?: NoticeState;
  deleteArmed: boolean;
}

/** Whether a division has playoff matches but no playoff baseline yet. */
function lacksPlayoffBaseline(tournament: Tournament): boolean {
  const baselines = tournament.generation.playoffs;
  const known = baselines !== null && typeof baselines === 'object' ? baselines : {};
  return tournament.playoffMatches.some((match) => !Object.hasOwn(known, match.divisionId));
}

/** What the maker of a change tells the desk as it commits it. */
export interface CommitTold {
  /** Learns the stamped record before any view draws it. */
  stamping?: (stamped: Tournament) => void;
  /** Where the changed record stands, when the core said so with the change. */
  workflow?: WorkflowStatus;
}

export interface DeskDependencies {
  viewer: boolean;
  repository: () => Promise<TournamentRepository>;
  now?: () => Date;
  ask?: (question: string) => boolean;
  download?: (fileName: string, text: string, mimeType: string) => void;
  live?: LiveShareHooks;
  timers?: NoticeTimers;
}

export class Desk {
  readonly viewer: boolean;
  readonly saved: Signal<Tournament[]> = signal([]);
  readonly open: Signal<Tournament | undefined> = signal(undefined);
  readonly divisionOrder: Signal<Division[]> = signal([]);
  /** Where the open tournament stands: the checklist and each view's next step. */
  readonly workflow: Signal<WorkflowStatus | undefined> = signal(undefined);
  readonly navigation: Signal<NavigationState> = signal(INITIAL_NAVIGATION);
  readonly notice: Signal<NoticeState | undefined> = signal(undefined);
  readonly deleteArmed = signal(false);
  /** The create form's first values (today's date among them) once the core has told them. */
  readonly formDefaults: Signal<TournamentForm | undefined> = signal(undefined);

  private readonly notices: NoticeBoard;
  readonly saveChain = new SaveChain();
  private readonly momentListeners = new Set<(moment: DeskMoment) => void>();
  private repositoryPromise?: Promise<TournamentRepository>;
  private actionTail: Promise<void> = Promise.resolve();
  private formDefaultsRequest?: Promise<void>;
  /** Ids deleted in this page: a save step still queued for one is dropped. */
  private readonly deletedIds = new Set<string>();
  /** Saves queued and not yet written, by tournament id, oldest first. */
  private readonly waitingSaves = new Map<string, Tournament[]>();
  readonly now: () => Date;
  readonly ask: (question: string) => boolean;
  private readonly download: (fileName: string, text: string, mimeType: string) => void;
  private readonly live: LiveShareHooks;

  constructor(private readonly dependencies: DeskDependencies) {
    this.viewer = dependencies.viewer;
    this.now = dependencies.now ?? (() => new Date());
    this.ask = dependencies.ask ?? (() => false);
    this.download = dependencies.download ?? (() => undefined);
    this.live = dependencies.live ?? inertLiveShare;
    this.notices = new NoticeBoard((notice) => (this.notice.value = notice), dependencies.timers);
  }

  // ---- state --------------------------------------------------------------

  get state(): DeskState {
    return {
      viewer: this.viewer,
      saved: this.saved.peek(),
      open: this.open.peek(),
      divisionOrder: this.divisionOrder.peek(),
      navigation: this.navigation.peek(),
      notice: this.notice.peek(),
      deleteArmed: this.deleteArmed.peek(),
    };
  }

  /** Tells a feature when a tournament is opened, closed or deleted. */
  onMoment(listener: (moment: DeskMoment) => void): () => void {
    this.momentListeners.add(listener);
    return () => this.momentListeners.delete(listener);
  }

  private tell(moment: DeskMoment): void {
    for (const listener of this.momentListeners) listener(moment);
  }

  private repository(): Promise<TournamentRepository> {
    this.repositoryPromise ??= this.dependencies.repository();
    return this.repositoryPromise;
  }

  /**
   * Runs view actions one after another, so each one starts from the open
   * tournament that the previous one left. A failure shows its sentence.
   */
  act(action: () => Promise<void>, fallback: string = TEXT.couldNotSave): Promise<void> {
    const run = this.actionTail.then(action).catch((error: unknown) => {
      this.showErrorNotice(failureText(error, fallback));
    });
    this.actionTail = run;
    return run;
  }

  // ---- start-up and the list ------------------------------------------------

  async start(): Promise<void> {
    if (this.viewer) return;
    this.formDefaultsRequest = this.loadFormDefaults();
    await this.formDefaultsRequest;
    await this.loadTournamentList();
  }

  /** Settles once the create form's defaults are known, or could not be had. */
  formDefaultsSettled(): Promise<void> {
    return this.formDefaultsRequest ?? Promise.resolve();
  }

  private async loadFormDefaults(): Promise<void> {
    try {
      this.formDefaults.value = await deskRules.tournamentFormDefaults();
    } catch (error) {
      this.showErrorNotice(failureText(error, TEXT.coreUnavailable));
    }
  }

  async loadTournamentList(): Promise<void> {
    if (this.viewer) return;
    try {
      this.saved.value = await (await this.repository()).list();
    } catch (error) {
      this.showErrorNotice(failureText(error, TEXT.couldNotLoad));
    }
  }

  // ---- notices --------------------------------------------------------------

  showNotice(text: string): void {
    this.notices.show(text, false);
  }

  showErrorNotice(text: string): void {
    this.notices.show(text, true);
  }

  // ---- open, close and save -------------------------------------------------

  /**
   * Stores a tournament just made and opens it on the overview with no
   * division in scope; throws when the repository refuses it.
   */
  async openCreated(tournament: Tournament): Promise<void> {
    await (await this.repository()).save(tournament);
    this.deletedIds.delete(tournament.id);
    await this.loadTournamentList();
    await this.adopt(tournament);
    batch(() => {
      this.navigation.value = { ...this.navigation.peek(), view: 'overview', scope: '' };
      this.tell('opened');
    });
  }

  /**
   * Makes a tournament the open one, with its divisions in start order and
   * where it stands in the workflow, all shown in the same paint.
   */
  private async adopt(tournament: Tournament, knownWorkflow?: WorkflowStatus): Promise<void> {
    // The open record is never changed in place: each change is a new record.
    sealRecord(tournament);
    const [divisionOrder, workflow] = await Promise.all([
      model.divisionsInStartOrder(tournament.divisions),
      knownWorkflow ?? deskRules.workflowStatus(tournament),
    ]);
    batch(() => {
      this.open.value = tournament;
      this.divisionOrder.value = divisionOrder;
      this.workflow.value = workflow;
    });
  }

  /** Opens a listed or restored tournament; throws when the core refuses it. */
  openTournament(tournament: Tournament): Promise<void> {
    return this.openRecord(structuredClone(tournament));
  }

  /** Opens a record that nothing else holds (a copy, or one just read). */
  private async openRecord(copy: Tournament): Promise<void> {
    // Most tournaments lack no baseline; only those that may are sent through
    // the core, which reads and writes the whole record.
    const completed = lacksPlayoffBaseline(copy)
      ? await resultsPlayoff.completePlayoffBaselines(copy)
      : { tournament: copy, added: false };
    this.deletedIds.delete(completed.tournament.id);
    await this.adopt(completed.tournament);
    this.live.tournamentOpened(completed.tournament);
    batch(() => {
      this.navigation.value = {
        ...this.navigation.peek(),
        scope: completed.tournament.divisions[0]?.id ?? '',
        sheetsRound: ALL_ROUNDS,
        resultsRound: ALL_ROUNDS,
        view: 'overview',
      };
      this.deleteArmed.value = false;
      this.tell('opened');
    });
    if (completed.added) this.saveOpenTournament();
  }

  /** Opens a tournament from the list; a refusal shows the core's sentence. */
  openListedTournament(tournament: Tournament): Promise<void> {
    return this.act(() => this.openTournament(tournament), TEXT.couldNotOpen);
  }

  closeTournament(): void {
    this.live.tournamentClosed();
    batch(() => {
      this.open.value = undefined;
      this.divisionOrder.value = [];
      this.workflow.value = undefined;
      this.navigation.value = { ...this.navigation.peek(), view: 'overview' };
      this.deleteArmed.value = false;
      this.tell('closed');
    });
  }

  /** Stamps the open tournament and queues its save behind earlier ones. */
  saveOpenTournament(): void {
    const open = this.open.peek();
    if (!open) return;
    const stamped = this.stamped(open);
    this.open.value = stamped;
    this.queueSave(stamped);
  }

  private stamped(tournament: Tournament): Tournament {
    return sealRecord({ ...tournament, updatedAt: this.now().toISOString() });
  }

  /**
   * Stores a tournament behind the saves queued before it. The store waits
   * for the paint of the change: writing a large tournament must not hold
   * back the view that shows it. Saves of one tournament queued in a burst
   * are written once: the newest is stored, and when the repository refuses
   * it, the one before it, so that storage ends as a save of each in turn
   * would have left it.
   */
  private queueSave(stamped: Tournament): void {
    const waiting = this.waitingSaves.get(stamped.id) ?? [];
    waiting.push(stamped);
    this.waitingSaves.set(stamped.id, waiting);
    void this.saveChain.append(async () => {
      await nextPaint();
      const candidates = this.waitingSaves.get(stamped.id);
      // A newer save of this tournament is queued: it stores this one's state.
      if (candidates?.at(-1) !== stamped) return;
      this.waitingSaves.delete(stamped.id);
      if (this.deletedIds.has(stamped.id)) return;
      let refusal: unknown;
      for (const candidate of [...candidates].reverse()) {
        try {
          await (await this.repository()).save(candidate);
        } catch (error) {
          refusal ??= error;
          continue;
        }
        this.live.queuePublish(candidate);
        break;
      }
      if (refusal !== undefined) this.showErrorNotice(failureText(refusal, TEXT.couldNotSave));
      await this.loadTournamentList();
    });
  }

  /**
   * Shows a change before it is saved (a field being typed in). A record the
   * core cannot read yet (a court count typed half-way) is shown as it is,
   * with the last known order and workflow; its save will say what is wrong.
   */
  async preview(tournament: Tournament): Promise<void> {
    try {
      await this.adopt(tournament);
    } catch {
      this.open.value = tournament;
    }
  }

  /**
   * Makes a changed tournament the open one and saves it. It is stamped
   * first, so the views draw the record that is saved, once.
   */
  async commit(tournament: Tournament, told: CommitTold = {}): Promise<void> {
    const stamped = this.stamped(tournament);
    told.stamping?.(stamped);
    await this.adopt(stamped, told.workflow);
    this.queueSave(stamped);
  }

  // ---- navigation -----------------------------------------------------------

  navigateTo(view: ViewId): void {
    this.navigation.value = navigateTo(this.navigation.peek(), this.open.peek(), view);
  }

  selectDivision(id: string): void {
    this.navigation.value = selectDivision(this.navigation.peek(), id);
  }

  chooseSheetsRound(round: string): void {
    this.navigation.value = withSheetsRound(this.navigation.peek(), round);
  }

  chooseResultsRound(round: string): void {
    this.navigation.value = withResultsRound(this.navigation.peek(), round);
  }

  /** Opens the view where a division's work goes on, as the core tells it. */
  goToDivisionWork(divisionId: string): Promise<void> {
    return this.act(async () => {
      const open = this.open.peek();
      if (!open) return;
      const view = await deskRules.divisionWorkView(open, divisionId);
      if (isViewId(view)) this.navigation.value = withDivisionWork(this.navigation.peek(), divisionId, view);
    });
  }

  /** The view's next-step button, when it has one. */
  nextStepFor(view: ViewId): { label: string; target: ViewId } | undefined {
    const step = this.workflow.value?.nextSteps[view];
    return step && isViewId(step.target) ? { label: step.label, target: step.target } : undefined;
  }

  connectivityChanged(online: boolean): void {
    this.live.connectivityChanged(online);
  }

  // ---- backup, restore and delete -------------------------------------------

  /** Offers the tournament as a backup file; false when none could be made. */
  async downloadTournamentBackup(tournament: Tournament): Promise<boolean> {
    try {
      const text = await model.serializeExportPretty(tournament);
      const slug = await model.tournamentFileSlug(tournament);
      this.download(`${slug}${BACKUP_EXTENSION}`, text, BACKUP_MIME_TYPE);
      return true;
    } catch {
      this.showErrorNotice(TEXT.couldNotExport);
      return false;
    }
  }

  async downloadOpenBackup(): Promise<void> {
    const open = this.open.peek();
    if (open) await this.downloadTournamentBackup(open);
  }

  /**
   * Restores a backup file's text. It is opened at once and stored as it is
   * once the overview has been painted, ahead of any later save of it: a
   * large tournament's store must not hold back its first paint. When the
   * repository refuses it, it is closed again and no save queued behind it
   * runs, so what was stored stays as it was.
   */
  async restoreFromText(text: string): Promise<void> {
    let tournament: Tournament;
    try {
      tournament = await model.parseTournamentExport(text);
    } catch (error) {
      this.showErrorNotice(failureText(error, TEXT.couldNotOpen));
      return;
    }
    this.deletedIds.delete(tournament.id);
    const store = { refused: false, reason: undefined as unknown };
    const stored = this.saveChain.append(async () => {
      await nextPaint();
      try {
        await (await this.repository()).save(tournament);
      } catch (error) {
        this.deletedIds.add(tournament.id);
        store.refused = true;
        store.reason = error;
      }
    });
    const opening = { failed: false, reason: undefined as unknown };
    try {
      // Just read from the file: no one else holds it, so it needs no copy.
      await this.openRecord(tournament);
    } catch (error) {
      opening.failed = true;
      opening.reason = error;
    }
    await stored;
    if (store.refused) {
      if (this.open.peek()?.id === tournament.id) this.closeTournament();
      this.showErrorNotice(failureText(store.reason, TEXT.couldNotOpen));
      return;
    }
    await this.loadTournamentList();
    if (opening.failed) this.showErrorNotice(failureText(opening.reason, TEXT.couldNotOpen));
    else this.showNotice(TEXT.tournamentRestored);
  }

  /**
   * The two-press delete. The second press waits until the saves already
   * queued have run, offers the backup and only then deletes; a save queued
   * after the delete is dropped, so nothing brings the tournament back.
   */
  async deleteOpenTournament(): Promise<void> {
    if (!this.open.peek()) return;
    if (!this.deleteArmed.peek()) {
      this.deleteArmed.value = true;
      return;
    }
    await this.saveChain.append(() => this.deleteSettledTournament());
  }

  private async deleteSettledTournament(): Promise<void> {
    const open = this.open.peek();
    if (!open || !this.deleteArmed.peek()) return;
    if (!(await this.downloadTournamentBackup(open))) return;
    try {
      await (await this.repository()).delete(open.id);
    } catch (error) {
      this.showErrorNotice(failureText(error, TEXT.couldNotDelete));
      return;
    }
    this.deletedIds.add(open.id);
    await this.loadTournamentList();
    if (this.open.peek()?.id === open.id) {
      batch(() => {
        this.open.value = undefined;
        this.divisionOrder.value = [];
      });
    }
    this.live.tournamentDeleted(open.id);
    batch(() => {
      this.navigation.value = { ...this.navigation.peek(), view: 'overview', scope: '' };
      this.deleteArmed.value = false;
      this.tell('deleted');
    });
  }
}
