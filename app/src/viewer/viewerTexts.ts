// The viewer's fixed English texts and timings, in one place.
export const VIEWER_TEXT = {
  eyebrow: 'COURTLARK · LIVE SCORES',
  defaultTitle: 'Live scores',
  titleSuffix: ' · Live scores · Courtlark',
  robots: 'noindex, nofollow',

  invalidLink: 'This live score link is invalid.',
  interrupted: 'The connection was interrupted. Showing the last received scores.',
  notAvailable: 'This live score share is not available.',
  sharingEnded: 'The organizer ended live sharing.',
  shareExpired: 'This live score share has expired.',
  reconnecting: 'Reconnecting to live scores…',
  unableToConnect: 'Unable to connect to live scores.',

  panelMark: '↗',
  panelLoading: 'Loading live scores…',
  panelUnavailable: 'This live share is not available',
  panelFallback: 'The link may be expired, ended, or invalid.',
  retryConnection: 'Retry connection',

  noDivisionsHeading: 'Scores will appear here',
  noDivisionsText: 'The organizer has not added any divisions yet.',

  filterBar: 'Filter live scores',
  divisionLabel: 'Division',
  allDivisions: 'All divisions',
  statusGroup: 'Match status',
  statusAll: 'All',
  statusScheduled: 'Scheduled',
  statusCompleted: 'Completed',
  queryLabel: 'Filter by player',
  queryPlaceholder: 'Filter matches by player name',
  clearQuery: '×',
  clearQueryLabel: 'Clear player or team search',

  playoffs: 'Playoffs',
  standingsColumns: ['#', 'Team', 'W', 'L', '+/-'],
  timeMissing: 'Time TBA',
  timeUnknown: 'Unknown time',
  detailMark: '⋅',
  detailJoin: ' · ',
} as const;

/** Milliseconds: how long the stream may be in trouble before the refresh control shows. */
export const REFRESH_CONTROL_DELAY_MS = 10_000;

/** CSS pixels: a screen at most this wide when the page opens is narrow. */
export const NARROW_SCREEN_MAX_WIDTH = 650;
