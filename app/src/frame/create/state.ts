// The create dialog's fields and whether it shows. Closing the dialog keeps
// what was typed; a successful create starts the form again from the core's
// defaults (today's date among them).
import { signal } from '@preact/signals';
import type { TournamentForm } from '../../core/operations/deskRules';
import type { Desk } from '../../session/desk';
import { defineFeatureState } from '../../session/featureState';

/** The dialog's fields as typed; `courts` is the number field's text ('' when emptied). */
export type CreateForm = TournamentForm;

const BLANK_FORM: CreateForm = { name: '', date: '', location: '', courts: '' };

export function startingForm(desk: Desk): CreateForm {
  return desk.formDefaults.peek() ?? BLANK_FORM;
}

export const createDialog = defineFeatureState((desk: Desk) => {
  const state = {
    open: signal(false),
    form: signal(startingForm(desk)),
    /** A create on its way: a second press makes nothing. */
    creating: false,
  };
  // The defaults fill the fields still empty once the core has told them;
  // whatever was typed meanwhile stays.
  desk.formDefaults.subscribe((defaults) => {
    if (!defaults) return;
    const typed = state.form.peek();
    state.form.value = {
      name: typed.name || defaults.name,
      date: typed.date || defaults.date,
      location: typed.location || defaults.location,
      courts: typed.courts || defaults.courts,
    };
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
