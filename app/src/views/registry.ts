// The views of an open tournament, in navigation order: each entry names
// its view, how the sidebar shows it, whether it works on a division scope,
// and the component that draws it. A new view is a folder under views/ and
// one line here.
import type { ComponentType } from 'preact';
import type { Tournament } from '../core/types';
import { ExportView } from './export/ExportView';
import { OverviewView } from './overview/OverviewView';
import { PlayoffsView } from './playoffs/PlayoffsView';
import { PoolGenerateButton } from './pools/PoolGenerateButton';
import { PoolsView } from './pools/PoolsView';
import { ResultsView } from './results/ResultsView';
import { DivisionsView } from './roster/DivisionsView';
import { ScheduleView } from './schedule/ScheduleView';
import { SheetsView } from './sheets/SheetsView';
import { StandingsView } from './standings/StandingsView';
import { TeamsView } from './roster/TeamsView';

export interface ViewMeta {
  id: string;
  label: string;
  icon: string;
  divisionScoped: boolean;
}

export interface ViewRegistration extends ViewMeta {
  component: ComponentType<{ entry: ViewMeta }>;
  /** The view's own action in the context bar, before its next step. */
  contextAction?: ComponentType<{ tournament: Tournament }>;
}

export const VIEW_REGISTRY = [
  { id: 'overview', label: 'Overview', icon: '⌂', divisionScoped: false, component: OverviewView },
  { id: 'divisions', label: 'Divisions', icon: '◫', divisionScoped: false, component: DivisionsView },
  { id: 'teams', label: 'Teams', icon: '♧', divisionScoped: true, component: TeamsView },
  {
    id: 'pools',
    label: 'Pools',
    icon: '◈',
    divisionScoped: true,
    component: PoolsView,
    contextAction: PoolGenerateButton,
  },
  { id: 'schedule', label: 'Schedule', icon: '◷', divisionScoped: true, component: ScheduleView },
  { id: 'sheets', label: 'Score sheets', icon: '▤', divisionScoped: true, component: SheetsView },
  { id: 'results', label: 'Enter results', icon: '✓', divisionScoped: true, component: ResultsView },
  { id: 'standings', label: 'Standings', icon: '↗', divisionScoped: true, component: StandingsView },
  { id: 'playoffs', label: 'Playoffs', icon: '◇', divisionScoped: true, component: PlayoffsView },
  { id: 'export', label: 'Export', icon: '', divisionScoped: false, component: ExportView },
] as const satisfies readonly ViewRegistration[];

export type ViewId = (typeof VIEW_REGISTRY)[number]['id'];
export type ViewEntry = (typeof VIEW_REGISTRY)[number];

/** The views listed in the sidebar: every one except the export page. */
export const SIDEBAR_VIEWS = VIEW_REGISTRY.filter((view) => view.id !== 'export');

export const TOURNAMENTS_PAGE = 'tournaments';
export type PageId = ViewId | typeof TOURNAMENTS_PAGE;

export const PAGE_SEQUENCE: readonly { id: PageId; label: string }[] = [
  { id: TOURNAMENTS_PAGE, label: 'Tournaments' },
  ...VIEW_REGISTRY.map((view) => ({ id: view.id, label: view.label })),
];

export function viewEntry(id: ViewId): ViewRegistration {
  return VIEW_REGISTRY.find((view) => view.id === id) ?? VIEW_REGISTRY[0];
}

/** Whether a view name the core gives is one of the page's views. */
export function isViewId(id: string): id is ViewId {
  return VIEW_REGISTRY.some((view) => view.id === id);
}

export function isDivisionScoped(id: ViewId): boolean {
  return viewEntry(id).divisionScoped;
}
