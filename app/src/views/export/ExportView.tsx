// The export page: a backup download and the two-press delete, which shares
// its armed state with the sidebar's delete button.
import { LOGO_IMAGE, TEXT } from '../../frame/texts';
import { useDesk } from '../../session/deskContext';

export function ExportView() {
  const desk = useDesk();
  const deleteArmed = desk.deleteArmed.value;
  return (
    <div class="export-view">
      <img class="export-view__logo" src={LOGO_IMAGE} alt={TEXT.logoAlt} width={72} height={72} />
      <section class="card">
        <p class="eyebrow">{TEXT.exportEyebrow}</p>
        <h2 class="card__heading">{TEXT.exportHeading}</h2>
        <p class="muted">{TEXT.exportText}</p>
        <button type="button" class="button button--primary" onClick={() => void desk.downloadOpenBackup()}>
          {TEXT.exportButton}
        </button>
      </section>
      <section class="card card--danger">
        <p class="eyebrow eyebrow--danger">{TEXT.removeEyebrow}</p>
        <h2 class="card__heading">{TEXT.removeHeading}</h2>
        <p class="muted">{TEXT.removeText}</p>
        {deleteArmed && (
          <p class="alert" role="alert">
            {TEXT.removeAlert}
          </p>
        )}
        <button
          type="button"
          class={deleteArmed ? 'button button--danger button--armed' : 'button button--danger'}
          onClick={() => void desk.deleteOpenTournament()}
        >
          {deleteArmed ? TEXT.removeConfirm : TEXT.removeButton}
        </button>
      </section>
    </div>
  );
}
