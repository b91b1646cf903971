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
