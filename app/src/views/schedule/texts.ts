// The schedule view's own texts; the labels, rows, panels, questions and
// notices that depend on the tournament come from the core.
export const SCHEDULE_TEXT = {
  courts: 'Courts',
  display: 'Display',
  displayScheduled: 'Scheduled',
  displayAll: 'Show all',
  printSchedule: 'Print schedule',
  printingSchedule: 'Building the schedule PDF…',
  couldNotSchedule: 'Could not generate the schedule.',
  scoreSheetsPageAction: 'Score sheets →',
  scheduleList: 'Schedule',
} as const;
