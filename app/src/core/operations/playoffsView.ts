// What the playoffs view shows and what its actions ask and say, decided by
// the core: the settings row, the empty panel or the bracket of each division
// in scope, the playoff cards with their fields and buttons, the rule a typed
// score follows, and the two actions. The view renders the answers.
import { callCore, type CoreCall } from '../door';
import type { Tournament } from '../types';

/** The two texts typed into a playoff card and not saved yet. */
export interface PlayoffEntry {
  a: string;
  b: string;
}

/** By playoff match id. */
export type PlayoffEntries = Record<string, PlayoffEntry>;

export type SeedingMethod = 'cross-pool' | 'overall';

export interface PlayoffSettings {
  teams: { label: string; value: number };
  seeding: { label: string; value: SeedingMethod; options: Array<{ value: SeedingMethod; label: string }> };
}

/** A division without a bracket. */
export interface PlayoffPanel {
  icon: string;
  heading: string;
  text: string;
  /** "create" builds the bracket; "divisionWork" goes to the division's work. */
  buttons: Array<{ label: string; action: 'create' | 'divisionWork' }>;
}

export interface PlayoffSlot {
  /** The team name's parts, one per line, or the placeholder. */
  lines: string[];
  /** The score field, shown for both slots or neither. */
  field?: { label: string; text: string };
  /** The stored score, when there are no fields. */
  score?: number;
  winner: boolean;
}

export interface PlayoffCard {
  matchId: string;
  /** "Bronze" for a third-place match. */
  label?: string;
  completed: boolean;
  slots: [PlayoffSlot, PlayoffSlot];
  /**
   * "save" runs runPlayoffResult with the card's entry; "edit" stores `entry`
   * as the card's unsaved entry, which brings the fields back.
   */
  action?: { label: string; kind: 'save' | 'edit'; entry?: PlayoffEntry };
  byeText?: string;
}

export interface BracketColumn {
  title: string;
  centred?: boolean;
  cards: PlayoffCard[];
}

export interface PlayoffSection {
  divisionId: string;
  /** In all-divisions mode. */
  name?: string;
  settings: PlayoffSettings;
  /** With a bracket: the create action's button. */
  regenerateLabel?: string;
  /** Without a bracket. */
  panel?: PlayoffPanel;
  columns?: BracketColumn[];
}

export interface PlayoffsView {
  showHeader: boolean;
  heading?: string;
  /** With no divisions at all: downloads the backup. */
  pageAction?: { icon: string; label: string };
  /** With no divisions at all; its button goes to the divisions view. */
  empty?: { icon: string; heading: string; text?: string; button?: { label: string; target: 'divisions' } };
  sections: PlayoffSection[];
}

/**
 * An action's answer: commit `tournament` and show `notice`; or show `error`;
 * or ask `question` and, when agreed, call again confirmed. Nothing at all
 * when the entry is not complete yet.
 */
export interface PlayoffActionRun {
  tournament?: Tournament;
  notice?: string;
  error?: string;
  question?: string;
}

export function playoffsViewOperations(call: CoreCall = callCore) {
  return {
    playoffsView: (tournament: Tournament, divisionIds: string[], allDivisions: boolean, entries: PlayoffEntries) =>
      call<PlayoffsView>('playoffsView', { tournament, divisionIds, allDivisions, entries }),
    /** What a score field keeps of the typed text (its digits). */
    playoffEntryText: (text: string) => call<string>('playoffEntryText', { text }),
    runPlayoffResult: (tournament: Tournament, matchId: string, a: string, b: string, confirmed: boolean) =>
      call<PlayoffActionRun>('runPlayoffResult', { tournament, matchId, a, b, confirmed }),
    runCreateBracket: (tournament: Tournament, divisionId: string, random?: number[]) =>
      call<PlayoffActionRun>(
        'runCreateBracket',
        random === undefined ? { tournament, divisionId } : { tournament, divisionId, random },
      ),
  };
}

export const playoffs = playoffsViewOperations();
