// The frame's fixed English texts and timings, in one place.
import logoImage from './images/courtlark-logo.svg?inline';
import mascotImage from './images/courtlark-mascot.svg';

export const TEXT = {
  appTitle: 'Courtlark',
  mascotAlt: 'Courtlark mascot',
  logoAlt: 'Courtlark logo',
  newTournament: '+ New tournament',
  importFromFile: '↥ Import from file',
  tournamentsHeading: 'Tournaments',
  emptyPanel: 'Time to get pickling!',
  createTournament: 'Create tournament',

  createEyebrow: 'NEW TOURNAMENT',
  createTitle: 'Set up a tournament',
  close: '×',
  closeDialog: 'Close',
  fieldName: 'Tournament name',
  fieldNamePlaceholder: 'Saturday Pickleball Classic',
  fieldDate: 'Date',
  fieldCourts: 'Courts',
  fieldLocation: 'Location',
  optional: '(optional)',
  fieldLocationPlaceholder: 'Community Courts',
  cancel: 'Cancel',

  tournamentCreated: 'Tournament created.',
  tournamentRestored: 'Tournament restored.',
  couldNotLoad: 'Could not load saved tournaments.',
  couldNotSave: 'Could not save this tournament.',
  couldNotCreate: 'Could not create this tournament.',
  couldNotDelete: 'Could not delete this tournament.',
  couldNotOpen: 'Could not open that tournament.',
  couldNotExport: 'Could not export this tournament.',
  coreUnavailable: 'Courtlark could not start. Reload the page to try again.',

  allTournaments: '‹ All tournaments',
  exportIcon: '↧',
  exportLabel: 'Export',
  deleteTournament: 'Delete tournament',
  confirmDeletion: 'Confirm deletion',
  previousPage: 'Previous page',
  nextPage: 'Next page',
  goTo: (label: string) => `Go to ${label}`,
  pagesNavigation: 'Pages',
  viewsNavigation: 'Views',

  divisionPicker: 'Division',
  allDivisions: 'All',

  welcomeLine: (location: string, date: string) => (location === '' ? date : `${location} · ${date}`),
  countDivisions: 'DIVISIONS',
  countTeams: 'REGISTERED TEAMS',
  countPoolMatches: 'POOL MATCHES',
  countCourts: 'COURTS',
  workflowEyebrow: 'WORKFLOW',
  workflowHeading: 'Build your tournament',
  doneMark: '✓',
  statusEyebrow: 'STATUS',
  pendingHeading: 'Pending changes',
  pendingFlag: '!',
  noPendingChanges: 'No pending pool, schedule, or playoff changes.',

  exportEyebrow: 'BACKUP OR TRANSFER',
  exportHeading: 'Export Tournament',
  exportText: 'Download a .tournament file to back up this tournament or move it to another device.',
  exportButton: 'Export Tournament',
  removeEyebrow: 'REMOVE FROM THIS DEVICE',
  removeHeading: 'Delete Tournament',
  removeText:
    'This removes the tournament from this device. Courtlark downloads a backup before deleting it.',
  removeAlert: 'Are you sure? Click the button again to confirm deletion.',
  removeButton: 'Delete Tournament',
  removeConfirm: 'Confirm Delete',

  couldNotPlan: 'Could not read the pending changes.',
} as const;

export const NOTICE_MILLISECONDS = 3200;
export const BACKUP_EXTENSION = '.tournament';
export const BACKUP_MIME_TYPE = 'application/json';
// The mascot is a content-hashed file of the build; the logo, shown only on
// the export page, travels inside the script as a data address.
export const MASCOT_IMAGE: string = mascotImage;
export const LOGO_IMAGE: string = logoImage;

/** "{n} {plural}", the plural word whatever the number. */
export function countLabel(count: number, plural: string): string {
  return `${count} ${plural}`;
}
