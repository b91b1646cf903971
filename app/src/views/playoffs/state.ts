// Scores typed into playoff cards and not saved yet, by playoff match id.
// An entry goes when its result is saved and when its match leaves the
// bracket (the bracket was built again, by the director or by a pool result
// while no playoff score was in); all go with a deleted tournament. Closing
// a tournament keeps them: match ids belong to one tournament.
import { signal } from '@preact/signals';
import type { PlayoffEntries } from '../../core/operations/playoffsView';
import type { Tournament } from '../../core/types';
import { defineFeatureState } from '../../session/featureState';

/**
 * The entries left once the open tournament has gone from `before` to
 * `after`: those of matches that were in `before`'s bracket and are not in
 * `after`'s. The same object when none goes.
 */
export function entriesAfterChange(
  entries: PlayoffEntries,
  before: Tournament | undefined,
  after: Tournament | undefined,
): PlayoffEntries {
  if (!before || !after || before.id !== after.id || before.playoffMatches === after.playoffMatches) return entries;
  const kept = new Set(after.playoffMatches.map((match) => match.id));
  const gone = before.playoffMatches
    .map((match) => match.id)
    .filter((id) => !kept.has(id) && Object.hasOwn(entries, id));
  if (gone.length === 0) return entries;
  const left = { ...entries };
  for (const id of gone) delete left[id];
  return left;
}

export const playoffsState = defineFeatureState(
  (desk) => {
    const state = {
      entries: signal<PlayoffEntries>({}),
      /** A card whose fields came back by its "Update result": its first field takes the focus. */
      focusMatchId: signal<string | undefined>(undefined),
    };
    let shown = desk.open.peek();
    desk.open.subscribe((open) => {
      const left = entriesAfterChange(state.entries.peek(), shown, open);
      shown = open;
      if (left !== state.entries.peek()) state.entries.value = left;
    });
    return state;
  },
  (state, moment) => {
    if (moment === 'deleted') state.entries.value = {};
  },
);
