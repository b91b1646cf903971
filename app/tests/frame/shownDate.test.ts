// A tournament date reads the same in every time zone the page runs in;
// text that is not a calendar date is shown as it is, also before the core
// has loaded.
import { afterAll, describe, expect, it, vi } from 'vitest';

vi.mock('../../src/core/coreModule', async () => {
  const { loadWasmCore } = await import('../support/wasmCore');
  return { loadCore: () => loadWasmCore() };
});

const originalZone = process.env.TZ;

/** The page's date text as a page in that time zone shows it, once the core has loaded. */
async function shownIn(zone: string) {
  process.env.TZ = zone;
  vi.resetModules();
  const { shownTournamentDate } = await import('../../src/core/operations/deskRules');
  const { model } = await import('../../src/core/operations/model');
  const before = shownTournamentDate('2025-03-05');
  await model.todayLocalDate();
  return { before, shown: shownTournamentDate };
}

describe('shownTournamentDate', () => {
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
      const { before, shown } = await shownIn(zone);
      expect(new Date('2025-03-05T12:00:00Z').getTimezoneOffset()).toBe(offset);
      expect(before).toBe('2025-03-05');
      expect(dates.map(shown)).toEqual(expected);
    },
  );
});
