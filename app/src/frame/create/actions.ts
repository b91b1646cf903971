// "Create tournament": a new tournament from the form, stored directly (not
// through the save chain) and opened on the overview.
import { batch } from '@preact/signals';
import { model } from '../../core/operations/model';
import type { Tournament } from '../../core/types';
import type { Desk } from '../../session/desk';
import { failureText } from '../../session/failureText';
import { TEXT } from '../texts';
import { createDialog, emptyCreateForm, type CreateForm } from './state';

/** The form's name and courts when they make a tournament; none otherwise. */
export function readCreateForm(form: CreateForm): { name: string; courts: number } | undefined {
  const name = form.name.trim();
  const courts = form.courts.trim() === '' ? Number.NaN : Number(form.courts);
  if (name === '' || Number.isNaN(courts) || courts < 1) return undefined;
  return { name, courts };
}

export async function createTournament(desk: Desk): Promise<void> {
  const dialog = createDialog.of(desk);
  const form = dialog.form.peek();
  const read = readCreateForm(form);
  if (!read || dialog.creating) return;
  dialog.creating = true;
  try {
    const stamp = desk.now().toISOString();
    const tournament: Tournament = {
      id: await model.makeId('tournament'),
      name: read.name,
      date: form.date,
      location: form.location.trim(),
      courtCount: read.courts,
      createdAt: stamp,
      updatedAt: stamp,
      divisions: [],
      teams: [],
      pools: [],
      poolMemberships: [],
      matches: [],
      playoffMatches: [],
      standingsDraws: {},
      generation: { pools: {} },
    };
    await desk.openCreated(tournament);
    batch(() => {
      dialog.open.value = false;
      dialog.form.value = emptyCreateForm(desk.today.peek());
    });
    desk.showNotice(TEXT.tournamentCreated);
  } catch (error) {
    desk.showErrorNotice(failureText(error, TEXT.couldNotCreate));
  } finally {
    dialog.creating = false;
  }
}
