// The workflow checklist of the overview: six steps in order, each done
// once the tournament holds what the step makes.
import type { Tournament } from '../../core/types';
import type { ViewId } from '../registry';

export interface ChecklistStep {
  label: string;
  view: ViewId;
  done: boolean;
}

const STEPS: ReadonlyArray<{ label: string; view: ViewId; done: (t: Tournament) => boolean }> = [
  { label: 'Set up divisions', view: 'divisions', done: (t) => t.divisions.length > 0 },
  { label: 'Register teams', view: 'teams', done: (t) => t.teams.length > 0 },
  { label: 'Generate pools & matches', view: 'pools', done: (t) => t.matches.length > 0 },
  {
    label: 'Create the schedule',
    view: 'schedule',
    done: (t) => t.matches.some((match) => match.scheduledStartTime !== undefined),
  },
  {
    label: 'Enter results & standings',
    view: 'results',
    done: (t) => t.matches.some((match) => match.status === 'completed'),
  },
  { label: 'Build playoffs', view: 'playoffs', done: (t) => t.playoffMatches.length > 0 },
];

export function workflowChecklist(tournament: Tournament): ChecklistStep[] {
  return STEPS.map(({ label, view, done }) => ({ label, view, done: done(tournament) }));
}
