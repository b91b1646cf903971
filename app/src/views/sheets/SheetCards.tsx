// The printable list as a preview of the sheets, drawn in chunks as they
// come near the screen.
import type { ScoreSheetCard } from '../../core/operations/deskViews';
import { DrawnWhenNear } from '../DrawnWhenNear';
import { SHEETS_TEXT } from './texts';

const CARDS_PER_CHUNK = 24;
const CHUNKS_DRAWN_AT_ONCE = 1;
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
  const chunks: ScoreSheetCard[][] = [];
  for (let start = 0; start < cards.length; start += CARDS_PER_CHUNK) {
    chunks.push(cards.slice(start, start + CARDS_PER_CHUNK));
  }
  return (
    <ol class="sheet-cards" aria-label={SHEETS_TEXT.sheetList}>
      {chunks.map((chunk, number) => (
        <DrawnWhenNear
          key={chunk[0]?.matchId ?? String(number)}
          now={number < CHUNKS_DRAWN_AT_ONCE}
          estimatedHeightPx={CHUNK_HEIGHT_ESTIMATE_PX}
          as="li"
        >
          {() => chunk.map((card) => <SheetCard key={card.matchId} card={card} />)}
        </DrawnWhenNear>
      ))}
    </ol>
  );
}
