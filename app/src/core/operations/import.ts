// Registration files and pasted rows: cleaning cells and reviewing what
// they hold against the tournament's divisions and teams.
import type { ImportReview, ImportWorkbook } from '../../import/types';
import { callCore, type CoreCall } from '../door';
import type { Division, Team } from '../types';

export interface ReviewContext {
  divisions: Division[];
  teams: Team[];
  /** The division that rows without a division label join. */
  selectedDivision?: Division;
}

function withSelected({ divisions, teams, selectedDivision }: ReviewContext) {
  return { divisions, teams, ...(selectedDivision ? { selectedDivision } : {}) };
}

/** A review row as the dialog holds it after the director's edits. */
export interface ReviewRowState {
  division: string;
  team: string;
  included: boolean;
  duplicate?: string;
}

export interface ReviewFigures {
  ready: number;
  unresolved: number;
  duplicates: number;
  newDivisions: number;
  importEnabled: boolean;
}

export interface ImportCommitContext {
  divisions: Division[];
  teams: Team[];
  tournamentId: string;
  tournamentDate: string;
}

export function importOperations(call: CoreCall = callCore) {
  return {
    cleanCells: (texts: string[]) => call<string[]>('cleanCells', { texts }),
    inspectImportText: (text: string, sourceName: string, context: ReviewContext) =>
      call<ImportReview>('inspectImportText', { text, sourceName, ...withSelected(context) }),
    reviewImportWorkbook: (workbook: ImportWorkbook, context: ReviewContext) =>
      call<ImportReview>('reviewImportWorkbook', { workbook, ...withSelected(context) }),
    importReviewFigures: (
      rows: ReviewRowState[],
      divisions: Division[],
      state: { errorCount: number; busy: boolean },
    ) => call<ReviewFigures>('importReviewFigures', { rows, divisions, ...state }),
    commitImportReview: (review: ImportReview, context: ImportCommitContext) =>
      call<{ divisions: Division[]; teams: Team[] }>('commitImportReview', { review, ...context }),
  };
}

export const importing = importOperations();
