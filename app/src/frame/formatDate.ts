// A tournament date (YYYY-MM-DD) as the desk shows it: "Mar 5, 2025". The
// date is read at local noon so that no time zone moves it to another day.
const DATE_FORMAT = new Intl.DateTimeFormat('en-US', {
  month: 'short',
  day: 'numeric',
  year: 'numeric',
});

export function formatTournamentDate(date: string): string {
  const noon = new Date(`${date}T12:00:00`);
  return Number.isNaN(noon.getTime()) ? date : DATE_FORMAT.format(noon);
}
