// Score entries typed in the results view, by match id, and the message of
// each entry as the core gave it. Entries stay after their result is saved,
// so a card keeps showing what was typed; both are dropped with a deleted
// tournament.
import { signal } from '@preact/signals';
import { defineFeatureState } from '../../session/featureState';

export interface ScoreEntry {
  a: string;
  b: string;
}

export const resultsState = defineFeatureState(
  () => ({
    entries: signal<Record<string, ScoreEntry>>({}),
    /** Only entries with a message have one here. */
    messages: signal<Record<string, string>>({}),
  }),
  (state, moment) => {
    if (moment !== 'deleted') return;
    state.entries.value = {};
    state.messages.value = {};
  },
);
