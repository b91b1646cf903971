// The results view's own texts; the filter's options, the cards' lines and
// labels, their messages and the empty panel come from the core.
export const RESULTS_TEXT = {
  round: 'Round',
  scoreSeparator: '-',
  cardList: 'Score cards',
} as const;
