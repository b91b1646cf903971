// The create dialog's fields and whether it shows. Closing the dialog keeps
// what was typed; a successful create starts the form again from today.
import { signal } from '@preact/signals';
import type { Desk } from '../../session/desk';
import { defineFeatureState } from '../../session/featureState';
import { DEFAULT_COURT_COUNT } from '../texts';

export interface CreateForm {
  name: string;
  date: string;
  location: string;
  /** The courts field's text; a number field gives '' when emptied. */
  courts: string;
}

export function emptyCreateForm(today: string): CreateForm {
  return { name: '', date: today, location: '', courts: String(DEFAULT_COURT_COUNT) };
}

export const createDialog = defineFeatureState((desk: Desk) => {
  const state = {
    open: signal(false),
    form: signal(emptyCreateForm(desk.today.peek())),
    /** A create on its way: a second press makes nothing. */
    creating: false,
  };
  // The date field shows today once the core has told it.
  desk.today.subscribe((today) => {
    if (today !== '') state.form.value = { ...state.form.peek(), date: today };
  });
  return state;
});

export function openCreateDialog(desk: Desk): void {
  createDialog.of(desk).open.value = true;
}

export function closeCreateDialog(desk: Desk): void {
  createDialog.of(desk).open.value = false;
}

export function updateCreateForm(desk: Desk, patch: Partial<CreateForm>): void {
  const { form } = createDialog.of(desk);
  form.value = { ...form.peek(), ...patch };
}
