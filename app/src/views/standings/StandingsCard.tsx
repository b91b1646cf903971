// One pool's standings: its ranked rows as a table. A card is drawn again
// only when something it shows has changed.
import { memo } from 'preact/compat';
import type { StandingsCard as Card, StandingsTableRow } from '../../core/operations/standingsView';

const TREND_CLASS: Record<StandingsTableRow['trend'], string> = {
  positive: 'standings-table__differential standings-table__differential--positive',
  negative: 'standings-table__differential standings-table__differential--negative',
  even: 'standings-table__differential',
};

function sameRow(a: StandingsTableRow, b: StandingsTableRow): boolean {
  return (
    a.teamId === b.teamId &&
    a.rank === b.rank &&
    a.teamName === b.teamName &&
    a.wins === b.wins &&
    a.losses === b.losses &&
    a.pointsFor === b.pointsFor &&
    a.pointsAgainst === b.pointsAgainst &&
    a.differential === b.differential &&
    a.trend === b.trend
  );
}

/** Whether two answers for one card show the same thing. */
export function sameStandingsCard(a: Card, b: Card): boolean {
  return (
    a.poolId === b.poolId &&
    a.eyebrow === b.eyebrow &&
    a.poolName === b.poolName &&
    a.playedLabel === b.playedLabel &&
    a.rows.length === b.rows.length &&
    a.rows.every((row, index) => sameRow(row, b.rows[index] as StandingsTableRow))
  );
}

interface StandingsCardProps {
  card: Card;
  columns: string[];
}

function StandingsCardView({ card, columns }: StandingsCardProps) {
  return (
    <section class="card standings-card" aria-label={card.poolName} data-pool-id={card.poolId}>
      <header class="standings-card__header">
        <span class="eyebrow">{card.eyebrow}</span>
        <h3 class="card__heading">{card.poolName}</h3>
        <span class="muted standings-card__played">{card.playedLabel}</span>
      </header>
      <table class="standings-table">
        <thead>
          <tr>
            {columns.map((column) => (
              <th key={column} scope="col">
                {column}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {card.rows.map((row) => (
            <tr key={row.teamId}>
              <td>{row.rank}</td>
              <td class="standings-table__team">{row.teamName}</td>
              <td>
                <strong>{row.wins}</strong>
              </td>
              <td>{row.losses}</td>
              <td>{row.pointsFor}</td>
              <td>{row.pointsAgainst}</td>
              <td class={TREND_CLASS[row.trend]}>
                <strong>{row.differential}</strong>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}

export const StandingsCard = memo(
  StandingsCardView,
  (previous, next) => previous.columns.join('\u0000') === next.columns.join('\u0000') && sameStandingsCard(previous.card, next.card),
);
