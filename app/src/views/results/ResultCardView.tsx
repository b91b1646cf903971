// One scheduled pool match as a score card: court and time, each team's
// lines beside its score field, the entry's message as an alert, and the
// match's division and label. A card takes the core's card and repaints
// only when one of its fields changes, or when its own entry or message
// does; the other cards of a long list stay as they are.
import { useComputed } from '@preact/signals';
import { memo } from 'preact/compat';
import type { ResultCard } from '../../core/operations/resultsView';
import { useDesk } from '../../session/deskContext';
import { editedEntry, typeScore, type ScoreSide } from './actions';
import { resultsState } from './state';
import { RESULTS_TEXT } from './texts';

const SCORE_MINIMUM = 0;
const SCORE_STEP = 1;

function TeamLines({ lines, side }: { lines: string[]; side: ScoreSide }) {
  return (
    <span class={`result-card__team result-card__team--${side}`}>
      {lines.map((line, index) => (
        <span key={index} class="result-card__line">
          {line}
        </span>
      ))}
    </span>
  );
}

function ResultCardBody({ card }: { card: ResultCard }) {
  const desk = useDesk();
  const state = resultsState.of(desk);
  const entry = useComputed(() => state.entries.value[card.matchId]).value;
  const message = useComputed(() => state.messages.value[card.matchId]).value;
  const shown = entry ?? { a: card.textA, b: card.textB };
  const messageId = `result-message-${card.matchId}`;
  const field = (side: ScoreSide) => (
    <input
      class={`result-card__score result-card__score--${side}`}
      type="number"
      min={SCORE_MINIMUM}
      step={SCORE_STEP}
      inputMode="numeric"
      aria-label={side === 'a' ? card.labelA : card.labelB}
      aria-describedby={message !== undefined ? messageId : undefined}
      value={shown[side]}
      onInput={(event) => {
        const text = (event.currentTarget as HTMLInputElement).value;
        // The other side as it shows now: an edit earlier in this frame included.
        const current = state.entries.peek()[card.matchId] ?? { a: card.textA, b: card.textB };
        void typeScore(desk, card.matchId, editedEntry(current, side, text));
      }}
    />
  );
  return (
    <li class={card.completed ? 'card result-card result-card--completed' : 'card result-card'} data-match-id={card.matchId}>
      <div class="result-card__top">
        <span>{card.court}</span>
        <span>{card.time}</span>
      </div>
      <div class="result-card__pair">
        <TeamLines lines={card.teamA} side="a" />
        {field('a')}
        <span class="result-card__separator" aria-hidden="true">
          {RESULTS_TEXT.scoreSeparator}
        </span>
        {field('b')}
        <TeamLines lines={card.teamB} side="b" />
      </div>
      {message !== undefined && (
        <p class="result-card__message" role="alert" id={messageId}>
          {message}
        </p>
      )}
      <div class="result-card__meta">{card.meta}</div>
    </li>
  );
}

function sameLines(a: string[], b: string[]): boolean {
  return a.length === b.length && a.every((line, index) => line === b[index]);
}

/** Whether two answers of the core show the same card. */
export function sameCard(a: ResultCard, b: ResultCard): boolean {
  return (
    a.matchId === b.matchId &&
    a.court === b.court &&
    a.time === b.time &&
    sameLines(a.teamA, b.teamA) &&
    sameLines(a.teamB, b.teamB) &&
    a.labelA === b.labelA &&
    a.labelB === b.labelB &&
    a.textA === b.textA &&
    a.textB === b.textB &&
    a.message === b.message &&
    a.meta === b.meta &&
    a.completed === b.completed
  );
}

export const ResultCardView = memo(ResultCardBody, (before, after) => sameCard(before.card, after.card));
