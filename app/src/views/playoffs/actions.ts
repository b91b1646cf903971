// The playoffs view's actions. Building a bracket and saving a result go
// through the core, which says what to ask, what to show and what the new
// tournament is; typing only keeps what the core lets a score field hold.
import { playoffs, type PlayoffEntry } from '../../core/operations/playoffsView';
import { typedPlayoffScore } from '../../core/operations/shownViews';
import type { Desk } from '../../session/desk';
import { playoffsState } from './state';
import { PLAYOFFS_TEXT } from './texts';

export type PlayoffSide = 'a' | 'b';

/**
 * Keeps a keystroke in a playoff card as its unsaved entry: the typed side
 * as the core filters it, the other side as the card shows it. Nothing is
 * saved.
 */
export function typePlayoffScore(desk: Desk, matchId: string, side: PlayoffSide, typed: string, shown: PlayoffEntry): void {
  const entries = playoffsState.of(desk).entries;
  // The core is loaded before any tournament shows, so it always answers here.
  const kept = typedPlayoffScore(typed) ?? typed;
  // Always a new entry: the field is drawn again even when the kept text is
  // unchanged, so that it never shows characters the entry does not hold.
  entries.value = { ...entries.peek(), [matchId]: { ...shown, [side]: kept } };
}

/** "Update result" on a card without fields: its stored scores become its entry. */
export function editPlayoffResult(desk: Desk, matchId: string, entry: PlayoffEntry): void {
  const state = playoffsState.of(desk);
  state.entries.value = { ...state.entries.peek(), [matchId]: { ...entry } };
  state.focusMatchId.value = matchId;
}

/**
 * Saves a card's result: its entry, or else the texts it shows. When the
 * change clears later results the director is asked first; a no keeps
 * everything, the entry included.
 */
export function savePlayoffResult(desk: Desk, matchId: string, shown: PlayoffEntry): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    if (!open) return;
    const entries = playoffsState.of(desk).entries;
    const { a, b } = entries.peek()[matchId] ?? shown;
    let run = await playoffs.runPlayoffResult(open, matchId, a, b, false);
    if (run.question !== undefined) {
      if (!desk.ask(run.question)) return;
      run = await playoffs.runPlayoffResult(open, matchId, a, b, true);
    }
    if (run.error !== undefined) {
      desk.showErrorNotice(run.error);
      return;
    }
    if (!run.tournament) return;
    await desk.commit(run.tournament);
    const { [matchId]: _saved, ...left } = entries.peek();
    entries.value = left;
    if (run.notice !== undefined) desk.showNotice(run.notice);
  }, PLAYOFFS_TEXT.couldNotSaveResult);
}

/** "Generate bracket" and "↻ Regenerate bracket": never asks, even over results. */
export function createBracket(desk: Desk, divisionId: string): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    if (!open) return;
    const run = await playoffs.runCreateBracket(open, divisionId);
    if (run.error !== undefined) {
      desk.showErrorNotice(run.error);
      return;
    }
    if (!run.tournament) return;
    await desk.commit(run.tournament);
    if (run.notice !== undefined) desk.showNotice(run.notice);
  }, PLAYOFFS_TEXT.couldNotCreateBracket);
}
