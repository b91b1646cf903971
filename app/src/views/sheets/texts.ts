// The score sheets view's own texts; the filter's options, the print
// button's label, the cards and the empty panel come from the core.
export const SHEETS_TEXT = {
  round: 'Round',
  blankScore: '____',
  versus: 'vs.',
  sheetList: 'Score sheets',
  printingSheets: 'Building the score sheets PDF…',
} as const;
