// Shared pieces of the benchmarks that run the desktop window: a virtual
// display, a free loopback port for its WebDriver, saved tournaments written
// into its SQLite file the way the desk writes them, and the window opened on
// the first of them.
import { spawn, spawnSync } from 'node:child_process';
import { createServer } from 'node:net';

export const CONNECTION = 'sqlite:courtlark.db';

// The desk's own save statement, word for word: the bridge runs no other.
const UPSERT = [
  'INSERT INTO tournaments (id, name, updated_at, payload)',
  'VALUES (?, ?, ?, ?)',
  'ON CONFLICT(id) DO UPDATE SET',
  '  name = excluded.name,',
  '  updated_at = excluded.updated_at,',
  '  payload = excluded.payload',
].join('\n');

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function freePort() {
  return new Promise((resolve) => {
    const server = createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

export function startXvfb() {
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1100x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  return new Promise((resolve) => child.stdio[3].once('data', (d) => resolve({ child, display: `:${String(d).trim()}` })));
}

/**
 * Makes the window's schema in `folder` and saves each { tournament, payload }
 * (the payload as the desk stores it) through the SQL shell, with the
 * statement the desk saves with.
 */
export function saveTournaments(sqlShell, folder, rows) {
  const messages = [{ operation: 'load', connection: CONNECTION }];
  for (const { tournament, payload } of rows) {
    messages.push({ operation: 'execute', connection: CONNECTION, sql: UPSERT,
      parameters: [tournament.id, tournament.name, tournament.updatedAt, payload] });
  }
  const result = spawnSync(sqlShell, [folder], { input: messages.map((m) => JSON.stringify(m)).join('\n'), encoding: 'utf8' });
  if (result.status !== 0 || result.stdout.includes('"ok":false')) throw new Error(result.stdout + result.stderr);
}

/**
 * The desktop window on a virtual display, driven through WebKitWebDriver,
 * with its data in `folder` and the first saved tournament opened on the
 * overview. `close()` ends the window, the driver and the display.
 */
export async function openSavedTournament({ program, folder, home, waitMs }) {
  const { Builder, By, until } = await import('selenium-webdriver');
  const xvfb = await startXvfb();
  const port = await freePort();
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    env: { ...process.env, DISPLAY: xvfb.display, HOME: home, XDG_CONFIG_HOME: `${home}/.config` },
    stdio: 'ignore',
  });
  let driver;
  const close = async () => {
    await driver?.quit().catch(() => undefined);
    driverProcess.kill();
    xvfb.child.kill();
  };
  try {
    for (let i = 0; i < 200; i += 1) {
      if (await fetch(`http://127.0.0.1:${port}/status`).then((r) => r.ok, () => false)) break;
      await sleep(25);
    }
    driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: 'courtlark',
      'webkitgtk:browserOptions': { binary: program, args: ['--automation', `--data-dir=${folder}`] },
    }).build();
    await driver.manage().setTimeouts({ script: waitMs });
    await driver.wait(until.elementLocated(By.css('.tournament-card')), waitMs).click();
    await driver.wait(until.elementLocated(By.css('.overview')), waitMs);
  } catch (error) {
    await close();
    throw error;
  }
  return { driver, close };
}
