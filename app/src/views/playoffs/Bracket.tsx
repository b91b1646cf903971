// A division's bracket as columns of playoff cards, earliest round first:
// one centred column when the bracket is a lone final.
import type { BracketColumn, PlayoffEntries } from '../../core/operations/playoffsView';
import { PlayoffCardItem } from './PlayoffCard';

export function Bracket({ columns, entries }: { columns: BracketColumn[]; entries: PlayoffEntries }) {
  const centred = columns.some((column) => column.centred === true);
  return (
    <div class={centred ? 'bracket bracket--centred' : 'bracket'}>
      {columns.map((column) => (
        <section key={column.title} class="bracket-column" aria-label={column.title}>
          <h3 class="bracket-column__title">{column.title}</h3>
          <ol class="bracket-column__cards">
            {column.cards.map((card) => (
              <PlayoffCardItem key={card.matchId} card={card} entry={entries[card.matchId]} />
            ))}
          </ol>
        </section>
      ))}
    </div>
  );
}
