// A long list of match cards drawn in chunks as they come near the screen:
// a day of a large tournament is thousands of matches. Every card keeps its
// key, so a changed card repaints alone.
import type { ComponentChildren } from 'preact';
import { DrawnWhenNear } from './DrawnWhenNear';

const CARDS_PER_CHUNK = 24;
const CHUNKS_DRAWN_AT_ONCE = 1;

interface ChunkedCardListProps<T extends { matchId: string }> {
  cards: T[];
  listClass: string;
  label: string;
  /** About one chunk's height in its grid, for the space kept before it is drawn. */
  chunkHeightPx: number;
  /** One card, an item of the list. */
  children: (card: T) => ComponentChildren;
}

export function ChunkedCardList<T extends { matchId: string }>({
  cards,
  listClass,
  label,
  chunkHeightPx,
  children,
}: ChunkedCardListProps<T>) {
  const chunks: T[][] = [];
  for (let start = 0; start < cards.length; start += CARDS_PER_CHUNK) {
    chunks.push(cards.slice(start, start + CARDS_PER_CHUNK));
  }
  return (
    <ol class={listClass} aria-label={label}>
      {chunks.map((chunk, number) => (
        <DrawnWhenNear
          key={chunk[0]?.matchId ?? String(number)}
          now={number < CHUNKS_DRAWN_AT_ONCE}
          estimatedHeightPx={chunkHeightPx}
          as="li"
        >
          {() => chunk.map(children)}
        </DrawnWhenNear>
      ))}
    </ol>
  );
}
