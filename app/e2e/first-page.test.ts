// The page served by courtlark-live loads the core and lists what browser
// storage holds.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launchChromium } from '../tests/support/browser';
import { startLiveServer, type RunningServer } from '../tests/support/liveServer';

const tournament = {
  id: 'tournament-e2e',
  name: 'Spring Open 2025',
  date: '2025-03-05',
  location: 'Riverside Courts',
  courtCount: 6,
  createdAt: '2025-03-01T12:00:00.000Z',
  updatedAt: '2025-03-01T12:00:00.000Z',
  divisions: [],
  teams: [],
  pools: [],
  poolMemberships: [],
  matches: [],
  playoffMatches: [],
  standingsDraws: {},
  generation: { pools: {} },
};

describe('the first page', () => {
  let server: RunningServer;
  let browser: Browser;

  beforeAll(async () => {
    server = await startLiveServer();
    browser = await launchChromium();
  });

  afterAll(async () => {
    await browser?.close();
    await server?.stop();
  });

  async function openWithStoredText(text: string | null): Promise<Page> {
    const page = await browser.newPage();
    await page.addInitScript((stored) => {
      if (stored === null) window.localStorage.removeItem('courtlark:tournaments');
      else window.localStorage.setItem('courtlark:tournaments', stored);
    }, text);
    await page.goto(`${server.origin}/`);
    return page;
  }

  it('lists a tournament placed in local storage', async () => {
    const document = { format: 'courtlark', schemaVersion: 1, tournaments: [tournament] };
    const page = await openWithStoredText(JSON.stringify(document));
    const card = page.locator('.tournament-card');
    await card.waitFor();
    const text = await card.innerText();
    expect(text).toContain('Spring Open 2025');
    expect(text).toContain('Mar 5, 2025');
    expect(text).toContain('Riverside Courts');
    expect(text).toContain('0 divisions');
    expect(text).toContain('6 courts');
    expect(await page.title()).toBe('Courtlark');
    await page.close();
  });

  it('shows the empty panel when nothing is stored', async () => {
    const page = await openWithStoredText(null);
    await page.getByText('Time to get pickling!').waitFor();
    expect(await page.locator('.tournament-card').count()).toBe(0);
    await page.close();
  });

  it('shows the sentence for stored text that is not JSON, not a blank page', async () => {
    const page = await openWithStoredText('{not json');
    const notice = page.locator('.notice--error .notice__text');
    await notice.waitFor();
    expect(await notice.innerText()).toBe(
      'Saved tournament data is not valid JSON. Exported backups are still available.',
    );
    await page.getByText('Tournaments', { exact: true }).waitFor();
    await page.close();
  });

  it('shows a team name as text, never as markup', async () => {
    const named = { ...tournament, name: '<img src=x onerror="window.__pwned=1">' };
    const document = { format: 'courtlark', schemaVersion: 1, tournaments: [named] };
    const page = await openWithStoredText(JSON.stringify(document));
    await page.locator('.tournament-card').waitFor();
    expect(await page.locator('.tournament-card__name').innerText()).toBe(named.name);
    expect(await page.evaluate(() => (window as { __pwned?: number }).__pwned)).toBeUndefined();
    await page.close();
  });
});
