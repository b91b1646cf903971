// Score entries typed in the results and playoffs views but not yet stored,
// by match id. They survive a change of view and are dropped with a deleted
// tournament.
import { signal } from '@preact/signals';
import { defineFeatureState } from '../../session/featureState';

export interface ScoreEntry {
  a: string;
  b: string;
}

export const resultsState = defineFeatureState(
  () => ({ entries: signal<Record<string, ScoreEntry>>({}) }),
  (state, moment) => {
    if (moment === 'deleted') state.entries.value = {};
  },
);
