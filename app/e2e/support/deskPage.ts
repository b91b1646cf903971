// Shared steps of the end-to-end tests: a live server and a browser for the
// file, fresh pages on its origin, and the director's common moves.
import type { Browser, BrowserContext, Dialog, Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { launchChromium } from '../../tests/support/browser';
import { startLiveServer, type RunningServer } from '../../tests/support/liveServer';

export const STORAGE_KEY = 'courtlark:tournaments';

export interface DeskSession {
  origin(): string;
  /** A fresh browser context (empty storage) with one page on the desk. */
  openDesk(options?: { width?: number; height?: number; stored?: string }): Promise<Page>;
}

/** Starts the server and the browser once for the calling test file. */
export function useDeskSession(): DeskSession {
  let server: RunningServer;
  let browser: Browser;
  const contexts: BrowserContext[] = [];

  beforeAll(async () => {
    server = await startLiveServer();
    browser = await launchChromium();
  });

  afterAll(async () => {
    for (const context of contexts) await context.close().catch(() => undefined);
    await browser?.close();
    await server?.stop();
  });

  return {
    origin: () => server.origin,
    async openDesk({ width = 1280, height = 860, stored } = {}) {
      const context = await browser.newContext({ viewport: { width, height }, acceptDownloads: true });
      contexts.push(context);
      const page = await context.newPage();
      page.setDefaultTimeout(10_000);
      if (stored !== undefined) {
        await page.addInitScript(
          ([key, text]) => {
            if (!sessionStorage.getItem('seeded')) {
              localStorage.setItem(key, text);
              sessionStorage.setItem('seeded', '1');
            }
          },
          [STORAGE_KEY, stored] as const,
        );
      }
      await page.goto(`${server.origin}/`);
      await page.locator('.tournament-list').waitFor();
      return page;
    },
  };
}

export async function createTournament(
  page: Page,
  fields: { name: string; date?: string; courts?: string; location?: string },
): Promise<void> {
  await page.getByRole('button', { name: '+ New tournament' }).click();
  const dialog = page.getByRole('dialog');
  await dialog.getByLabel('Tournament name').fill(fields.name);
  if (fields.date !== undefined) await dialog.getByLabel('Date').fill(fields.date);
  if (fields.courts !== undefined) await dialog.getByLabel('Courts').fill(fields.courts);
  if (fields.location !== undefined) await dialog.getByLabel('Location').fill(fields.location);
  await dialog.getByRole('button', { name: 'Create tournament' }).click();
}

export function noticeText(page: Page): Promise<string> {
  return page.locator('.notice .notice__text').innerText();
}

export async function waitForNotice(page: Page, text: string, isError = false): Promise<void> {
  const selector = isError ? '.notice.notice--error' : '.notice:not(.notice--error)';
  await page.locator(selector, { hasText: text }).waitFor();
}

/** What the page's local storage holds, parsed. */
export async function storedTournaments(page: Page): Promise<Array<Record<string, any>>> {
  const text = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
  return text ? JSON.parse(text).tournaments : [];
}

/** The first stored tournament, or an empty record when none is stored. */
export async function storedTournament(page: Page): Promise<Record<string, any>> {
  const [tournament] = await storedTournaments(page);
  return tournament ?? {};
}

/** Waits until the stored tournament satisfies the check (saves are asynchronous). */
export async function eventuallyStored(page: Page, check: (t: Record<string, any>) => boolean): Promise<void> {
  for (let attempt = 0; attempt < 50; attempt += 1) {
    if (check(await storedTournament(page))) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`storage never matched: ${JSON.stringify(await storedTournament(page))}`);
}

/** Answers the next yes/no question and gives its text. */
export function answerNextQuestion(page: Page, accept: boolean): Promise<string> {
  return new Promise((resolve) => {
    page.once('dialog', (dialog: Dialog) => {
      resolve(dialog.message());
      void (accept ? dialog.accept() : dialog.dismiss());
    });
  });
}

export function sidebarButton(page: Page, name: string) {
  return page.locator('.sidebar').getByRole('button', { name, exact: true });
}

/** Adds divisions by name from the divisions view. */
export async function addDivisions(page: Page, names: string[]) {
  await sidebarButton(page, 'Divisions').click();
  const field = page.getByPlaceholder('New division name');
  for (const name of names) {
    await field.fill(name);
    await field.press('Enter');
    await waitForNotice(page, 'Division added.');
  }
}

/** Adds teams to one division from the teams view. */
export async function addTeams(page: Page, division: string, names: string[]) {
  await sidebarButton(page, 'Teams').click();
  await page.locator('.context-bar select').selectOption({ label: division });
  const field = page.getByPlaceholder('New team name');
  for (const name of names) {
    await field.fill(name);
    await field.press('Enter');
    await page.locator('.team-row__name', { hasText: name }).waitFor();
  }
}
