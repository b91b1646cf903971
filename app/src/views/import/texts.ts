// The fixed English texts of the import dialog.
export const IMPORT_DIALOG_TEXT = {
  importEyebrow: 'IMPORT',
  importTitle: 'Import teams',
  importUnavailable: 'Importing registration files is not available in this version yet.',
  importClose: 'Close',
} as const;
