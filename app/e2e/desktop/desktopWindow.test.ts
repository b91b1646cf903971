// The real desktop window under Xvfb, driven through WebKitWebDriver: the
// first start, tournaments kept across restarts in the SQLite file, the
// list order, and the page's policy and navigation rules.
import { createHash } from 'node:crypto';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By, until, type WebDriver } from 'selenium-webdriver';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { invokeWith } from '../../src/core/door';
import type { CoreDoor } from '../../src/core/coreModule';
import { TOURNAMENT_SQL } from '../../src/storage/sqlTournamentRepository';
import { sqliteFile } from '../../tests/storage/bridgeShell';
import liveService from '../../../config/live-service.json';
import { repoRoot } from '../../tests/support/paths';
import { loadWasmCore } from '../../tests/support/wasmCore';
import {
  START_PAGE,
  afterPaint,
  bridgeCall,
  inPage,
  openDesktopWindow,
  startVirtualDisplay,
  type DesktopWindow,
  type VirtualDisplay,
} from './support/desktopWindow';

// The build's live service, which the window's policy lets the page reach,
// its stream included.
const streamOrigin = liveService.publicOrigin.replace(/^http/, 'ws');

const CONNECTION = 'sqlite:courtlark.db';
const MIGRATION_FILE = `${repoRoot}desktop/migrations/0001_create_tournaments_table.sql`;
const REFUSED = "The SQL bridge runs only the desk's own statements, and this is not one of them.";
const WAIT_MS = 10_000;
const FIRST_CREATE_WAIT_MS = 30_000;
const SCREENSHOT = join(process.env.COURTLARK_SCREENSHOTS ?? tmpdir(), 'courtlark-desktop-window.png');

interface MigrationRecord {
  version: number;
  description: string;
  checksum: string;
  applied_at: string;
}

function tournament(id: string, name: string, updatedAt: string) {
  return {
    id, name, date: '2025-03-05', location: 'Riverside Courts', courtCount: 4,
    createdAt: '2025-03-01T12:00:00.000Z', updatedAt, divisions: [], teams: [], pools: [],
    poolMemberships: [], matches: [], playoffMatches: [], standingsDraws: {}, generation: { pools: {} },
  };
}

async function waitForList(driver: WebDriver): Promise<void> {
  await driver.wait(until.elementLocated(By.css('.tournament-list')), WAIT_MS);
}

async function cardIds(driver: WebDriver): Promise<string[]> {
  await waitForList(driver);
  const cards = await driver.findElements(By.css('.tournament-card'));
  return Promise.all(cards.map((card) => card.getAttribute('data-tournament-id')));
}

// Each window takes a few seconds to start, more on a busy machine.
describe('the desktop window', { timeout: 90_000 }, () => {
  let display: VirtualDisplay;
  let door: CoreDoor;
  const windows: DesktopWindow[] = [];
  const folders: string[] = [];

  beforeAll(async () => {
    display = await startVirtualDisplay();
    door = await loadWasmCore();
  });

  afterEach(async () => {
    while (windows.length) await windows.pop()?.close().catch(() => undefined);
    while (folders.length) rmSync(folders.pop() as string, { recursive: true, force: true });
  });

  afterAll(async () => {
    await display?.stop();
  });

  function newFolder(): string {
    const folder = mkdtempSync(join(tmpdir(), 'courtlark-desktop-'));
    folders.push(folder);
    return folder;
  }

  async function open(dataFolder: string): Promise<DesktopWindow> {
    const window = await openDesktopWindow(display.display, dataFolder);
    windows.push(window);
    return window;
  }

  async function closeWindow(window: DesktopWindow): Promise<void> {
    windows.splice(windows.indexOf(window), 1);
    const pid = window.programPid();
    await window.close();
    // Ending the session closes the window, and with it the program.
    if (pid !== undefined) {
      await expect.poll(() => existsSync(`/proc/${pid}`), { timeout: WAIT_MS }).toBe(false);
    }
  }

  it('creates the data folder, the database and the migration record on first start, once', async () => {
    const dataFolder = join(newFolder(), 'config', 'app.courtlark.desk');
    const first = await open(dataFolder);
    const { driver } = first;
    await driver.wait(until.elementLocated(By.xpath("//*[text()='Time to get pickling!']")), WAIT_MS);
    expect(await driver.findElements(By.css('.tournament-card'))).toHaveLength(0);
    expect(await driver.getTitle()).toBe('Courtlark');
    expect(await driver.getCurrentUrl()).toBe(START_PAGE);
    expect(statSync(dataFolder).isDirectory()).toBe(true);
    expect(statSync(join(dataFolder, 'courtlark.db')).size).toBeGreaterThan(0);

    const migration = readFileSync(MIGRATION_FILE);
    expect(migration.length).toBe(246);
    // The bridge offers the page only its own statements; the file is read as any program would.
    const select = 'SELECT * FROM courtlark_migrations';
    const records = sqliteFile(dataFolder, select) as unknown as MigrationRecord[];
    expect(records).toEqual([
      {
        version: 1,
        description: 'create tournaments table',
        checksum: createHash('sha256').update(migration).digest('hex'),
        applied_at: expect.stringMatching(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/),
      },
    ]);

    // The window opens at its size and stops shrinking at its minimum.
    expect(await driver.manage().window().getRect()).toMatchObject({ width: 1440, height: 960 });
    await afterPaint(driver);
    const png = Buffer.from(await driver.takeScreenshot(), 'base64');
    expect([png.readUInt32BE(16), png.readUInt32BE(20)]).toEqual([1440, 960]);
    writeFileSync(SCREENSHOT, png);
    await driver.manage().window().setRect({ width: 500, height: 400 });
    expect(await driver.manage().window().getRect()).toMatchObject({ width: 960, height: 700 });
    await closeWindow(first);

    const second = await open(dataFolder);
    await waitForList(second.driver);
    expect(sqliteFile(dataFolder, select)).toEqual(records);
  });

  it('lists a tournament created in the window after a restart', async () => {
    const dataFolder = newFolder();
    const first = await open(dataFolder);
    const { driver } = first;
    await driver.wait(until.elementLocated(By.xpath("//button[text()='+ New tournament']")), WAIT_MS).click();
    const dialog = await driver.wait(until.elementLocated(By.css('[role="dialog"]')), WAIT_MS);
    const name = await dialog.findElement(By.xpath(".//label[.//*[text()='Tournament name']]//input"));
    await name.sendKeys('Spring Open 2025');
    await dialog.findElement(By.xpath(".//button[text()='Create tournament']")).click();
    // The first tournament of a fresh window also loads the core and opens the
    // database's first connection: on a busy machine that takes a while.
    await driver.wait(until.elementLocated(By.css('.overview')), FIRST_CREATE_WAIT_MS);

    const rows = sqliteFile(dataFolder, 'SELECT id, name, payload FROM tournaments') as Array<{
      id: string; name: string; payload: string;
    }>;
    expect(rows).toHaveLength(1);
    expect(rows[0]?.name).toBe('Spring Open 2025');
    expect(JSON.parse(rows[0]?.payload ?? '')).toMatchObject({ format: 'courtlark', tournament: { id: rows[0]?.id } });
    await closeWindow(first);

    const second = await open(dataFolder);
    await second.driver.wait(until.elementLocated(By.css('.tournament-card')), WAIT_MS);
    expect(await cardIds(second.driver)).toEqual([rows[0]?.id]);
    const card = await second.driver.findElement(By.css('.tournament-card__name'));
    expect(await card.getText()).toBe('Spring Open 2025');
  });

  it('lists the latest updatedAt first and equal times by ascending id', async () => {
    const { driver } = await open(newFolder());
    await waitForList(driver);
    const saved = [
      tournament('b', 'Bravo', '2025-03-01T12:00:00.000Z'),
      tournament('c', 'Charlie', '2025-03-03T12:00:00.000Z'),
      tournament('a', 'Alpha', '2025-03-01T12:00:00.000Z'),
      tournament('d', 'Delta', '2024-12-31T23:59:59.999Z'),
    ];
    for (const t of saved) {
      const payload = invokeWith<string>(door, 'serializeExportCompact', { tournament: t });
      await bridgeCall(driver, {
        operation: 'execute', connection: CONNECTION, sql: TOURNAMENT_SQL.save,
        parameters: [t.id, t.name, t.updatedAt, payload],
      });
    }
    await driver.navigate().refresh();
    await driver.wait(until.elementLocated(By.css('.tournament-card')), WAIT_MS);
    expect(await cardIds(driver)).toEqual(['c', 'a', 'b', 'd']);
  });

  it('serves its files with their type and policy, and never leaves its own pages', async () => {
    const { driver } = await open(newFolder());
    await waitForList(driver);
    const served = await inPage<Record<string, unknown>>(
      driver,
      `const page = await fetch(location.href);
       const missing = await fetch('/no-such-file.js');
       const script = document.querySelector('script[type="module"]').src;
       return {
         status: page.status,
         type: page.headers.get('content-type'),
         policy: page.headers.get('content-security-policy'),
         scriptType: (await fetch(script)).headers.get('content-type'),
         missing: missing.status,
       };`,
    );
    expect(served).toEqual({
      status: 200,
      type: 'text/html; charset=utf-8',
      policy:
        `default-src 'self'; connect-src 'self' ${liveService.publicOrigin} ${streamOrigin}; ` +
        "img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; " +
        "script-src 'self' 'unsafe-eval' 'wasm-unsafe-eval'",
      scriptType: 'text/javascript; charset=utf-8',
      missing: 404,
    });

    // The web site's service worker is neither shipped in the program nor registered by the page.
    const worker = await inPage<Record<string, unknown>>(
      driver,
      `if (document.readyState !== 'complete') await new Promise((loaded) => addEventListener('load', loaded, { once: true }));
       // A web page registers its worker just after load.
       await new Promise((later) => setTimeout(later, 300));
       const file = await fetch('/sw.js');
       const registrations = 'serviceWorker' in navigator
         ? await navigator.serviceWorker.getRegistrations().then((found) => found.length, () => 'refused')
         : 'absent';
       return { file: file.status, registrations };`,
    );
    expect(worker.file).toBe(404);
    expect([0, 'refused', 'absent']).toContain(worker.registrations);

    // The policy is enforced: a connection elsewhere is refused.
    const refused = await inPage<string>(
      driver,
      `const seen = new Promise((resolve) =>
         document.addEventListener('securitypolicyviolation', (e) => resolve(e.effectiveDirective), { once: true }));
       await fetch('http://127.0.0.1:9/').catch(() => undefined);
       return await seen;`,
    );
    expect(refused).toBe('connect-src');

    // A dropped file arrives as a navigation to its file address; like any
    // address off the app, it is refused and the desk stays.
    for (const address of ['file:///etc/hostname', 'https://example.org/']) {
      await driver.executeScript('window.location.href = arguments[0];', address);
      await driver.sleep(300);
      expect(await driver.getCurrentUrl()).toBe(START_PAGE);
    }
    expect(await driver.findElements(By.css('.tournament-list'))).toHaveLength(1);

    // A statement other than the page's own reaches the page as a failed call with the reason.
    await expect(
      bridgeCall(driver, { operation: 'select', connection: CONNECTION, sql: 'SELECT 1; SELECT 2' }),
    ).rejects.toThrow(REFUSED);
  });

  it('runs the page\'s statements in the order it posted them', async () => {
    const dataFolder = newFolder();
    const { driver } = await open(dataFolder);
    await waitForList(driver);
    // Twenty saves of one tournament, posted at once without waiting: the
    // last one posted must be the one stored.
    const answered = await inPage<number>(
      driver,
      `const bridge = window.webkit.messageHandlers.courtlarkSql;
       const save = (name) => bridge.postMessage(JSON.stringify({
         operation: 'execute', connection: args[0], sql: args[1],
         parameters: ['t1', name, '2025-03-01T12:00:00.000Z', '{}'] }));
       return (await Promise.all(Array.from({ length: 20 }, (_, i) => save('Save ' + i)))).length;`,
      CONNECTION,
      TOURNAMENT_SQL.save,
    );
    expect(answered).toBe(20);
    expect(sqliteFile(dataFolder, 'SELECT name FROM tournaments')).toEqual([{ name: 'Save 19' }]);
  });

  it('keeps every download: a second backup of the same name takes the next free name', async () => {
    const window = await open(newFolder());
    await waitForList(window.driver);
    const contents = ['{"first":1}', '{"second":2}'];
    for (const content of contents) {
      await inPage(
        window.driver,
        `const link = document.createElement('a');
         link.href = URL.createObjectURL(new Blob([args[0]], { type: 'application/json' }));
         link.download = 'spring-open.tournament';
         link.click();`,
        content,
      );
      await expect
        .poll(() => readdirSync(window.home).filter((name) => name.endsWith('.tournament')).length, {
          timeout: WAIT_MS,
        })
        .toBe(contents.indexOf(content) + 1);
    }
    expect(await window.driver.getCurrentUrl()).toBe(START_PAGE);
    expect(readFileSync(join(window.home, 'spring-open.tournament'), 'utf8')).toBe(contents[0]);
    expect(readFileSync(join(window.home, 'spring-open (2).tournament'), 'utf8')).toBe(contents[1]);
  });
});
