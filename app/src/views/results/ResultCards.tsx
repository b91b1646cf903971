// The results list as score cards, drawn in chunks as they come near the
// screen: a day of a large tournament is thousands of matches. The chunks
// keep their cards, so a saved result repaints its own card alone.
import type { ResultCard } from '../../core/operations/resultsView';
import { DrawnWhenNear } from '../DrawnWhenNear';
import { ResultCardView } from './ResultCardView';
import { RESULTS_TEXT } from './texts';

const CARDS_PER_CHUNK = 24;
const CHUNKS_DRAWN_AT_ONCE = 1;
// A chunk of cards in a grid of about three columns.
const CHUNK_HEIGHT_ESTIMATE_PX = 8 * 200;

export function ResultCards({ cards }: { cards: ResultCard[] }) {
  const chunks: ResultCard[][] = [];
  for (let start = 0; start < cards.length; start += CARDS_PER_CHUNK) {
    chunks.push(cards.slice(start, start + CARDS_PER_CHUNK));
  }
  return (
    <ol class="result-cards" aria-label={RESULTS_TEXT.cardList}>
      {chunks.map((chunk, number) => (
        <DrawnWhenNear
          key={chunk[0]?.matchId ?? String(number)}
          now={number < CHUNKS_DRAWN_AT_ONCE}
          estimatedHeightPx={CHUNK_HEIGHT_ESTIMATE_PX}
          as="li"
        >
          {() => chunk.map((card) => <ResultCardView key={card.matchId} card={card} />)}
        </DrawnWhenNear>
      ))}
    </ol>
  );
}
