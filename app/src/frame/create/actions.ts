// "Create tournament": the core makes the new tournament from the form (or
// says why not); it is stored directly (not through the save chain) and
// opened on the overview.
import { batch } from '@preact/signals';
import { deskRules } from '../../core/operations/deskRules';
import type { Desk } from '../../session/desk';
import { failureText } from '../../session/failureText';
import { TEXT } from '../texts';
import { createDialog, startingForm } from './state';

export async function createTournament(desk: Desk): Promise<void> {
  const dialog = createDialog.of(desk);
  if (dialog.creating) return;
  dialog.creating = true;
  try {
    // Pressed in the page's first moments, the form still waits for its
    // defaults (the court count among them): take it once they are in.
    await desk.formDefaultsSettled();
    const made = await deskRules.createTournament(dialog.form.peek(), desk.now().toISOString());
    // An incomplete form (no name, no courts) makes nothing and says nothing.
    if (!made.tournament) {
      const [error] = made.errors;
      if (error !== undefined) desk.showErrorNotice(error);
      return;
    }
    await desk.openCreated(made.tournament);
    batch(() => {
      dialog.open.value = false;
      dialog.form.value = startingForm(desk);
    });
    desk.showNotice(TEXT.tournamentCreated);
  } catch (error) {
    desk.showErrorNotice(failureText(error, TEXT.couldNotCreate));
  } finally {
    dialog.creating = false;
  }
}
