// A tournament date (YYYY-MM-DD) as the desk shows it: "Mar 5, 2025". The
// date is read at local noon so that no time zone moves it to another day.
// Text that is not a calendar date of that form is shown as it is.
const DATE_FORMAT = new Intl.DateTimeFormat('en-US', {
  month: 'short',
  day: 'numeric',
  year: 'numeric',
});

const CALENDAR_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;
const NOON = 12;

export function formatTournamentDate(date: string): string {
  const parts = CALENDAR_DATE.exec(date);
  if (!parts) return date;
  const [year = 0, month = 0, day = 0] = parts.slice(1).map(Number);
  const noon = new Date(2000, 0, 1, NOON);
  noon.setFullYear(year, month - 1, day);
  // The Date rolls 2025-02-30 over into March; such a text is not a date.
  if (noon.getFullYear() !== year || noon.getMonth() !== month - 1 || noon.getDate() !== day) {
    return date;
  }
  return DATE_FORMAT.format(noon);
}
