// The tournament list: the heading with its two actions, one card per saved
// tournament, or the empty panel.
import type { Tournament } from '../core/types';
import { useDesk } from '../session/deskContext';
import { CreateDialog } from './create/CreateDialog';
import { createDialog, openCreateDialog } from './create/state';
import { shownTournamentDate } from '../core/operations/deskRules';
import { RestoreChooser } from './RestoreChooser';
import { countLabel, MASCOT_IMAGE, TEXT } from './texts';

function TournamentCard({ tournament }: { tournament: Tournament }) {
  const desk = useDesk();
  return (
    <button
      type="button"
      class="tournament-card"
      data-tournament-id={tournament.id}
      onClick={() => void desk.openListedTournament(tournament)}
    >
      <span class="tournament-card__date">
        {shownTournamentDate(tournament.date)} <span aria-hidden="true">→</span>
      </span>
      <span class="tournament-card__name">{tournament.name}</span>
      {tournament.location !== '' && (
        <span class="tournament-card__location">{tournament.location}</span>
      )}
      <span class="tournament-card__counts">
        <span>{countLabel(tournament.divisions.length, 'divisions')}</span>
        <span>{countLabel(tournament.teams.length, 'teams')}</span>
        <span>{countLabel(tournament.courtCount, 'courts')}</span>
      </span>
    </button>
  );
}

export function TournamentList() {
  const desk = useDesk();
  const saved = desk.saved.value;
  const createOpen = createDialog.of(desk).open.value;
  return (
    <main class="tournament-list">
      <header class="tournament-list__header">
        <div class="brand">
          <img class="brand__mascot" src={MASCOT_IMAGE} alt={TEXT.mascotAlt} width={64} height={64} />
          <h1 class="brand__title">{TEXT.appTitle}</h1>
        </div>
        <div class="tournament-list__actions">
          <button type="button" class="button button--primary" onClick={() => openCreateDialog(desk)}>
            {TEXT.newTournament}
          </button>
          <RestoreChooser />
        </div>
      </header>
      <section class="tournament-list__section" aria-labelledby="tournaments-heading">
        <h2 id="tournaments-heading" class="section-heading">
          {TEXT.tournamentsHeading}
        </h2>
        {saved.length === 0 ? (
          <div class="empty-panel">
            <img class="empty-panel__mascot" src={MASCOT_IMAGE} alt="" width={96} height={96} />
            <p class="empty-panel__title">{TEXT.emptyPanel}</p>
            <button type="button" class="button button--primary" onClick={() => openCreateDialog(desk)}>
              {TEXT.createTournament}
            </button>
          </div>
        ) : (
          <div class="tournament-cards">
            {saved.map((tournament) => (
              <TournamentCard key={tournament.id} tournament={tournament} />
            ))}
          </div>
        )}
      </section>
      {createOpen && <CreateDialog />}
    </main>
  );
}
