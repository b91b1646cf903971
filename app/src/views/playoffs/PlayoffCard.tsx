// One playoff match: its two slots (team or placeholder), the score fields
// or the stored scores, and its button. A card is drawn again only when its
// own content or its own entry changes, so a keystroke repaints one card.
import { memo } from 'preact/compat';
import { useEffect, useRef } from 'preact/hooks';
import type { PlayoffCard, PlayoffEntry, PlayoffSlot } from '../../core/operations/playoffsView';
import { useDesk } from '../../session/deskContext';
import { editPlayoffResult, savePlayoffResult, typePlayoffScore, type PlayoffSide } from './actions';
import { playoffsState } from './state';

const SIDES: readonly PlayoffSide[] = ['a', 'b'];

interface PlayoffCardProps {
  card: PlayoffCard;
  /** The card's unsaved entry, when it has one. */
  entry?: PlayoffEntry;
}

interface SlotProps {
  slot: PlayoffSlot;
  text: string;
  fieldRef?: { current: HTMLInputElement | null };
  onType: (typed: string) => void;
  onEnter: () => void;
}

function SlotView({ slot, text, fieldRef, onType, onEnter }: SlotProps) {
  return (
    <div class={slot.winner ? 'playoff-slot playoff-slot--winner' : 'playoff-slot'}>
      <span class="playoff-slot__name">
        {slot.lines.map((line, index) => (
          <span key={index} class="playoff-slot__line">
            {line}
          </span>
        ))}
      </span>
      {slot.field ? (
        <input
          ref={fieldRef}
          class="playoff-slot__field"
          type="number"
          min={0}
          step={1}
          inputMode="numeric"
          aria-label={slot.field.label}
          value={text}
          onInput={(event) => onType((event.currentTarget as HTMLInputElement).value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault();
              onEnter();
            }
          }}
        />
      ) : (
        slot.score !== undefined && <strong class="playoff-slot__score">{slot.score}</strong>
      )}
    </div>
  );
}

function PlayoffCardView({ card, entry }: PlayoffCardProps) {
  const desk = useDesk();
  const firstField = useRef<HTMLInputElement>(null);
  const actionButton = useRef<HTMLButtonElement>(null);
  const hasFields = card.slots[0].field !== undefined;
  // What the fields show: the entry, else what the core put in them.
  const shown: PlayoffEntry = entry ?? { a: card.slots[0].field?.text ?? '', b: card.slots[1].field?.text ?? '' };
  const save = () => void savePlayoffResult(desk, card.matchId, shown);
  // Saved from a field, the card loses its fields and the focus with them:
  // the focus goes to the card's button, so Tab goes on to the next card.
  const saveFromField = () =>
    void savePlayoffResult(desk, card.matchId, shown).then(() => {
      const focus = document.activeElement;
      if (focus === null || focus === document.body) actionButton.current?.focus();
    });

  useEffect(() => {
    const focus = playoffsState.of(desk).focusMatchId;
    if (!hasFields || focus.peek() !== card.matchId) return;
    focus.value = undefined;
    firstField.current?.focus();
    firstField.current?.select();
  }, [hasFields]);

  const action = card.action;
  return (
    <li class="playoff-card-place" data-match-id={card.matchId}>
      {card.label !== undefined && <span class="playoff-card__label">{card.label}</span>}
      <div class={card.completed ? 'card playoff-card playoff-card--completed' : 'card playoff-card'}>
        {card.slots.map((slot, index) => {
          const side = SIDES[index] as PlayoffSide;
          return (
            <SlotView
              key={side}
              slot={slot}
              text={shown[side]}
              fieldRef={index === 0 ? firstField : undefined}
              onType={(typed) => typePlayoffScore(desk, card.matchId, side, typed, shown)}
              onEnter={saveFromField}
            />
          );
        })}
        {card.byeText !== undefined && <p class="playoff-card__bye muted">{card.byeText}</p>}
        {action && (
          <button
            ref={actionButton}
            type="button"
            class={action.kind === 'save' ? 'button button--primary button--small' : 'button button--small'}
            onClick={() => (action.kind === 'save' ? save() : action.entry && editPlayoffResult(desk, card.matchId, action.entry))}
          >
            {action.label}
          </button>
        )}
      </div>
    </li>
  );
}

function sameCard(before: PlayoffCardProps, after: PlayoffCardProps): boolean {
  return (
    before.entry === after.entry &&
    (before.card === after.card || JSON.stringify(before.card) === JSON.stringify(after.card))
  );
}

export const PlayoffCardItem = memo(PlayoffCardView, sameCard);
