// The pools view's own texts; the labels, questions and notices that depend
// on the tournament come from the core.
export const POOLS_TEXT = {
  couldNotGenerate: 'Could not generate pools.',
  icon: '◈',
  noDivisionsHeading: 'No pools yet',
  noDivisionsText: 'Add a division first before generating pools.',
  goToDivisions: 'Go to divisions',
  readyHeading: 'Ready to build pools',
  schedulePageAction: 'Schedule →',
  dragHandle: '⋮⋮',
} as const;
