// Typing a score into a results card. Every edit makes the card's entry the
// edited side's new text beside the other side's text as shown, and its
// message the core's word on the two texts, both painted with the keystroke.
// A filled pair without a message goes to the core, which records it, and
// the result is committed when it changed the tournament: there is no
// button, so typing "11" after "1" saves 1 and then 11. Clearing a field
// only stops saving: a recorded result is never withdrawn.
import { batch } from '@preact/signals';
import { results } from '../../core/operations/resultsView';
import { carryResultsView, shownScoreEntryError } from '../../core/operations/shownViews';
import type { Desk } from '../../session/desk';
import { resultsState, type ScoreEntry } from './state';

export type ScoreSide = 'a' | 'b';

/** What records a typed pair: the core's results operations, or a test's. */
export type PoolScoreRecorder = Pick<typeof results, 'enterPoolScore'>;

/** The card's entry after one edit: the new text on its side, the shown text on the other. */
export function editedEntry(shown: ScoreEntry, side: ScoreSide, text: string): ScoreEntry {
  return side === 'a' ? { a: text, b: shown.b } : { a: shown.a, b: text };
}

function withMessage(messages: Record<string, string>, matchId: string, message: string): Record<string, string> {
  if (message === '') {
    if (!(matchId in messages)) return messages;
    const { [matchId]: _dropped, ...rest } = messages;
    return rest;
  }
  return messages[matchId] === message ? messages : { ...messages, [matchId]: message };
}

/**
 * Takes a card's entry after an edit; resolves once a pair ready to save
 * has been recorded and committed (at once when there was nothing to save).
 */
export function typeScore(
  desk: Desk,
  matchId: string,
  entry: ScoreEntry,
  recorder: PoolScoreRecorder = results,
): Promise<void> {
  const typedInto = desk.open.peek();
  if (!typedInto) return Promise.resolve();
  const state = resultsState.of(desk);
  // The module is loaded while a tournament is open: the view itself came from it.
  const message = shownScoreEntryError(entry.a, entry.b) ?? '';
  batch(() => {
    state.entries.value = { ...state.entries.peek(), [matchId]: entry };
    state.messages.value = withMessage(state.messages.peek(), matchId, message);
  });
  if (message !== '' || entry.a === '' || entry.b === '') return Promise.resolve();
  // In turn with the desk's other actions, on the tournament the edits
  // before this one left.
  return desk.act(async () => {
    const open = desk.open.peek();
    if (!open || open.id !== typedInto.id) return;
    const typed = await recorder.enterPoolScore(open, matchId, entry.a, entry.b);
    if (!typed.changed || !typed.tournament) return;
    const card = typed.card;
    await desk.commit(typed.tournament, {
      stamping: (stamped) => card && carryResultsView(open, stamped, card),
      workflow: typed.workflow,
    });
  });
}
