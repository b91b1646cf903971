// The printable list as a preview of the sheets, drawn in chunks as they
// come near the screen.
import type { ScoreSheetCard } from '../../core/operations/deskViews';
import { ChunkedCardList } from '../ChunkedCardList';
import { SHEETS_TEXT } from './texts';

// A chunk of cards in a grid of about three columns.
const CHUNK_HEIGHT_ESTIMATE_PX = 8 * 190;

function SheetCard({ card }: { card: ScoreSheetCard }) {
  return (
    <li class="card sheet-card" data-match-id={card.matchId}>
      <div class="sheet-card__top">
        <span>{card.court}</span>
        <span>{card.time}</span>
      </div>
      <div class="sheet-card__team">
        <span>{card.teamA}</span>
        <span aria-hidden="true">{SHEETS_TEXT.blankScore}</span>
      </div>
      <span class="sheet-card__versus">{SHEETS_TEXT.versus}</span>
      <div class="sheet-card__team">
        <span>{card.teamB}</span>
        <span aria-hidden="true">{SHEETS_TEXT.blankScore}</span>
      </div>
      <div class="sheet-card__meta">{card.meta}</div>
    </li>
  );
}

export function SheetCards({ cards }: { cards: ScoreSheetCard[] }) {
  return (
    <ChunkedCardList
      cards={cards}
      listClass="sheet-cards"
      label={SHEETS_TEXT.sheetList}
      chunkHeightPx={CHUNK_HEIGHT_ESTIMATE_PX}
    >
      {(card) => <SheetCard key={card.matchId} card={card} />}
    </ChunkedCardList>
  );
}
