// Form state of the divisions and teams views, kept while the page lives.
// Each field is its own signal: typing a team's new name repaints the one
// field that shows it, not the rows around it.
import { signal } from '@preact/signals';
import { defineFeatureState } from '../../session/featureState';

export const rosterForm = defineFeatureState(() => ({
  newDivisionName: signal(''),
  /** The division being renamed, and the name typed so far. */
  editingDivisionId: signal<string | undefined>(undefined),
  divisionEditText: signal(''),
  newTeamName: signal(''),
  /** The team being renamed, and the name typed so far. */
  editingTeamId: signal<string | undefined>(undefined),
  teamEditText: signal(''),
  draggedTeamId: signal(''),
}));

export type RosterForm = ReturnType<typeof rosterForm.of>;
