// At 650 pixels and narrower the page bar replaces the sidebar and walks
// the pages one by one, from the tournament list to the export page.
import { describe, expect, it } from 'vitest';
import { createTournament, useDeskSession, waitForNotice } from './support/deskPage';

describe('the page bar of a narrow window', () => {
  const session = useDeskSession();

  it('walks from the list to the export page with labelled, disabled ends', async () => {
    const page = await session.openDesk({ width: 600, height: 860 });
    await createTournament(page, { name: 'Harbour Classic', courts: '3' });
    await waitForNotice(page, 'Tournament created.');
    expect(await page.locator('.sidebar').isVisible()).toBe(false);
    const previous = page.locator('.page-bar__arrow').first();
    const next = page.locator('.page-bar__arrow').last();
    const label = page.locator('.page-bar__label');

    expect(await label.innerText()).toBe('Overview');
    expect(await previous.getAttribute('aria-label')).toBe('Go to Tournaments');
    expect(await next.getAttribute('aria-label')).toBe('Go to Divisions');

    const walk = ['Divisions', 'Teams', 'Pools', 'Schedule', 'Score sheets', 'Enter results', 'Standings',
      'Playoffs', 'Export'];
    for (const page_ of walk) {
      await next.click();
      expect(await label.innerText()).toBe(page_);
    }
    expect(await next.isDisabled()).toBe(true);
    expect(await next.getAttribute('aria-label')).toBe('Next page');
    expect(await previous.getAttribute('aria-label')).toBe('Go to Playoffs');
    expect(await page.getByRole('button', { name: 'Export Tournament' }).isVisible()).toBe(true);

    // Page actions step aside at this width.
    await previous.click();
    await page.screenshot({ path: '/tmp/courtlark-narrow.png' });
    for (let step = 0; step < 7; step += 1) await previous.click();
    expect(await label.innerText()).toBe('Divisions');
    expect(await page.getByRole('button', { name: 'Teams →' }).isVisible()).toBe(false);

    await previous.click();
    await previous.click();
    await page.getByText('Harbour Classic').first().waitFor();
    expect(await page.locator('.tournament-list').isVisible()).toBe(true);
  });
});
