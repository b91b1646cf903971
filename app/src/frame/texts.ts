// The desk's fixed English texts, in one place.
export const TEXT = {
  appTitle: 'Courtlark',
  mascotAlt: 'Courtlark mascot',
  newTournament: '+ New tournament',
  importFromFile: '↥ Import from file',
  tournamentsHeading: 'Tournaments',
  emptyPanel: 'Time to get pickling!',
  createTournament: 'Create tournament',
  couldNotLoad: 'Could not load saved tournaments.',
  coreUnavailable: 'Courtlark could not start. Reload the page to try again.',
  viewerPlaceholder: 'Live scores will appear here.',
} as const;

export const NOTICE_MILLISECONDS = 3200;

export function countLabel(count: number, plural: string): string {
  return `${count} ${plural}`;
}
