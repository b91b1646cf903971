// Stands where the import dialog will open: says that importing is not
// available yet and closes again.
import { useDesk } from '../frame/deskContext';
import { VIEW_TEXT } from './texts';

export function ImportPlaceholder() {
  const desk = useDesk();
  return (
    <div
      class="dialog-backdrop"
      onClick={(event) => {
        if (event.target === event.currentTarget) desk.closeImportDialog();
      }}
    >
      <div class="dialog" role="dialog" aria-modal="true" aria-labelledby="import-title">
        <header class="dialog__header">
          <div>
            <p class="eyebrow">{VIEW_TEXT.importEyebrow}</p>
            <h2 id="import-title" class="dialog__title">
              {VIEW_TEXT.importTitle}
            </h2>
          </div>
        </header>
        <p class="dialog__body muted">{VIEW_TEXT.importUnavailable}</p>
        <footer class="dialog__footer">
          <button type="button" class="button button--primary" onClick={() => desk.closeImportDialog()}>
            {VIEW_TEXT.importClose}
          </button>
        </footer>
      </div>
    </div>
  );
}
