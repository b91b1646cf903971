// The playoffs view's own texts: what shows when a failure carries no
// sentence. Its labels, panels, cards, questions and notices come from the core.
export const PLAYOFFS_TEXT = {
  couldNotSaveResult: 'Could not save playoff result.',
  couldNotCreateBracket: 'Could not create the bracket.',
} as const;
