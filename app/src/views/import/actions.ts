// What the director does in the import dialog, and what follows: a chosen
// file or typed text is inspected off the page's thread (typed text once the
// typing pauses), each outcome applied only while it is still current, the
// figures asked of the core after every change, and the import committed
// through the core.
import { importOperations } from '../../core/operations/import';
import type { Tournament } from '../../core/types';
import { ImportAbandoned, importClient } from '../../import/importClient';
import type { ImportSource } from '../../import/importMessages';
import { nextPaint } from '../../platform/nextPaint';
import type { Desk } from '../../session/desk';
import {
  closed,
  fileChosen,
  inspected,
  isBlank,
  isCurrent,
  NO_FIGURES,
  opened,
  pastedTextChosen,
  progressed,
  rowEdited,
  rowToggled,
  textTyped,
  ticketOf,
  importDialog,
  type ImportDialogInstance,
  type ImportDialogState,
} from './state';
import { IMPORT_DIALOG_TEXT as TEXT, PASTE_INSPECT_DELAY_MS } from './texts';

const importing = importOperations();

/** Sets the state and asks the core for the figures it implies. */
function update(desk: Desk, dialog: ImportDialogInstance, next: ImportDialogState): void {
  const before = dialog.state.peek();
  if (next === before) return;
  dialog.state.value = next;
  if (next.review !== before.review || next.busy !== before.busy) scheduleFigures(desk, dialog);
}

/**
 * The figures read every row: they are asked for once the edit is painted,
 * and a burst of keystrokes asks once, for the state it ends with.
 */
function scheduleFigures(desk: Desk, dialog: ImportDialogInstance): void {
  if (dialog.figuresWanted.pending) return;
  dialog.figuresWanted.pending = true;
  void nextPaint().then(() => {
    dialog.figuresWanted.pending = false;
    return refreshFigures(desk, dialog, dialog.state.peek());
  });
}

async function refreshFigures(desk: Desk, dialog: ImportDialogInstance, state: ImportDialogState): Promise<void> {
  const review = state.review;
  const tournament = desk.open.peek();
  if (!review || !tournament) {
    dialog.figures.value = NO_FIGURES;
    return;
  }
  const rows = review.rows.map(({ division, team, included, duplicate }) => ({
    division,
    team,
    included,
    ...(duplicate ? { duplicate } : {}),
  }));
  try {
    const figures = await importing.importReviewFigures(rows, tournament.divisions, {
      errorCount: review.errors.length,
      busy: state.busy,
    });
    // A newer change has asked again meanwhile: its answer is the one shown.
    if (dialog.state.peek() === state) dialog.figures.value = figures;
  } catch (error) {
    if (dialog.state.peek() === state) dialog.figures.value = NO_FIGURES;
    desk.showErrorNotice(error instanceof Error && error.message ? error.message : TEXT.couldNotImport);
  }
}

function cancelPending(dialog: ImportDialogInstance): void {
  clearTimeout(dialog.pendingText.timer);
  dialog.pendingText.timer = undefined;
  importClient().abandon();
}

export function openImportDialog(desk: Desk, scopeDivisionId?: string): void {
  const tournament = desk.open.peek();
  if (!tournament) return;
  const dialog = importDialog.of(desk);
  cancelPending(dialog);
  const target = tournament.divisions.find((division) => division.id === scopeDivisionId);
  update(desk, dialog, opened(dialog.state.peek(), target));
  importClient().warm();
}

export function closeImportDialog(desk: Desk): void {
  const dialog = importDialog.of(desk);
  cancelPending(dialog);
  update(desk, dialog, closed(dialog.state.peek()));
}

/** Inspects a source for the state's current ticket and applies what comes back. */
async function inspect(desk: Desk, dialog: ImportDialogInstance, source: ImportSource, failure: string) {
  const tournament = desk.open.peek();
  const state = dialog.state.peek();
  if (!tournament) return;
  const ticket = ticketOf(state);
  const context = {
    divisions: tournament.divisions,
    teams: tournament.teams,
    ...(state.targetDivision ? { selectedDivision: state.targetDivision } : {}),
  };
  try {
    const review = await importClient().inspect(source, context, (progress) =>
      update(desk, dialog, progressed(dialog.state.peek(), ticket, progress)),
    );
    if (!desk.open.peek()) return;
    update(desk, dialog, inspected(dialog.state.peek(), ticket, { review }));
  } catch (error) {
    if (error instanceof ImportAbandoned) return;
    const message = error instanceof Error && error.message ? error.message : failure;
    update(desk, dialog, inspected(dialog.state.peek(), ticket, { error: message }));
  }
}

export function chooseImportFile(desk: Desk, file: File | undefined): Promise<void> {
  const dialog = importDialog.of(desk);
  if (!file || !dialog.state.peek().open) return Promise.resolve();
  cancelPending(dialog);
  update(desk, dialog, fileChosen(dialog.state.peek(), file.name));
  return inspect(desk, dialog, { kind: 'file', file }, TEXT.couldNotInspectFile);
}

export function usePastedText(desk: Desk): void {
  const dialog = importDialog.of(desk);
  cancelPending(dialog);
  update(desk, dialog, pastedTextChosen(dialog.state.peek()));
}

export function typeImportText(desk: Desk, text: string): void {
  const dialog = importDialog.of(desk);
  const before = dialog.state.peek();
  if (before.sourceMode === 'file') return;
  cancelPending(dialog);
  update(desk, dialog, textTyped(before, text));
  if (isBlank(text)) return;
  const ticket = ticketOf(dialog.state.peek());
  dialog.pendingText.timer = setTimeout(() => {
    dialog.pendingText.timer = undefined;
    if (!isCurrent(dialog.state.peek(), ticket)) return;
    void inspect(desk, dialog, { kind: 'text', text }, TEXT.couldNotInspectText);
  }, PASTE_INSPECT_DELAY_MS);
}

export function editImportRow(desk: Desk, index: number, texts: { division?: string; team?: string }): void {
  const dialog = importDialog.of(desk);
  update(desk, dialog, rowEdited(dialog.state.peek(), index, texts));
}

export function toggleImportRow(desk: Desk, index: number): void {
  const dialog = importDialog.of(desk);
  update(desk, dialog, rowToggled(dialog.state.peek(), index));
}

/** Adds the reviewed teams to the open tournament; the dialog closes when it worked. */
export async function importReviewedTeams(desk: Desk): Promise<void> {
  const dialog = importDialog.of(desk);
  const state = dialog.state.peek();
  const tournament: Tournament | undefined = desk.open.peek();
  if (!state.review || state.busy || !tournament || !dialog.figures.peek().importEnabled) return;
  let committed: Awaited<ReturnType<typeof importing.commitImportReview>>;
  try {
    committed = await importing.commitImportReview(state.review, {
      divisions: tournament.divisions,
      teams: tournament.teams,
      tournamentId: tournament.id,
      tournamentDate: tournament.date,
    });
  } catch (error) {
    desk.showErrorNotice(error instanceof Error && error.message ? error.message : TEXT.couldNotImport);
    return;
  }
  // The tournament moved on while the core worked: nothing is written over it.
  if (desk.open.peek() !== tournament) return;
  const added = committed.teams.length - tournament.teams.length;
  await desk.commit({ ...tournament, divisions: committed.divisions, teams: committed.teams });
  closeImportDialog(desk);
  desk.showNotice(TEXT.teamsImported(added));
}
