// The tournament list: one card per saved tournament, or the empty panel.
import type { Tournament } from '../core/types';
import { formatTournamentDate } from './formatDate';
import { TEXT, countLabel } from './texts';

interface Props {
  tournaments: Tournament[];
}

function TournamentCard({ tournament }: { tournament: Tournament }) {
  return (
    <button type="button" class="tournament-card" data-tournament-id={tournament.id}>
      <span class="tournament-card__date">
        {formatTournamentDate(tournament.date)} <span aria-hidden="true">→</span>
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

export function TournamentList({ tournaments }: Props) {
  return (
    <main class="tournament-list">
      <header class="tournament-list__header">
        <h1>{TEXT.appTitle}</h1>
        <div class="tournament-list__actions">
          <button type="button" class="button button--primary">
            {TEXT.newTournament}
          </button>
          <button type="button" class="button">
            {TEXT.importFromFile}
          </button>
        </div>
      </header>
      <section aria-labelledby="tournaments-heading">
        <h2 id="tournaments-heading">{TEXT.tournamentsHeading}</h2>
        {tournaments.length === 0 ? (
          <div class="empty-panel">
            <p>{TEXT.emptyPanel}</p>
            <button type="button" class="button button--primary">
              {TEXT.createTournament}
            </button>
          </div>
        ) : (
          <div class="tournament-cards">
            {tournaments.map((t) => (
              <TournamentCard key={t.id} tournament={t} />
            ))}
          </div>
        )}
      </section>
    </main>
  );
}
