// The import dialog's fixed texts, its timing and the file chooser's filter.
import type { ImportProgress } from '../../import/importMessages';

export const PASTE_INSPECT_DELAY_MS = 120;

export const FILE_CHOOSER_ACCEPT =
  '.csv,.xlsx,.xls,.pdf,text/csv,application/pdf,' +
  'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet,application/vnd.ms-excel';

export const PASTED_TEXT_ROWS = 6;

export const TEMPLATE_FILE_NAME = 'teams-template.csv';
/** Three lines, no line feed after the last. */
export const TEMPLATE_TEXT = ['division,team', 'Mixed 3.5,Smith / Jones', 'Mixed 3.5,Davis / Chen'].join('\n');
export const TEMPLATE_MIME_TYPE = 'text/csv;charset=utf-8';

export const IMPORT_DIALOG_TEXT = {
  title: 'Import Teams/Divisions',
  help:
    'Add a roster file or paste a table, then review the teams and divisions before importing. ' +
    'Divisions included in the import are created automatically, and teams are assigned to them.',
  targetHelp: (name: string) =>
    `Teams without a division label will be assigned to ${name}; labeled teams stay in their source divisions.`,
  close: '×',
  closeLabel: 'Close import',
  noFile: 'Import a file',
  fileHint: 'CSV, XLSX, XLS, or PDF · up to 10 MB',
  chooseFile: 'Choose file',
  usingFile: 'Using file import',
  usePastedText: 'Use pasted text',
  textLabel: 'Import as text',
  textHint: 'Paste teams and divisions when you are not uploading a file.',
  textAreaName: 'Paste teams and divisions',
  inspectingText: 'Inspecting pasted rows…',
  reviewTitle: 'Review teams & divisions',
  newDivisions: 'new divisions',
  duplicates: 'duplicates',
  columnDivision: 'Division',
  columnTeam: 'Team',
  columnAction: 'Action',
  divisionPlaceholder: 'Choose division',
  teamPlaceholder: 'Team name',
  divisionFor: (row: number) => `Division for row ${row}`,
  teamFor: (row: number) => `Team for row ${row}`,
  exclude: 'Exclude',
  include: 'Include',
  includeAnyway: 'Include anyway',
  excludedTitle: 'Excluded rows',
  excludedRow: (row: number) => `Excluded · row ${row}`,
  blankRow: 'Blank row',
  downloadTemplate: 'Download simple template',
  cancel: 'Cancel',
  importTeams: (ready: number) => `Import ${ready} teams`,
  teamsImported: (added: number) => `${added} teams imported.`,
  couldNotInspectFile: 'Could not inspect this file.',
  couldNotInspectText: 'Could not inspect the pasted data.',
  couldNotImport: 'Could not import these teams.',
  readingFile: 'Reading file',
  dropHint: 'Drop the file to read it',
} as const;

/** What the progress line says while a file is read. */
export function progressText(fileName: string, progress: ImportProgress | undefined): string {
  if (progress?.stage === 'pages') return `Reading ${fileName}: page ${progress.page} of ${progress.pages}…`;
  if (progress?.stage === 'reviewing') return `Finding teams and divisions in ${fileName}…`;
  return `Reading ${fileName}…`;
}

/** The action of a review line: a duplicate is brought back "anyway". */
export function rowActionText(row: { included: boolean; duplicate?: string }): string {
  if (row.included) return IMPORT_DIALOG_TEXT.exclude;
  return row.duplicate ? IMPORT_DIALOG_TEXT.includeAnyway : IMPORT_DIALOG_TEXT.include;
}
