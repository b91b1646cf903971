// The two things the viewer formats itself, in the spectator's locale: the
// tournament's calendar date and a match's start time. Everything else the
// core has already written out.
import { VIEWER_TEXT } from './viewerTexts';

const CALENDAR_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

/**
 * A stored calendar date (year-month-day) as "May 1, 2024" in the
 * spectator's locale. The day is a calendar day, not an instant: it is
 * formatted as a UTC date in UTC, so it is the same day in every time zone.
 * A date that does not parse is shown as stored.
 */
export function formatTournamentDate(date: string, locale?: string): string {
  const parts = CALENDAR_DATE.exec(date);
  if (!parts) return date;
  const [year, month, day] = [Number(parts[1]), Number(parts[2]), Number(parts[3])];
  const instant = new Date(Date.UTC(year, month - 1, day));
  // Date.UTC rolls "2024-02-30" over into March: such a date does not parse.
  if (instant.getUTCFullYear() !== year || instant.getUTCMonth() !== month - 1 || instant.getUTCDate() !== day) {
    return date;
  }
  return new Intl.DateTimeFormat(locale, { year: 'numeric', month: 'short', day: 'numeric', timeZone: 'UTC' }).format(
    instant,
  );
}

/** A match's start instant in the spectator's local time: numeric hour, two-digit minute. */
export function formatMatchTime(scheduledStartTime: string | null, locale?: string): string {
  if (scheduledStartTime === null) return VIEWER_TEXT.timeMissing;
  const instant = new Date(scheduledStartTime);
  if (Number.isNaN(instant.getTime())) return VIEWER_TEXT.timeUnknown;
  return new Intl.DateTimeFormat(locale, { hour: 'numeric', minute: '2-digit' }).format(instant);
}
