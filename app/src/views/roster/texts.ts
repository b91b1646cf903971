// The fixed English texts of the divisions and teams views.
export const VIEW_TEXT = {
  newDivisionPlaceholder: 'New division name',
  addDivision: '+ Add division',
  importRoster: '↥ Import roster',
  teamsPageAction: 'Teams →',
  divisionsIcon: '◫',
  divisionsHeading: 'Divisions',
  divisionsEmptyText: 'Import your teams and divisions from a file.',
  rename: 'Rename',
  save: 'Save',
  delete: 'Delete',
  openDivision: 'Open division →',
  openDivisionNarrow: 'Teams',
  divisionNameLabel: 'Division name',
  divisionAdded: 'Division added.',

  startTime: 'Start time',
  gameMinutes: 'Game minutes',
  minimumRestMinutes: 'Minimum rest minutes',
  numberOfPools: 'Number of pools',
  poolPlayRounds: 'Pool-play rounds',

  newTeamPlaceholder: 'New team name',
  addTeam: '+ Add team',
  importTeams: '↥ Import teams',
  poolsPageAction: 'Pools →',
  teamsCard: 'Teams',
  teamsIcon: '◫',
  teamsHeading: 'Teams',
  noTeamsYet: 'No teams registered yet.',
  noTeamsInDivision: 'No teams in this division yet.',
  addFirstTeam: 'Add the first team',
  addDivisionFirst: 'Add a division first',
  goToDivisions: 'Go to divisions',
  edit: 'Edit',
  remove: 'Remove',
  teamNameLabel: 'Team name',
  notAssigned: 'Not assigned',
  dragHandle: '⋮⋮',
  moveToDivision: (team: string) => `Move ${team} to division`,
  onlyWithinDivision: 'Teams can only move within their division.',

} as const;

/** The drag image is held this far from the row's top-left corner. */
export const DRAG_IMAGE_OFFSET = { x: 18, y: 20 } as const;

/** "01", "02", …: a team's place in its division's list. */
export function teamNumber(index: number): string {
  return String(index + 1).padStart(2, '0');
}

export function teamCountLabel(count: number, singularWhenOne: boolean): string {
  return singularWhenOne && count === 1 ? `${count} team` : `${count} teams`;
}
