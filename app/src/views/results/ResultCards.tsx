// The results list as score cards, drawn in chunks as they come near the
// screen; a saved result repaints its own card alone.
import type { ResultCard } from '../../core/operations/resultsView';
import { ChunkedCardList } from '../ChunkedCardList';
import { ResultCardView } from './ResultCardView';
import { RESULTS_TEXT } from './texts';

// A chunk of cards in a grid of about three columns.
const CHUNK_HEIGHT_ESTIMATE_PX = 8 * 200;

export function ResultCards({ cards }: { cards: ResultCard[] }) {
  return (
    <ChunkedCardList
      cards={cards}
      listClass="result-cards"
      label={RESULTS_TEXT.cardList}
      chunkHeightPx={CHUNK_HEIGHT_ESTIMATE_PX}
    >
      {(card) => <ResultCardView key={card.matchId} card={card} />}
    </ChunkedCardList>
  );
}
