// Stands where the import dialog will open: says that importing is not
// available yet and closes again.
import { useDesk } from '../../session/deskContext';
import { closeImportDialog, importDialog } from './state';
import { IMPORT_DIALOG_TEXT as TEXT } from './texts';

export function ImportDialog() {
  const desk = useDesk();
  if (!importDialog.of(desk).value) return null;
  return (
    <div
      class="dialog-backdrop"
      onClick={(event) => {
        if (event.target === event.currentTarget) closeImportDialog(desk);
      }}
    >
      <div class="dialog" role="dialog" aria-modal="true" aria-labelledby="import-title">
        <header class="dialog__header">
          <div>
            <p class="eyebrow">{TEXT.importEyebrow}</p>
            <h2 id="import-title" class="dialog__title">
              {TEXT.importTitle}
            </h2>
          </div>
        </header>
        <p class="dialog__body muted">{TEXT.importUnavailable}</p>
        <footer class="dialog__footer">
          <button type="button" class="button button--primary" onClick={() => closeImportDialog(desk)}>
            {TEXT.importClose}
          </button>
        </footer>
      </div>
    </div>
  );
}
