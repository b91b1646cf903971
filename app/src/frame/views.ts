// The views of an open tournament, in navigation order, and the page
// sequence that the narrow window's page bar walks.
export type ViewId =
  | 'overview'
  | 'divisions'
  | 'teams'
  | 'pools'
  | 'schedule'
  | 'sheets'
  | 'results'
  | 'standings'
  | 'playoffs'
  | 'export';

export interface ViewEntry {
  id: ViewId;
  label: string;
  icon: string;
  divisionScoped: boolean;
}

export const VIEWS: readonly ViewEntry[] = [
  { id: 'overview', label: 'Overview', icon: '⌂', divisionScoped: false },
  { id: 'divisions', label: 'Divisions', icon: '◫', divisionScoped: false },
  { id: 'teams', label: 'Teams', icon: '♧', divisionScoped: true },
  { id: 'pools', label: 'Pools', icon: '◈', divisionScoped: true },
  { id: 'schedule', label: 'Schedule', icon: '◷', divisionScoped: true },
  { id: 'sheets', label: 'Score sheets', icon: '▤', divisionScoped: true },
  { id: 'results', label: 'Enter results', icon: '✓', divisionScoped: true },
  { id: 'standings', label: 'Standings', icon: '↗', divisionScoped: true },
  { id: 'playoffs', label: 'Playoffs', icon: '◇', divisionScoped: true },
  { id: 'export', label: 'Export', icon: '', divisionScoped: false },
];

/** The views listed in the sidebar: every one except the export page. */
export const SIDEBAR_VIEWS = VIEWS.filter((view) => view.id !== 'export');

export const TOURNAMENTS_PAGE = 'tournaments';
export type PageId = ViewId | typeof TOURNAMENTS_PAGE;

export const PAGE_SEQUENCE: readonly { id: PageId; label: string }[] = [
  { id: TOURNAMENTS_PAGE, label: 'Tournaments' },
  ...VIEWS.map((view) => ({ id: view.id, label: view.label })),
];

export function viewEntry(id: ViewId): ViewEntry {
  return VIEWS.find((view) => view.id === id) ?? VIEWS[0];
}

export function isDivisionScoped(id: ViewId): boolean {
  return viewEntry(id).divisionScoped;
}
