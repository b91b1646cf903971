// The import dialog: a registration file or a pasted table, read at once and
// shown as a review the director edits row by row before importing it in
// one step. A file dropped on the dialog is read like a chosen one.
import { useEffect, useRef, useState } from 'preact/hooks';
import { downloadTextFile } from '../../platform/download';
import { useDesk } from '../../session/deskContext';
import {
  chooseImportFile,
  closeImportDialog,
  importReviewedTeams,
  typeImportText,
  usePastedText,
} from './actions';
import { ExcludedRowsCard, ReviewCard } from './ReviewCards';
import { importDialog, type ImportDialogState } from './state';
import {
  FILE_CHOOSER_ACCEPT,
  IMPORT_DIALOG_TEXT as TEXT,
  PASTED_TEXT_ROWS,
  TEMPLATE_FILE_NAME,
  TEMPLATE_MIME_TYPE,
  TEMPLATE_TEXT,
  progressText,
} from './texts';

export function ImportDialog() {
  const desk = useDesk();
  const dialog = importDialog.of(desk);
  const state = dialog.state.value;
  const [dragging, setDragging] = useState(false);
  if (!state.open) return null;
  const figures = dialog.figures.value;
  return (
    <div
      class="dialog-backdrop"
      onClick={(event) => {
        if (event.target === event.currentTarget) closeImportDialog(desk);
      }}
    >
      <div
        class={`dialog import-dialog${dragging ? ' import-dialog--dropping' : ''}`}
        role="dialog"
        aria-modal="true"
        aria-labelledby="import-title"
        aria-describedby="import-help"
        onKeyDown={(event) => {
          if (event.key === 'Escape') closeImportDialog(desk);
        }}
        onDragOver={(event) => {
          if (!event.dataTransfer?.types.includes('Files')) return;
          event.preventDefault();
          setDragging(true);
        }}
        onDragLeave={(event) => {
          if (event.currentTarget === event.target) setDragging(false);
        }}
        onDrop={(event) => {
          event.preventDefault();
          setDragging(false);
          void chooseImportFile(desk, event.dataTransfer?.files[0]);
        }}
      >
        <header class="dialog__header">
          <div>
            <h2 id="import-title" class="dialog__title">
              {TEXT.title}
            </h2>
            <p id="import-help" class="muted import-dialog__help">
              {TEXT.help}
              {state.targetDivision ? ` ${TEXT.targetHelp(state.targetDivision.name)}` : ''}
            </p>
          </div>
          <button
            type="button"
            class="icon-button"
            aria-label={TEXT.closeLabel}
            onClick={() => closeImportDialog(desk)}
          >
            {TEXT.close}
          </button>
        </header>
        <div class="import-dialog__body">
          <FileOption state={state} />
          {state.sourceMode === 'file' ? (
            <div class="import-option import-option--row">
              <span class="muted">{TEXT.usingFile}</span>
              <button type="button" class="text-button" onClick={() => usePastedText(desk)}>
                {TEXT.usePastedText}
              </button>
            </div>
          ) : (
            <TextOption state={state} />
          )}
          <ErrorBox state={state} />
          {state.review && state.review.rows.length > 0 ? (
            <ReviewCard key={state.generation} review={state.review} figures={figures} />
          ) : null}
          {state.review && state.review.ignoredRows.length > 0 ? (
            <ExcludedRowsCard key={state.generation} rows={state.review.ignoredRows} />
          ) : null}
        </div>
        <footer class="dialog__footer import-dialog__footer">
          <a
            href="#"
            class="import-dialog__template"
            onClick={(event) => {
              event.preventDefault();
              downloadTextFile(TEMPLATE_FILE_NAME, TEMPLATE_TEXT, TEMPLATE_MIME_TYPE);
            }}
          >
            {TEXT.downloadTemplate}
          </a>
          <button type="button" class="button" onClick={() => closeImportDialog(desk)}>
            {TEXT.cancel}
          </button>
          <button
            type="button"
            class="button button--primary"
            disabled={!figures.importEnabled}
            onClick={() => void importReviewedTeams(desk)}
          >
            {TEXT.importTeams(figures.ready)}
          </button>
        </footer>
      </div>
    </div>
  );
}

function FileOption({ state }: { state: ImportDialogState }) {
  const desk = useDesk();
  const chooser = useRef<HTMLInputElement>(null);
  const chooseButton = useRef<HTMLButtonElement>(null);
  useEffect(() => chooseButton.current?.focus(), []);
  const reading = state.busy && state.sourceMode === 'file';
  const progress = state.progress;
  return (
    <div class="import-option">
      <div class="import-option__row">
        <div>
          <p class="import-option__title">{state.fileLabel || TEXT.noFile}</p>
          <p class="field__hint">{TEXT.fileHint}</p>
        </div>
        <button type="button" class="button" ref={chooseButton} onClick={() => chooser.current?.click()}>
          {TEXT.chooseFile}
        </button>
        <input
          ref={chooser}
          type="file"
          hidden
          accept={FILE_CHOOSER_ACCEPT}
          onChange={(event) => {
            const input = event.currentTarget;
            const file = input.files?.[0];
            // The same file may be chosen again.
            input.value = '';
            void chooseImportFile(desk, file);
          }}
        />
      </div>
      {reading ? (
        <div class="import-progress" role="status">
          <span>{progressText(state.fileLabel, progress)}</span>
          {progress?.stage === 'pages' ? (
            <progress aria-label={TEXT.readingFile} value={progress.page} max={progress.pages} />
          ) : (
            <progress aria-label={TEXT.readingFile} />
          )}
        </div>
      ) : null}
    </div>
  );
}

function TextOption({ state }: { state: ImportDialogState }) {
  const desk = useDesk();
  const inspecting = state.busy && state.sourceMode === 'text';
  return (
    <label class="import-option field">
      <span class="import-option__title">{TEXT.textLabel}</span>
      <span class="field__hint">{TEXT.textHint}</span>
      <textarea
        rows={PASTED_TEXT_ROWS}
        spellcheck={false}
        aria-label={TEXT.textAreaName}
        value={state.pastedText}
        onInput={(event) => typeImportText(desk, event.currentTarget.value)}
      />
      <span class="field__hint" role="status">
        {inspecting ? TEXT.inspectingText : ''}
      </span>
    </label>
  );
}

function ErrorBox({ state }: { state: ImportDialogState }) {
  const messages = state.inspectError ? [state.inspectError] : (state.review?.errors ?? []);
  if (messages.length === 0) return null;
  return (
    <div class="alert import-dialog__errors" role="alert">
      {messages.map((message, index) => (
        <p key={index}>{message}</p>
      ))}
    </div>
  );
}
