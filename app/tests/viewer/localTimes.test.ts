// The dates and times the viewer writes itself, in the spectator's locale
// and time zone: the tournament's day is the same everywhere, a match's
// start is the spectator's local time.
import { afterEach, describe, expect, it } from 'vitest';
import { formatMatchTime, formatTournamentDate } from '../../src/viewer/localTimes';

const originalZone = process.env.TZ;

afterEach(() => {
  process.env.TZ = originalZone;
});

describe('the tournament date', () => {
  it.each(['Pacific/Kiritimati', 'Europe/Berlin', 'UTC', 'America/Los_Angeles', 'Pacific/Pago_Pago'])(
    'is May 1, 2024 for a spectator in %s',
    (zone) => {
      process.env.TZ = zone;
      expect(formatTournamentDate('2024-05-01', 'en-US')).toBe('May 1, 2024');
    },
  );

  it('follows the spectator locale', () => {
    expect(formatTournamentDate('2024-05-01', 'de-DE')).toBe('1. Mai 2024');
  });

  it.each(['2024-02-30', '2024-13-01', 'May 1st', '', '2024-5-1'])('shows "%s", which does not parse, as stored', (date) => {
    expect(formatTournamentDate(date, 'en-US')).toBe(date);
  });
});

describe('a match start', () => {
  it.each([
    ['America/New_York', '9:05 AM'],
    ['Europe/London', '2:05 PM'],
    ['Asia/Kolkata', '6:35 PM'],
  ])('in %s is shown as %s', (zone, shown) => {
    process.env.TZ = zone;
    expect(formatMatchTime('2025-05-01T13:05:00.000Z', 'en-US')).toBe(shown);
  });

  it('has a text of its own when missing or unreadable', () => {
    expect(formatMatchTime(null, 'en-US')).toBe('Time TBA');
    expect(formatMatchTime('half past nine', 'en-US')).toBe('Unknown time');
  });
});
