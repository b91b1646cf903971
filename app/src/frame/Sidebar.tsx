// The sidebar of an open tournament: its name and date, the views, the
// backup download, the way back to the list and the two-press delete.
import { useDesk } from '../session/deskContext';
import { SIDEBAR_VIEWS } from '../views/registry';
import { shownTournamentDate } from '../core/operations/deskRules';
import { LiveRecoveryControl } from './liveSlots';
import { TEXT } from './texts';

export function Sidebar() {
  const desk = useDesk();
  const open = desk.open.value;
  const navigation = desk.navigation.value;
  const deleteArmed = desk.deleteArmed.value;
  if (!open) return null;
  return (
    <aside class="sidebar">
      <div class="sidebar__tournament">
        <div class="sidebar__name-row">
          <h1 class="sidebar__name">{open.name}</h1>
          <LiveRecoveryControl />
        </div>
        <p class="sidebar__meta">{shownTournamentDate(open.date)}</p>
        {open.location !== '' && <p class="sidebar__meta">{open.location}</p>}
      </div>
      <nav class="sidebar__nav" aria-label={TEXT.viewsNavigation}>
        {SIDEBAR_VIEWS.map((view) => (
          <button
            key={view.id}
            type="button"
            class={view.id === navigation.view ? 'nav-item nav-item--active' : 'nav-item'}
            aria-current={view.id === navigation.view ? 'page' : undefined}
            onClick={() => desk.navigateTo(view.id)}
          >
            <span class="nav-item__icon" aria-hidden="true">
              {view.icon}
            </span>
            {view.label}
          </button>
        ))}
        <button type="button" class="nav-item" onClick={() => void desk.downloadOpenBackup()}>
          <span class="nav-item__icon" aria-hidden="true">
            {TEXT.exportIcon}
          </span>
          {TEXT.exportLabel}
        </button>
      </nav>
      <div class="sidebar__footer">
        <button type="button" class="nav-item" onClick={() => desk.closeTournament()}>
          {TEXT.allTournaments}
        </button>
        <button
          type="button"
          class={deleteArmed ? 'button button--danger button--armed' : 'button button--danger-quiet'}
          onClick={() => void desk.deleteOpenTournament()}
        >
          {deleteArmed ? TEXT.confirmDeletion : TEXT.deleteTournament}
        </button>
      </div>
    </aside>
  );
}
