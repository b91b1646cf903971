// The create dialog. Closing it keeps the typed values; Enter does not
// submit, only "Create tournament" does.
import { useEffect, useRef } from 'preact/hooks';
import { useDesk } from '../../session/deskContext';
import { TEXT } from '../texts';
import { createTournament } from './actions';
import { closeCreateDialog, createDialog, updateCreateForm } from './state';

export function CreateDialog() {
  const desk = useDesk();
  const dialog = createDialog.of(desk);
  const form = dialog.form.value;
  const input = (event: Event) => (event.currentTarget as HTMLInputElement).value;
  const nameField = useRef<HTMLInputElement>(null);
  useEffect(() => nameField.current?.focus(), []);
  return (
    <div
      class="dialog-backdrop"
      onClick={(event) => {
        if (event.target === event.currentTarget) closeCreateDialog(desk);
      }}
    >
      <div class="dialog" role="dialog" aria-modal="true" aria-labelledby="create-title">
        <header class="dialog__header">
          <div>
            <p class="eyebrow">{TEXT.createEyebrow}</p>
            <h2 id="create-title" class="dialog__title">
              {TEXT.createTitle}
            </h2>
          </div>
          <button
            type="button"
            class="icon-button"
            aria-label={TEXT.closeDialog}
            onClick={() => closeCreateDialog(desk)}
          >
            {TEXT.close}
          </button>
        </header>
        <div class="dialog__body form-grid">
          <label class="field field--wide">
            <span class="field__label">{TEXT.fieldName}</span>
            <input
              ref={nameField}
              type="text"
              value={form.name}
              placeholder={TEXT.fieldNamePlaceholder}
              onInput={(event) => updateCreateForm(desk, { name: input(event) })}
            />
          </label>
          <label class="field">
            <span class="field__label">{TEXT.fieldDate}</span>
            <input
              type="date"
              value={form.date}
              onInput={(event) => updateCreateForm(desk, { date: input(event) })}
            />
          </label>
          <label class="field">
            <span class="field__label">{TEXT.fieldCourts}</span>
            <input
              type="number"
              min={1}
              step={1}
              value={form.courts}
              onInput={(event) => updateCreateForm(desk, { courts: input(event) })}
            />
          </label>
          <label class="field field--wide">
            <span class="field__label">
              {TEXT.fieldLocation} <span class="field__hint">{TEXT.optional}</span>
            </span>
            <input
              type="text"
              value={form.location}
              placeholder={TEXT.fieldLocationPlaceholder}
              onInput={(event) => updateCreateForm(desk, { location: input(event) })}
            />
          </label>
        </div>
        <footer class="dialog__footer">
          <button type="button" class="button" onClick={() => closeCreateDialog(desk)}>
            {TEXT.cancel}
          </button>
          <button
            type="button"
            class="button button--primary"
            onClick={() => void createTournament(desk)}
          >
            {TEXT.createTournament}
          </button>
        </footer>
      </div>
    </div>
  );
}
