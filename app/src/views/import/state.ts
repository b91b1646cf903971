// Whether the import dialog shows, and the division that rows without a
// division label join. It opens only over an open tournament and closes
// with it.
import { signal } from '@preact/signals';
import type { Desk } from '../../session/desk';
import { defineFeatureState } from '../../session/featureState';

export interface ImportDialogState {
  defaultDivisionId?: string;
}

export const importDialog = defineFeatureState(
  () => signal<ImportDialogState | undefined>(undefined),
  (state, moment) => {
    if (moment !== 'opened') state.value = undefined;
  },
);

export function openImportDialog(desk: Desk, defaultDivisionId?: string): void {
  if (!desk.open.peek()) return;
  importDialog.of(desk).value = { defaultDivisionId };
}

export function closeImportDialog(desk: Desk): void {
  importDialog.of(desk).value = undefined;
}
