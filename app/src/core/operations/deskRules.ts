// The desk's own rules, decided by the core: the create form and its
// defaults, the workflow checklist and next steps, the dates shown, the
// questions before roster changes, the settings fields' values and the
// limits the page shows. The page asks and renders the answers.
import { callCore, callLoadedCore, type CoreCall } from '../door';
import type { DivisionSettingMember, Tournament } from '../types';

/** The create dialog's fields as typed; `courts` is the number field's text. */
export interface TournamentForm {
  name: string;
  date: string;
  location: string;
  courts: string;
}

/**
 * A new tournament, or why not: without `tournament` and `errors` the form is
 * incomplete and the dialog does nothing; with `errors` it shows the first.
 */
export interface CreatedTournament {
  tournament?: Tournament;
  errors: string[];
}

export interface ChecklistStep {
  label: string;
  view: string;
  done: boolean;
  /** "✓" when done, else the step's number. */
  mark: string;
}

export interface NextStep {
  label: string;
  target: string;
}

export interface WorkflowStatus {
  checklist: ChecklistStep[];
  /** Whether the overview lists pending changes (the tournament has pools). */
  pendingChanges: boolean;
  /** The next-step button of each view that has one, by view. */
  nextSteps: Partial<Record<string, NextStep>>;
}

export type RosterChangeKind = 'moveTeamToDivision' | 'moveTeamToPool' | 'deleteDivision' | 'removeTeam';

export interface RosterChange {
  change: RosterChangeKind;
  teamId?: string;
  divisionId?: string;
  poolId?: string;
}

/** "none": nothing would change; "apply": no question; "confirm": ask `question` first. */
export interface RosterPlan {
  action: 'none' | 'apply' | 'confirm';
  discards: boolean;
  question?: string;
  notice?: string;
}

export interface PoolMemberRow {
  teamId: string;
  name: string;
  /** The pool picker's accessible name. */
  moveLabel: string;
}

export interface PoolCard {
  poolId: string;
  name: string;
  countLabel: string;
  members: PoolMemberRow[];
}

export interface DivisionPools {
  divisionId: string;
  name: string;
  teamCountLabel: string;
  pools: PoolCard[];
  /** The pools a member may move to. */
  options: Array<{ poolId: string; name: string }>;
}

/** What the pools view shows for the operation divisions. */
export interface PoolsView {
  panel: 'noDivisions' | 'ready' | 'pools';
  /** The toolbars' generation button, with its arrow. */
  generateLabel: string;
  /** The empty panel's generation button. */
  readyLabel: string;
  /** Asked before generating, when pool matches would be discarded. */
  question?: string;
  sections: DivisionPools[];
}

export interface ScheduleRow {
  matchId: string;
  time: string;
  /** On the first row and whenever the time changes. */
  date?: string;
  court: string;
  division: string;
  label: string;
  teams: string;
  status: string;
  completed: boolean;
}

export interface EmptyPanel {
  icon: string;
  heading: string;
  text?: string;
  /** "pools" goes to the pools view; "schedule" runs the schedule action. */
  button?: { label: string; target: 'pools' | 'schedule' };
}

export type ScheduleDisplay = 'scheduled' | 'all';

/** What the schedule view shows for the operation divisions. */
export interface ScheduleView {
  showHeader: boolean;
  heading?: string;
  showToolbar: boolean;
  showDisplayFilter: boolean;
  showPrint: boolean;
  scheduleButton?: { label: string; primary: boolean };
  pageAction?: string;
  rows: ScheduleRow[];
  empty?: EmptyPanel;
  /** Asked before the schedule action, when pool results would be discarded. */
  question?: string;
}

/** The schedule action: commit `built` first, then `tournament`; or show `error`. */
export interface ScheduleRun {
  built?: Tournament;
  tournament?: Tournament;
  error?: string;
  notice?: string;
}

export interface DeskLimits {
  importLimits: { fileBytes: number; sheets: number; rowsPerSheet: number; cells: number };
  liveSnapshotSchemaVersion: number;
}

export function deskRulesOperations(call: CoreCall = callCore) {
  return {
    tournamentFormDefaults: (now?: string) =>
      call<TournamentForm>('tournamentFormDefaults', now === undefined ? {} : { now }),
    createTournament: (form: TournamentForm, now?: string) =>
      call<CreatedTournament>('createTournament', now === undefined ? form : { ...form, now }),
    formatTournamentDate: (date: string) => call<string>('formatTournamentDate', { date }),
    workflowStatus: (tournament: Tournament) => call<WorkflowStatus>('workflowStatus', { tournament }),
    divisionWorkView: (tournament: Tournament, divisionId: string) =>
      call<string>('divisionWorkView', { tournament, divisionId }),
    planRosterChange: (tournament: Tournament, change: RosterChange) =>
      call<RosterPlan>('planRosterChange', { tournament, ...change }),
    changeRoster: (tournament: Tournament, change: RosterChange) =>
      call<{ tournament: Tournament; changed: boolean }>('changeRoster', { tournament, ...change }),
    divisionSettingValue: (member: DivisionSettingMember, text: string) =>
      call<string | number>('divisionSettingValue', { member, text }),
    deskLimits: () => call<DeskLimits>('deskLimits', {}),
    poolsView: (tournament: Tournament, divisionIds: string[], allDivisions: boolean) =>
      call<PoolsView>('poolsView', { tournament, divisionIds, allDivisions }),
    scheduleView: (tournament: Tournament, divisionIds: string[], allDivisions: boolean, show: ScheduleDisplay) =>
      call<ScheduleView>('scheduleView', { tournament, divisionIds, allDivisions, show }),
    runScheduleGeneration: (tournament: Tournament, divisionIds: string[], allDivisions: boolean, random?: number[]) =>
      call<ScheduleRun>(
        'runScheduleGeneration',
        random === undefined ? { tournament, divisionIds, allDivisions } : { tournament, divisionIds, allDivisions, random },
      ),
    runPoolGeneration: (tournament: Tournament, divisionIds: string[], allDivisions: boolean, random?: number[]) =>
      call<{ tournament: Tournament; notice: string }>(
        'runPoolGeneration',
        random === undefined ? { tournament, divisionIds, allDivisions } : { tournament, divisionIds, allDivisions, random },
      ),
  };
}

export const deskRules = deskRulesOperations();

let limits: Promise<DeskLimits> | undefined;

/** The limits never change within a run: asked once. */
export function deskLimits(): Promise<DeskLimits> {
  limits ??= deskRules.deskLimits().catch((error: unknown) => {
    limits = undefined;
    throw error;
  });
  return limits;
}

/** A tournament date as the desk shows it; the text itself until the core has loaded. */
export function shownTournamentDate(date: string): string {
  return callLoadedCore<string>('formatTournamentDate', { date }) ?? date;
}
