// The import dialog's state and the pure steps that change it. Every step
// that starts, replaces or abandons an inspection moves the generation on;
// an inspection's outcome is applied only while the generation and the
// source mode are still those it started with, so a late result is dropped.
import { signal } from '@preact/signals';
import type { Division } from '../../core/types';
import { importClient } from '../../import/importClient';
import type { ImportProgress } from '../../import/importMessages';
import type { ImportReview, ImportReviewRow } from '../../import/types';
import type { Desk } from '../../session/desk';
import { defineFeatureState } from '../../session/featureState';

export type SourceMode = 'none' | 'file' | 'text';

export interface ImportDialogState {
  open: boolean;
  sourceMode: SourceMode;
  fileLabel: string;
  pastedText: string;
  busy: boolean;
  inspectError: string;
  review?: ImportReview;
  /** The division that rows without a division label join. */
  targetDivision?: Division;
  generation: number;
  /** How far the file being read has come. */
  progress?: ImportProgress;
}

/** What an inspection was started for. */
export interface InspectionTicket {
  generation: number;
  mode: SourceMode;
}

export type InspectionOutcome = { review: ImportReview } | { error: string };

const CLEARED = {
  sourceMode: 'none',
  fileLabel: '',
  pastedText: '',
  busy: false,
  inspectError: '',
  review: undefined,
  targetDivision: undefined,
  progress: undefined,
} as const;

export const CLOSED_DIALOG: ImportDialogState = { open: false, ...CLEARED, generation: 0 };

export const isBlank = (text: string) => text.trim() === '';

export function opened(state: ImportDialogState, targetDivision?: Division): ImportDialogState {
  return { ...state, open: true, ...CLEARED, targetDivision, generation: state.generation + 1 };
}

export function closed(state: ImportDialogState): ImportDialogState {
  return { ...state, open: false, ...CLEARED, generation: state.generation + 1 };
}

export function fileChosen(state: ImportDialogState, fileName: string): ImportDialogState {
  return {
    ...state,
    sourceMode: 'file',
    busy: true,
    inspectError: '',
    review: undefined,
    progress: undefined,
    fileLabel: fileName,
    pastedText: '',
    generation: state.generation + 1,
  };
}

export function pastedTextChosen(state: ImportDialogState): ImportDialogState {
  return {
    ...state,
    sourceMode: 'none',
    busy: false,
    inspectError: '',
    review: undefined,
    progress: undefined,
    fileLabel: '',
    pastedText: '',
    generation: state.generation + 1,
  };
}

/** Typed text; ignored while a file is the source. */
export function textTyped(state: ImportDialogState, text: string): ImportDialogState {
  if (state.sourceMode === 'file') return state;
  const blank = isBlank(text);
  return {
    ...state,
    pastedText: text,
    sourceMode: blank ? 'none' : 'text',
    fileLabel: '',
    inspectError: '',
    busy: !blank,
    review: blank ? undefined : state.review,
    generation: state.generation + 1,
  };
}

export function ticketOf(state: ImportDialogState): InspectionTicket {
  return { generation: state.generation, mode: state.sourceMode };
}

export function isCurrent(state: ImportDialogState, ticket: InspectionTicket): boolean {
  return state.open && state.generation === ticket.generation && state.sourceMode === ticket.mode;
}

export function progressed(
  state: ImportDialogState,
  ticket: InspectionTicket,
  progress: ImportProgress,
): ImportDialogState {
  return isCurrent(state, ticket) ? { ...state, progress } : state;
}

export function inspected(
  state: ImportDialogState,
  ticket: InspectionTicket,
  outcome: InspectionOutcome,
): ImportDialogState {
  if (!isCurrent(state, ticket)) return state;
  const settled = { ...state, busy: false, progress: undefined };
  return 'review' in outcome
    ? { ...settled, review: outcome.review, inspectError: '' }
    : { ...settled, inspectError: outcome.error };
}

function withRow(
  state: ImportDialogState,
  index: number,
  change: (row: ImportReviewRow) => ImportReviewRow,
): ImportDialogState {
  const review = state.review;
  const row = review?.rows[index];
  if (!review || !row) return state;
  const rows = review.rows.slice();
  rows[index] = change(row);
  return { ...state, review: { ...review, rows } };
}

export function rowEdited(
  state: ImportDialogState,
  index: number,
  texts: { division?: string; team?: string },
): ImportDialogState {
  return withRow(state, index, (row) => ({ ...row, ...texts }));
}

export function rowToggled(state: ImportDialogState, index: number): ImportDialogState {
  return withRow(state, index, (row) => ({ ...row, included: !row.included }));
}

export interface ImportFigures {
  ready: number;
  unresolved: number;
  duplicates: number;
  newDivisions: number;
  importEnabled: boolean;
}

export const NO_FIGURES: ImportFigures = {
  ready: 0,
  unresolved: 0,
  duplicates: 0,
  newDivisions: 0,
  importEnabled: false,
};

/** One desk's dialog: its state, its figures (and whether they are being asked for), and the pending delayed inspection. */
export const importDialog = defineFeatureState(
  () => ({
    state: signal<ImportDialogState>(CLOSED_DIALOG),
    figures: signal<ImportFigures>(NO_FIGURES),
    pendingText: { timer: undefined as ReturnType<typeof setTimeout> | undefined },
    figuresWanted: { pending: false },
  }),
  (dialog, moment) => {
    if (moment === 'opened') return;
    clearTimeout(dialog.pendingText.timer);
    importClient().abandon();
    dialog.state.value = closed(dialog.state.peek());
  },
);

export type ImportDialogInstance = ReturnType<typeof importDialog.of>;

export function isImportDialogOpen(desk: Desk): boolean {
  return importDialog.of(desk).state.value.open;
}
