// The live viewer's rules, decided by the core: reading the viewer link,
// how each connection state is shown, the reconnect delays, when the refresh
// control appears, and the whole view model of a snapshot under the
// spectator's filters and expansion choices. The viewer page asks and renders
// the answers; only local times and dates are left for the page to format.
import type { LiveSnapshot } from '../../live/liveTypes';
import { callCore, type CoreCall } from '../door';

export type LiveViewerState = 'loading' | 'live' | 'reconnecting' | 'disconnected' | 'expired' | 'revoked' | 'error';

export const LIVE_VIEWER_STATES: readonly LiveViewerState[] = [
  'loading',
  'live',
  'reconnecting',
  'disconnected',
  'expired',
  'revoked',
  'error',
];

/** The share id and viewer capability of a link; both empty when the link is invalid. */
export interface ViewerLink {
  shareId: string;
  capability: string;
  valid: boolean;
}

/** The header's refresh control and status region in one state. */
export interface LiveViewerStatePresentation {
  statusText: string;
  controlLabel: string;
  controlDisabled: boolean;
  controlBusy: boolean;
  tone: 'red' | 'amber';
}

/** "later": shown once the state has lasted the refresh control delay. */
export type RefreshControlVisibility = 'hidden' | 'shown' | 'later';

export interface LiveViewerFilters {
  /** "all" or a division id. */
  divisionId: string;
  status: 'all' | 'scheduled' | 'completed';
  /** As typed. */
  query: string;
}

export interface LiveSectionState {
  poolSectionsExpanded: Record<string, boolean>;
  playoffsExpanded?: boolean;
  standingsExpanded?: boolean;
}

/** The spectator's section choices, per division id. */
export type LiveSections = Record<string, LiveSectionState>;

/** Whether the spectator expanded each division, per division id. */
export type LiveDivisionsExpanded = Record<string, boolean>;

export type LiveSectionTarget =
  | { kind: 'division' }
  | { kind: 'standings' }
  | { kind: 'playoffs' }
  | { kind: 'pool'; poolKey: string };

export interface LiveExpansion {
  sections: LiveSections;
  divisionsExpanded: LiveDivisionsExpanded;
}

export interface LiveMatchSide {
  name: string;
  /** The score as shown: "—" when none is recorded. */
  score: string;
  scoreLabel: string;
}

export interface LiveMatchCard {
  id: string;
  kind: 'pool' | 'playoff';
  /** Raw, for the page to show in local time; null when the match has none. */
  scheduledStartTime: string | null;
  court?: string;
  round?: string;
  stage?: string;
  statusLabel: string;
  completed: boolean;
  teamA: LiveMatchSide;
  teamB: LiveMatchSide;
}

export interface LiveStandingsRowView {
  rank: number;
  teamName: string;
  wins: number;
  losses: number;
  differential: string;
}

export interface LivePoolStandingsView {
  poolId: string;
  poolName: string;
  rows: LiveStandingsRowView[];
}

export interface LiveStandingsView {
  expanded: boolean;
  toggleLabel: string;
  countLabel: string;
  pools: LivePoolStandingsView[];
}

export interface LivePoolSectionView {
  key: string;
  name: string;
  expanded: boolean;
  countLabel: string;
  emptyText: string | null;
  matches: LiveMatchCard[];
}

export interface LivePlayoffsView {
  expanded: boolean;
  countLabel: string;
  emptyText: string | null;
  matches: LiveMatchCard[];
}

export interface LiveDivisionView {
  id: string;
  name: string;
  expanded: boolean;
  /** Offered only with "All divisions". */
  collapsible: boolean;
  toggleLabel: string;
  /** The query is not empty and none of the division's matches passes. */
  filterMiss: boolean;
  /** Null while there is no query. */
  countLabel: string | null;
  teamCountLabel: string;
  standings: LiveStandingsView | null;
  poolSections: LivePoolSectionView[];
  playoffs: LivePlayoffsView | null;
}

export interface LiveViewModel {
  totalMatches: number;
  visibleMatches: number;
  filterStatusLine: string;
  emptyState: { heading: string; text: string } | null;
  /** The snapshot has no divisions at all. */
  noDivisions: boolean;
  divisions: LiveDivisionView[];
  /** The filters the model was built with: those asked, cleaned for the snapshot. */
  filters: LiveViewerFilters;
}

export interface LiveViewModelArguments extends LiveExpansion {
  snapshot: LiveSnapshot;
  filters: LiveViewerFilters;
  /** The screen was narrow when the page opened. */
  narrow: boolean;
}

export interface LiveToggleArguments extends LiveExpansion {
  snapshot: LiveSnapshot;
  narrow: boolean;
  divisionId: string;
  target: LiveSectionTarget;
}

export function liveViewerOperations(call: CoreCall = callCore) {
  return {
    /** `search` and `hash` as the page's location gives them. */
    parseViewerLink: (search: string, hash: string) => call<ViewerLink>('parseViewerLink', { search, hash }),
    liveViewerStatePresentation: (state: LiveViewerState) =>
      call<LiveViewerStatePresentation>('liveViewerStatePresentation', { state }),
    /** Milliseconds to wait before the reconnect that follows `attempts` earlier ones. */
    liveReconnectDelay: (attempts: number) => call<number>('liveReconnectDelay', { attempts }),
    liveRefreshControlVisibility: (state: LiveViewerState) =>
      call<RefreshControlVisibility>('liveRefreshControlVisibility', { state }),
    /** The filters with choices the snapshot no longer offers put back to "all". */
    cleanLiveViewerFilters: (filters: LiveViewerFilters, snapshot: LiveSnapshot) =>
      call<LiveViewerFilters>('cleanLiveViewerFilters', { filters, snapshot }),
    liveViewModel: (args: LiveViewModelArguments) => call<LiveViewModel>('liveViewModel', args),
    /** The expansion records after the spectator pressed one toggle of a division. */
    toggleLiveSection: (args: LiveToggleArguments) => call<LiveExpansion>('toggleLiveSection', args),
  };
}

export type LiveViewerOperations = ReturnType<typeof liveViewerOperations>;

export const liveViewer = liveViewerOperations();
