// The desk: the one open tournament, the saved list and the services every
// view shares (saving, notices, navigation). Views read its state and call
// its actions; they never write to the repository themselves.
//
// Every change follows one pattern: build a new tournament through the
// core, make it the open one, then save it through the save chain.
import { model } from '../core/operations/model';
import { resultsPlayoff } from '../core/operations/resultsPlayoff';
import type { Division, Tournament } from '../core/types';
import type { TournamentRepository } from '../storage/tournamentRepository';
import { failureText } from './failureText';
import { inertLiveShare, type LiveShareHooks } from './liveHooks';
import {
  ALL_ROUNDS,
  goToDivisionWork,
  INITIAL_NAVIGATION,
  navigateTo,
  nextStepFor,
  selectDivision,
  type NavigationState,
  type NextStep,
} from './navigation';
import { NoticeBoard, type NoticeState, type NoticeTimers } from './noticeBoard';
import { SaveChain } from './saveChain';
import { BACKUP_EXTENSION, BACKUP_MIME_TYPE, DEFAULT_COURT_COUNT, TEXT } from './texts';
import type { ViewId } from './views';

export interface CreateForm {
  name: string;
  date: string;
  location: string;
  /** The courts field's text; a number field gives '' when emptied. */
  courts: string;
}

/** Form state of the divisions and teams views, kept while the page lives. */
export interface RosterFormState {
  newDivisionName: string;
  divisionEdit?: { id: string; text: string };
  newTeamName: string;
  teamEdit?: { id: string; text: string };
  draggedTeamId: string;
}

export const SCHEDULE_FILTER_DEFAULT = 'scheduled';

export interface DeskState {
  viewer: boolean;
  saved: Tournament[];
  open?: Tournament;
  /** The open tournament's divisions in start order, the order of every list. */
  divisionOrder: Division[];
  navigation: NavigationState;
  notice?: NoticeState;
  createOpen: boolean;
  createForm: CreateForm;
  deleteArmed: boolean;
  /** The schedule view's display filter, reset by the frame. */
  scheduleFilter: string;
  /** Unsaved score entries of the results and playoffs views, by match id. */
  scoreEntries: Record<string, { a: string; b: string }>;
  /** Open while the import dialog shows; its default division, if any. */
  importDialog?: { defaultDivisionId?: string };
  roster: RosterFormState;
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

const EMPTY_ROSTER: RosterFormState = { newDivisionName: '', newTeamName: '', draggedTeamId: '' };

function emptyCreateForm(today: string): CreateForm {
  return { name: '', date: today, location: '', courts: String(DEFAULT_COURT_COUNT) };
}

type Listener = (state: DeskState) => void;

export class Desk {
  private current: DeskState;
  private readonly listeners = new Set<Listener>();
  private readonly notices: NoticeBoard;
  readonly saveChain = new SaveChain();
  private repositoryPromise?: Promise<TournamentRepository>;
  private actionTail: Promise<void> = Promise.resolve();
  /** Ids deleted in this page: a save step still queued for one is dropped. */
  private readonly deletedIds = new Set<string>();
  private today = '';
  private creating = false;
  private readonly now: () => Date;
  readonly ask: (question: string) => boolean;
  private readonly download: (fileName: string, text: string, mimeType: string) => void;
  private readonly live: LiveShareHooks;

  constructor(private readonly dependencies: DeskDependencies) {
    this.now = dependencies.now ?? (() => new Date());
    this.ask = dependencies.ask ?? (() => false);
    this.download = dependencies.download ?? (() => undefined);
    this.live = dependencies.live ?? inertLiveShare;
    this.notices = new NoticeBoard((notice) => this.update({ notice }), dependencies.timers);
    this.current = {
      viewer: dependencies.viewer,
      saved: [],
      divisionOrder: [],
      navigation: INITIAL_NAVIGATION,
      createOpen: false,
      createForm: emptyCreateForm(''),
      deleteArmed: false,
      scheduleFilter: SCHEDULE_FILTER_DEFAULT,
      scoreEntries: {},
      roster: EMPTY_ROSTER,
    };
  }

  // ---- state --------------------------------------------------------------

  get state(): DeskState {
    return this.current;
  }

  subscribe(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private update(patch: Partial<DeskState>): void {
    this.current = { ...this.current, ...patch };
    for (const listener of this.listeners) listener(this.current);
  }

  updateRoster(patch: Partial<RosterFormState>): void {
    this.update({ roster: { ...this.current.roster, ...patch } });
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
    if (this.current.viewer) return;
    try {
      this.today = await model.todayLocalDate();
      this.update({ createForm: { ...this.current.createForm, date: this.today } });
    } catch (error) {
      this.showErrorNotice(failureText(error, TEXT.coreUnavailable));
    }
    await this.loadTournamentList();
  }

  async loadTournamentList(): Promise<void> {
    if (this.current.viewer) return;
    try {
      const saved = await (await this.repository()).list();
      this.update({ saved });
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

  // ---- create ---------------------------------------------------------------

  openCreateDialog(): void {
    this.update({ createOpen: true });
  }

  closeCreateDialog(): void {
    this.update({ createOpen: false });
  }

  updateCreateForm(patch: Partial<CreateForm>): void {
    this.update({ createForm: { ...this.current.createForm, ...patch } });
  }

  async createTournament(): Promise<void> {
    const form = this.current.createForm;
    const name = form.name.trim();
    const courts = form.courts.trim() === '' ? Number.NaN : Number(form.courts);
    if (name === '' || Number.isNaN(courts) || courts < 1) return;
    // A second press while the first create is still saving makes nothing.
    if (this.creating) return;
    this.creating = true;
    try {
      const stamp = this.now().toISOString();
      const tournament: Tournament = {
        id: await model.makeId('tournament'),
        name,
        date: form.date,
        location: form.location.trim(),
        courtCount: courts,
        createdAt: stamp,
        updatedAt: stamp,
        divisions: [],
        teams: [],
        pools: [],
        poolMemberships: [],
        matches: [],
        playoffMatches: [],
        standingsDraws: {},
        generation: { pools: {} },
      };
      await (await this.repository()).save(tournament);
      this.deletedIds.delete(tournament.id);
      await this.loadTournamentList();
      await this.adopt(tournament);
      this.update({
        navigation: { ...this.current.navigation, view: 'overview', scope: '' },
        scheduleFilter: SCHEDULE_FILTER_DEFAULT,
        createOpen: false,
        createForm: emptyCreateForm(this.today),
      });
      this.showNotice(TEXT.tournamentCreated);
    } catch (error) {
      this.showErrorNotice(failureText(error, TEXT.couldNotCreate));
    } finally {
      this.creating = false;
    }
  }

  // ---- open, close and save -------------------------------------------------

  /** Makes a tournament the open one, with its divisions in start order. */
  private async adopt(tournament: Tournament): Promise<void> {
    const divisionOrder = await model.divisionsInStartOrder(tournament.divisions);
    this.update({ open: tournament, divisionOrder });
  }

  /** Opens a listed or restored tournament; throws when the core refuses it. */
  async openTournament(tournament: Tournament): Promise<void> {
    const copy = structuredClone(tournament);
    const completed = await resultsPlayoff.completePlayoffBaselines(copy);
    this.deletedIds.delete(completed.tournament.id);
    await this.adopt(completed.tournament);
    this.live.tournamentOpened(completed.tournament);
    this.update({
      navigation: {
        ...this.current.navigation,
        scope: completed.tournament.divisions[0]?.id ?? '',
        sheetsRound: ALL_ROUNDS,
        resultsRound: ALL_ROUNDS,
        view: 'overview',
      },
      scheduleFilter: SCHEDULE_FILTER_DEFAULT,
      deleteArmed: false,
    });
    if (completed.added) this.saveOpenTournament();
  }

  /** Opens a tournament from the list; a refusal shows the core's sentence. */
  openListedTournament(tournament: Tournament): Promise<void> {
    return this.act(() => this.openTournament(tournament), TEXT.couldNotOpen);
  }

  closeTournament(): void {
    this.live.tournamentClosed();
    this.update({
      open: undefined,
      divisionOrder: [],
      navigation: { ...this.current.navigation, view: 'overview' },
      deleteArmed: false,
      importDialog: undefined,
    });
  }

  /** Stamps the open tournament and queues its save behind earlier ones. */
  saveOpenTournament(): void {
    const open = this.current.open;
    if (!open) return;
    const stamped: Tournament = { ...open, updatedAt: this.now().toISOString() };
    this.update({ open: stamped });
    void this.saveChain.append(async () => {
      if (this.deletedIds.has(stamped.id)) return;
      try {
        await (await this.repository()).save(stamped);
      } catch (error) {
        this.showErrorNotice(failureText(error, TEXT.couldNotSave));
        return;
      }
      this.live.queuePublish(stamped);
      await this.loadTournamentList();
    });
  }

  /** Makes a changed tournament the open one and saves it. */
  async commit(tournament: Tournament): Promise<void> {
    await this.adopt(tournament);
    this.saveOpenTournament();
  }

  // ---- navigation -----------------------------------------------------------

  navigateTo(view: ViewId): void {
    this.update({ navigation: navigateTo(this.current.navigation, this.current.open, view) });
  }

  selectDivision(id: string): void {
    this.update({ navigation: selectDivision(this.current.navigation, id) });
  }

  goToDivisionWork(divisionId: string): void {
    const open = this.current.open;
    if (!open) return;
    this.update({ navigation: goToDivisionWork(this.current.navigation, open, divisionId) });
  }

  nextStepFor(view: ViewId): NextStep | undefined {
    return nextStepFor(this.current.open, view);
  }

  connectivityChanged(online: boolean): void {
    this.live.connectivityChanged(online);
  }

  openImportDialog(defaultDivisionId?: string): void {
    if (!this.current.open) return;
    this.update({ importDialog: { defaultDivisionId } });
  }

  closeImportDialog(): void {
    this.update({ importDialog: undefined });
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
    const open = this.current.open;
    if (open) await this.downloadTournamentBackup(open);
  }

  /** Restores a backup file's text: stored as it is, then opened. */
  async restoreFromText(text: string): Promise<void> {
    try {
      const tournament = await model.parseTournamentExport(text);
      await (await this.repository()).save(tournament);
      this.deletedIds.delete(tournament.id);
      await this.loadTournamentList();
      await this.openTournament(tournament);
      this.showNotice(TEXT.tournamentRestored);
    } catch (error) {
      this.showErrorNotice(failureText(error, TEXT.couldNotOpen));
    }
  }

  /**
   * The two-press delete. The second press waits until the saves already
   * queued have run, offers the backup and only then deletes; a save queued
   * after the delete is dropped, so nothing brings the tournament back.
   */
  async deleteOpenTournament(): Promise<void> {
    if (!this.current.open) return;
    if (!this.current.deleteArmed) {
      this.update({ deleteArmed: true });
      return;
    }
    await this.saveChain.append(() => this.deleteSettledTournament());
  }

  private async deleteSettledTournament(): Promise<void> {
    const open = this.current.open;
    if (!open || !this.current.deleteArmed) return;
    if (!(await this.downloadTournamentBackup(open))) return;
    try {
      await (await this.repository()).delete(open.id);
    } catch (error) {
      this.showErrorNotice(failureText(error, TEXT.couldNotDelete));
      return;
    }
    this.deletedIds.add(open.id);
    await this.loadTournamentList();
    if (this.current.open?.id === open.id) {
      this.update({ open: undefined, divisionOrder: [], importDialog: undefined });
    }
    this.live.tournamentDeleted(open.id);
    this.update({
      navigation: { ...this.current.navigation, view: 'overview', scope: '' },
      deleteArmed: false,
      scoreEntries: {},
      scheduleFilter: SCHEDULE_FILTER_DEFAULT,
    });
  }
}
