// A tournament date reads the same in every time zone, because it is taken
// at local noon; text that is not a calendar date is shown as it is.
import { afterAll, describe, expect, it, vi } from 'vitest';

const originalZone = process.env.TZ;

/** The formatter as a page in that time zone loads it. */
async function formatterIn(zone: string) {
  process.env.TZ = zone;
  vi.resetModules();
  const { formatTournamentDate } = await import('../../src/frame/formatDate');
  return formatTournamentDate;
}

describe('formatTournamentDate', () => {
  afterAll(() => {
    if (originalZone === undefined) delete process.env.TZ;
    else process.env.TZ = originalZone;
  });

  const dates = ['2025-03-05', '2024-12-31', '2025-01-01', '2024-02-29',
    'next Saturday', '2025-02-30', '2025-3-5', '2025-03-05T10:00'];
  const expected = ['Mar 5, 2025', 'Dec 31, 2024', 'Jan 1, 2025', 'Feb 29, 2024',
    'next Saturday', '2025-02-30', '2025-3-5', '2025-03-05T10:00'];

  // Minutes behind UTC in March 2025, to show that the zone took effect.
  const zones: Array<[string, number]> = [
    ['Pacific/Kiritimati', -840],
    ['Pacific/Pago_Pago', 660],
    ['America/New_York', 300],
    ['UTC', 0],
  ];
  it.each(zones)(
    'keeps the calendar day in %s',
    async (zone, offset) => {
      const format = await formatterIn(zone);
      expect(new Date('2025-03-05T12:00:00Z').getTimezoneOffset()).toBe(offset);
      expect(dates.map(format)).toEqual(expected);
    },
  );
});
