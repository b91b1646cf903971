// Steps shared by the tests that work the desk in the desktop window: a
// tournament written straight into the window's SQLite file, the sidebar
// and buttons found by their texts, and the saved tournament read back
// from the file the way any other program would see it; and the display,
// core and data folder a test file works with.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By, until, type WebDriver, type WebElement } from 'selenium-webdriver';
import { afterAll, beforeAll } from 'vitest';
import type { CoreDoor } from '../../../src/core/coreModule';
import { invokeWith } from '../../../src/core/door';
import { TOURNAMENT_SQL } from '../../../src/storage/sqlTournamentRepository';
import { sqliteFile } from '../../../tests/storage/bridgeShell';
import { loadWasmCore } from '../../../tests/support/wasmCore';
import {
  bridgeCall,
  openDesktopWindow,
  startVirtualDisplay,
  type DesktopWindow,
  type VirtualDisplay,
} from './desktopWindow';

export const CONNECTION = 'sqlite:courtlark.db';
export const WAIT_MS = 15_000;

/** A text as an XPath string literal (texts with both quote kinds are not needed here). */
export function xpathText(text: string): string {
  return text.includes("'") ? `"${text}"` : `'${text}'`;
}

export function navItem(driver: WebDriver, label: string): Promise<WebElement> {
  return driver.wait(
    until.elementLocated(By.xpath(`//button[contains(@class,'nav-item')][normalize-space(text())=${xpathText(label)}]`)),
    WAIT_MS,
  );
}

export function button(driver: WebDriver, text: string): Promise<WebElement> {
  return driver.wait(until.elementLocated(By.xpath(`//button[normalize-space(.)=${xpathText(text)}]`)), WAIT_MS);
}

/** Waits until an element whose whole text is `text` is on the page. */
export function shown(driver: WebDriver, text: string): Promise<WebElement> {
  return driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)=${xpathText(text)}]`)), WAIT_MS);
}

/** The one tournament of the data folder's SQLite file, or an empty record. */
export async function storedTournament(dataFolder: string): Promise<Record<string, any>> {
  const [row] = sqliteFile(dataFolder, 'SELECT payload FROM tournaments') as Array<{ payload: string }>;
  return JSON.parse(row?.payload ?? '{}').tournament ?? {};
}

/**
 * Saves `tournament` through the window's own SQL bridge once the list is
 * up, reloads the page and opens the tournament.
 */
export async function openSeededTournament(
  driver: WebDriver,
  door: CoreDoor,
  tournament: { id: string; name: string; updatedAt: string },
): Promise<void> {
  await driver.wait(until.elementLocated(By.css('.tournament-list')), WAIT_MS);
  const payload = invokeWith<string>(door, 'serializeExportCompact', { tournament });
  await bridgeCall(driver, {
    operation: 'execute', connection: CONNECTION, sql: TOURNAMENT_SQL.save,
    parameters: [tournament.id, tournament.name, tournament.updatedAt, payload],
  });
  await driver.navigate().refresh();
  await driver.wait(until.elementLocated(By.css('.tournament-card')), WAIT_MS).click();
}

export interface DesktopSession {
  /** The core under Node, for seeding records. */
  door(): CoreDoor;
  /** The file's own data folder: the window's SQLite file lives here. */
  dataFolder: string;
  /** Opens the window on the virtual display; it is closed after the file. */
  openWindow(): Promise<DesktopWindow>;
}

/** A virtual display, the core and a data folder for the calling test file. */
export function useDesktopSession(): DesktopSession {
  let display: VirtualDisplay | undefined;
  let door: CoreDoor | undefined;
  let window: DesktopWindow | undefined;
  const dataFolder = mkdtempSync(join(tmpdir(), 'courtlark-desktop-'));

  beforeAll(async () => {
    display = await startVirtualDisplay();
    door = await loadWasmCore();
  });

  afterAll(async () => {
    await window?.close().catch(() => undefined);
    await display?.stop();
    rmSync(dataFolder, { recursive: true, force: true });
  });

  return {
    door: () => {
      if (!door) throw new Error('the core is not loaded yet');
      return door;
    },
    dataFolder,
    async openWindow() {
      if (!display) throw new Error('the display is not started yet');
      window = await openDesktopWindow(display.display, dataFolder);
      return window;
    },
  };
}
